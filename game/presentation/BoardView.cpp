#include "game/presentation/BoardView.h"

#include "engine/render/Render.h"
#include "game/gameplay/Board.h"
#include "game/presentation/Pictures.h"

namespace game {

void BoardView::Start() {
    Apply();
}

void BoardView::LateUpdate() {
    if (board && (!_applied || board->floorColor != _floor || board->bordersColor != _borders ||
                  board->floorTexture != _texture))
        Apply();
}

void BoardView::Apply() {
    if (!board) return;
    _applied = true;
    _floor = board->floorColor;
    _borders = board->bordersColor;
    _texture = board->floorTexture;
    const std::shared_ptr<engine::Texture> picture = Pictures::Get(_texture);
    if (floorTop) {
        floorTop->material().mainTexture = picture;
        floorTop->material().color = _floor;
        floorTop->SetEnabled(picture != nullptr);
    }
    // The slab's sides show the picture's own colour from afar.
    if (floor) {
        const engine::Color mean = Pictures::MeanColor(picture);
        floor->material().color = {mean.r * _floor.r, mean.g * _floor.g, mean.b * _floor.b, 1};
    }
    for (engine::MeshRenderer* r : borders)
        if (r) r->material().color = _borders;
    const engine::Color rim = engine::Color::Lerp(_borders, {1, 1, 1, 1}, kRimLighten);
    for (engine::MeshRenderer* r : rims)
        if (r) r->material().color = rim;
}

}  // namespace game
