#pragma once

#include <cstdint>
#include <string>

#include "engine/render/detail/Gl.h"

namespace engine::detail {

enum class ShaderKind { Lit, Depth, Sky, Particle, Immediate, Count };

// Compiles and links one of the programs with the version line of the context (desktop core
// or ES); 0 with the compiler's log written to the log on failure. `retrievable` asks the
// driver to keep the program's binary for glGetProgramBinary.
GLuint BuildProgram(ShaderKind kind, bool es, bool retrievable = false);

// Desktop GL only: averages the samples of a multisampled colour texture (uniforms uFrame,
// uSamples) into the bound framebuffer, drawn as one triangle over it.
GLuint BuildResolveProgram();

// The program's name ("lit", "sky", ...) and a hash of everything its compiled form depends
// on in our hands: the version line and both stages' sources.
const char* ProgramName(ShaderKind kind);
uint64_t ProgramSourceHash(ShaderKind kind, bool es);

}  // namespace engine::detail
