/*
 * Finds a canvas's outermost ancestor canvas and scales by that root's reference resolution
 * against the screen size. Awake registers the canvas with the scene's UiSystem, which ui() looks
 * up once and keeps.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiSystem.h"

namespace engine {

bool Canvas::isRootCanvas() const {
    const Transform* parent = transform().parent();
    return !parent || !parent->gameObject().GetComponentInParent<Canvas>();
}

const Canvas& Canvas::rootCanvas() const {
    const Canvas* root = this;
    // Goes on to the top, so the outermost canvas wins over nearer ones.
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (const Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
    return *root;
}

float Canvas::scaleFactor() const {
    const Canvas& root = rootCanvas();
    const Vector2 screen = ui().screenSize();
    // Keeps log2 and canvasSize's division off zero or negative sizes.
    if (screen.x <= 0 || screen.y <= 0 || root.referenceResolution.x <= 0 ||
        root.referenceResolution.y <= 0)
        return 1;
    const float byWidth = std::log2(screen.x / root.referenceResolution.x);
    const float byHeight = std::log2(screen.y / root.referenceResolution.y);
    const float match = std::clamp(root.matchWidthOrHeight, 0.f, 1.f);
    // Width ratio 2 and height ratio 0.5 at match 0.5 blend to exp2(0) = 1.
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

Vector2 Canvas::canvasSize() const {
    return ui().screenSize() / scaleFactor();
}

void Canvas::ForceUpdateCanvases() {
    // Does nothing without an active scene or a UiSystem in it.
    if (Scene* scene = Scene::Active())
        if (UiSystem* ui = scene->GetSystem<UiSystem>()) ui->UpdateLayout();
}

void Canvas::Awake() {
    ui().Register(*this);
}

UiSystem& Canvas::ui() const {
    if (!_ui) _ui = &UiSystem::For(scene());
    return *_ui;
}

}  // namespace engine
