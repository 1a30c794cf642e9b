#pragma once

#include "engine/core/Core.h"

namespace game {

// A spawnable cube: its number and the recipe that builds it. The number is known without
// building the cube, so spawn lists can be searched by number.
struct CubeTemplate {
    int number = 2;
    engine::Template tmpl;
};

}  // namespace game
