#pragma once

#include "engine/core/Core.h"
#include "engine/math/Math.h"

namespace game {

// Lays its active children out in rows of `columns` cells from the top, and takes the height
// of its rows, so a column of groups above it stacks it like any child.
class ShopTileGrid : public engine::Component {
public:
    int columns = 2;
    engine::Vector2 cell{460, 600};
    engine::Vector2 spacing{40, 40};

    void Arrange();

protected:
    void LateUpdate() override { Arrange(); }
};

}  // namespace game
