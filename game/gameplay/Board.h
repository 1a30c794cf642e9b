#pragma once

#include <string>

#include "engine/core/Core.h"
#include "engine/math/Math.h"

namespace game {

// The look of a board's floor and borders, chosen in the shop. Drawing reads it.
class Board : public engine::Component {
public:
    engine::Color floorColor{1, 1, 1};
    engine::Color bordersColor{1, 1, 1};
    std::string floorTexture;  // empty: plain colour

    // Room for any picture's path, so that a level's start or the shop never grows it.
    Board() { floorTexture.reserve(kPathRoom); }
    static constexpr std::size_t kPathRoom = 256;

    // A texture shows untinted (white); without one the floor takes floorColor.
    void SetBoard(const std::string& texture, engine::Color floor, engine::Color borders) {
        floorTexture = texture;
        floorColor = texture.empty() ? floor : engine::Color{1, 1, 1};
        bordersColor = borders;
    }
};

}  // namespace game
