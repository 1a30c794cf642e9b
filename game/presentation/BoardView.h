#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/math/Math.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class Board;

// Paints the board's floor and borders in the colours its Board holds, whenever the shop
// changes them.
class BoardView : public engine::Component {
public:
    Board* board = nullptr;
    engine::MeshRenderer* floor = nullptr;
    std::vector<engine::MeshRenderer*> borders;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Apply();
    engine::Color _floor{-1, -1, -1, -1};
    engine::Color _borders{-1, -1, -1, -1};
};

}  // namespace game
