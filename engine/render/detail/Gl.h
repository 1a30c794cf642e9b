#pragma once

// OpenGL 3.3 core entry points; the same calls exist in OpenGL ES 3.0, which is all we use.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>  // WebGL 2
#else
#include <SDL_opengl.h>
#endif
