#pragma once

#include <cstdint>
#include <string>

#include "engine/render/detail/Gl.h"

namespace engine::detail {

enum class ShaderKind { Lit, Depth, Sky, Particle, Immediate, Count };

// Compiles and links one of the programs with the version line of the context (desktop core
// or ES); 0 with the compiler's log written to the log on failure.
GLuint BuildProgram(ShaderKind kind, bool es);

}  // namespace engine::detail
