#pragma once

#include "engine/math/Math.h"

namespace game {

// One pre-placed cube of a level: where it stands on the board and its number.
struct CubeConfig {
    engine::Vector3 Position;
    engine::Quaternion Rotation;
    int Number = 2;
};

}  // namespace game
