#pragma once

#include <string>
#include <vector>

#include "game/gameplay/CubeConfig.h"
#include "game/gameplay/EnvironmentConfig.h"

namespace game {

class CubeSetConfig;

// One board of the level queue: its sky, its cube set, its firing force and its pre-placed
// cubes. `level` names the authored layout the cubes were taken from.
struct LevelConfig {
    std::string level;
    EnvironmentConfig env;
    bool isTutor = false;
    const CubeSetConfig* cubeSet = nullptr;
    float fireForceRotation = 0;
    std::vector<CubeConfig> cubesOnLevel;
};

struct LevelsQueue {
    std::vector<LevelConfig> levels;
};

}  // namespace game
