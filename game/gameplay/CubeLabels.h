#pragma once

#include <array>
#include <string>

#include "engine/core/Core.h"

namespace game {

// The number shown on every face of a cube. Drawing reads `texts` (one per face).
class CubeLabels : public engine::Component {
public:
    std::array<std::string, 6> texts;

    void SetNumber(int number);
    // Below 10000 the decimal number; from 10000 the whole count of 1024s and "k".
    static std::string GetCubeText(int number);
};

}  // namespace game
