#pragma once

#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace game {

// A level's sky: a vertical gradient from the horizon to the zenith.
struct SkyMaterial {
    std::string name;
    engine::Color horizon{0.8f, 0.9f, 1.f};
    engine::Color zenith{0.3f, 0.5f, 0.9f};
};

struct GradientKey {
    float time = 0;
    engine::Color color;
};

struct EnvironmentConfig {
    SkyMaterial skybox;
    std::vector<GradientKey> skyGradient;  // authored with the sky; no rule reads it
};

// The generator's palette of environments; kept with the content, read by nothing.
struct LevelGeneratorConfig {
    std::vector<EnvironmentConfig> envs;
};

}  // namespace game
