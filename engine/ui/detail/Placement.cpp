/*
 * Composes the scale and offset that carry an object's own coordinates into its canvas.
 * PlacementOf climbs the parents until it meets a root canvas or the top of the chain, and each
 * return from the recursion applies ChildPlacement for one level down. ToScreen and ToCanvas then
 * convert between canvas units, with y rising from the bottom, and screen pixels, with y growing
 * downwards.
 */
#include "engine/ui/detail/Placement.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::detail {

// A negative scale swaps the corners, so they are sorted again: x from 1 to 3 at scale -1 and
// offset 0 maps to -1 and -3, which must become -3 to -1.
Rect Placement::CanvasRect() const {
    const Vector2 a = Apply(rect.min()), b = Apply(rect.max());
    return Rect::MinMax({std::min(a.x, b.x), std::min(a.y, b.y)},
                        {std::max(a.x, b.x), std::max(a.y, b.y)});
}

Placement Placement::Child(Vector2 pivotInParent, Vector2 localScale, const Rect& childRect) const {
    Placement c;
    c.scale = {scale.x * localScale.x, scale.y * localScale.y};
    c.offset = Apply(pivotInParent);
    c.rect = childRect;
    return c;
}

Placement RootPlacement(const Canvas& canvas) {
    const Vector2 size = canvas.canvasSize();
    const RectTransform* rt = canvas.GetComponent<RectTransform>();
    const Vector2 pivot = rt ? rt->pivot : Vector2{0.5f, 0.5f};
    Placement p;
    // The lower corner lands on (0, 0) for any pivot: at pivot 0.5 and width 800, rect.x is -400
    // and the offset adds 400.
    p.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    p.offset = {pivot.x * size.x, pivot.y * size.y};
    return p;
}

Placement PlacementOf(const Transform& t, Canvas** root) {
    const GameObject& go = t.gameObject();
    const Canvas* canvas = go.GetComponent<Canvas>();
    if (canvas && canvas->isRootCanvas()) {
        if (root) *root = const_cast<Canvas*>(canvas);
        return RootPlacement(*canvas);
    }
    const RectTransform* rt = go.GetComponent<RectTransform>();
    if (!t.parent()) {
        if (root) *root = nullptr;
        Placement p;
        p.rect = rt ? rt->RectIn({}) : Rect{};
        const Vector3 s = t.localScale();
        p.scale = {s.x, s.y};
        return p;
    }
    return ChildPlacement(PlacementOf(*t.parent(), root), t);
}

Placement ChildPlacement(const Placement& parent, const Transform& child) {
    const RectTransform* rt = child.gameObject().GetComponent<RectTransform>();
    const Vector3 s = child.localScale();
    // An object without a rect transform shares its parent's rectangle.
    if (!rt) return parent.Child({}, {s.x, s.y}, parent.rect);
    return parent.Child(rt->PivotIn(parent.rect), {s.x, s.y}, rt->RectIn(parent.rect.size()));
}

Rect ToScreen(const Canvas& root, const Rect& r) {
    const float s = root.scaleFactor();
    const float h = root.canvasSize().y;
    // The top edge becomes the screen y: with canvas height 600, scale factor 2 and yMax 150, it
    // is (600 - 150) * 2 = 900.
    return {r.x * s, (h - r.yMax()) * s, r.width * s, r.height * s};
}

Vector2 ToCanvas(const Canvas& root, Vector2 p) {
    const float s = root.scaleFactor();
    if (s <= 0) return {};
    return {p.x / s, root.canvasSize().y - p.y / s};
}

}  // namespace engine::detail
