#include "game/presentation/BoardView.h"

#include "engine/render/Render.h"
#include "game/gameplay/Board.h"
#include "game/presentation/Pictures.h"

namespace game {

// Pooled boards wake when the pool makes them: each renderer takes its own material and the
// path its room here, not when the board first comes into play.
void BoardView::Awake() {
    _texture.reserve(Board::kPathRoom);
    for (engine::MeshRenderer* r : {floor, floorTop})
        if (r) r->material();
    for (const auto* list : {&borders, &rims})
        for (engine::MeshRenderer* r : *list)
            if (r) r->material();
}

void BoardView::Start() {
    Apply();
}

void BoardView::LateUpdate() {
    if (board && (!_applied || board->floorColor != _floor || board->bordersColor != _borders ||
                  board->floorTexture != _texture))
        Apply();
    else if (_sidesPending && _picture->painted())
        ColourSides();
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
    _picture = picture;
    if (floor) ColourSides();
    for (engine::MeshRenderer* r : borders)
        if (r) r->material().color = _borders;
    const engine::Color rim = engine::Color::Lerp(_borders, {1, 1, 1, 1}, kRimLighten);
    for (engine::MeshRenderer* r : rims)
        if (r) r->material().color = rim;
}

// The slab's sides show the picture's own colour from afar. That needs the picture's pixels:
// where nothing draws them (headless) they are never painted, and the sides wait for them.
void BoardView::ColourSides() {
    _sidesPending = _picture && !_picture->painted() && !scene().GetSystem<engine::Renderer>();
    if (_sidesPending) return;
    const engine::Color mean = Pictures::MeanColor(_picture);
    floor->material().color = {mean.r * _floor.r, mean.g * _floor.g, mean.b * _floor.b, 1};
}

}  // namespace game
