#pragma once

#include <cstdint>

namespace game {

// One cube of a level snapshot: number, position relative to the level field, world rotation,
// linear and angular velocity.
struct CubeData {
    int32_t number = 0;
    float x = 0, y = 0, z = 0;
    float qX = 0, qY = 0, qZ = 0, qW = 0;
    float vx = 0, vy = 0, vz = 0;
    float rx = 0, ry = 0, rz = 0;

    bool operator==(const CubeData&) const = default;
};

}  // namespace game
