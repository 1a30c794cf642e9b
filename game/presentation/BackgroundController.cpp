/*
 * Puts a picture on the background image and sizes it to cover the canvas. Both setters go through
 * ShowPicture, which switches the image's object on or off and calls Fit. LateUpdate calls Fit
 * again once the canvas size differs from the one last fitted.
 */
#include "game/presentation/BackgroundController.h"

#include "engine/render/Render.h"
#include "game/presentation/Pictures.h"

namespace game {

engine::Vector2 BackgroundController::CoverSize(engine::Vector2 canvas, float aspect) {
    if (canvas.x <= 0 || aspect <= 0) return canvas;
    // Height decides when the canvas is proportionally taller than the picture: 1000 by 2000 with
    // aspect 1.5 gives 2 > 1.5, so about 1333 by 2000.
    if (canvas.y / canvas.x > aspect) return {canvas.y / aspect, canvas.y};
    return {canvas.x, canvas.x * aspect};
}

void BackgroundController::SetBackground(const std::string& picture) {
    ShowPicture(Pictures::Get(picture));
    _picture = picture;
}

void BackgroundController::SetBackground(std::shared_ptr<engine::Texture> sprite) {
    ShowPicture(std::move(sprite));
    _picture.clear();
}

void BackgroundController::ShowPicture(std::shared_ptr<engine::Texture> sprite) {
    engine::Image* image = _backgroundImage.Get();
    if (!image) return;
    image->sprite = std::move(sprite);
    image->gameObject().SetActive(image->sprite != nullptr);
    Fit();
}

void BackgroundController::LateUpdate() {
    const engine::Canvas* canvas = _parentCanvas.Get();
    if (canvas && canvas->canvasSize() != _fittedFor) Fit();
}

void BackgroundController::Fit() {
    engine::Image* image = _backgroundImage.Get();
    const engine::Canvas* canvas = _parentCanvas.Get();
    if (!image || !canvas || !image->sprite) return;
    // Recorded only past the checks above, so a resize with no picture showing does not count as
    // fitted.
    _fittedFor = canvas->canvasSize();
    const float aspect =
        static_cast<float>(image->sprite->height()) / static_cast<float>(image->sprite->width());
    if (auto* rt = image->GetComponent<engine::RectTransform>())
        rt->sizeDelta = CoverSize(_fittedFor, aspect);
}

}  // namespace game
