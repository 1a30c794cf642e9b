/*
 * Places a container's active children in a grid centred on its width and sets the container's
 * height to fit the rows.
 */
#include "game/shop/ShopTileGrid.h"

#include <algorithm>

#include "engine/ui/Ui.h"

namespace game {

void ShopTileGrid::Arrange() {
    auto* self = GetComponent<engine::RectTransform>();
    if (!self || columns < 1) return;
    int n = 0;
    const float rowWidth = columns * cell.x + (columns - 1) * spacing.x;
    for (engine::Transform* child : transform().children()) {
        if (!child->gameObject().activeSelf()) continue;
        auto* rt = child->gameObject().GetComponent<engine::RectTransform>();
        if (!rt) continue;
        const int row = n / columns, col = n % columns;
        rt->SetAnchors({0.5f, 1}, {0.5f, 1});
        rt->pivot = {0, 1};
        rt->sizeDelta = cell;
        // With the defaults a row is 960 wide, so the columns start at -480 and 20; y goes down
        // from the top edge.
        rt->anchoredPosition = {-rowWidth * 0.5f + col * (cell.x + spacing.x),
                                -row * (cell.y + spacing.y)};
        ++n;
    }
    // Rounds up: 3 tiles in 2 columns make 2 rows, 1240 high. With no tiles the sum is -40, which
    // max turns into 0.
    const int rows = (n + columns - 1) / columns;
    self->sizeDelta.y = std::max(0.f, rows * cell.y + (rows - 1) * spacing.y);
}

}  // namespace game
