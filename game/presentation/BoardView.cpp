#include "game/presentation/BoardView.h"

#include "engine/render/Render.h"
#include "game/gameplay/Board.h"

namespace game {

void BoardView::Start() {
    Apply();
}

void BoardView::LateUpdate() {
    if (board && (board->floorColor != _floor || board->bordersColor != _borders)) Apply();
}

void BoardView::Apply() {
    if (!board) return;
    _floor = board->floorColor;
    _borders = board->bordersColor;
    if (floor) floor->material().color = _floor;
    for (engine::MeshRenderer* r : borders)
        if (r) r->material().color = _borders;
}

}  // namespace game
