/*
 * Turns anchors, pivot, position and size into rectangles, and converts edits of corners, sizes
 * and edges back into those fields. RectIn and PivotIn do the arithmetic for a given parent, while
 * the rect queries ask PlacementOf about the object's transform. No result is stored here.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/detail/Placement.h"

namespace engine {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
const Vector2 kOne{1, 1};
}  // namespace

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition - Mul(sizeDelta, pivot);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition + Mul(sizeDelta, kOne - pivot);
}

void RectTransform::SetOffsetMin(Vector2 value) {
    // The pivot takes the share of the shift that leaves offsetMax unchanged. With size 100, pivot
    // 0.5 and position 0, moving offsetMin from -50 to -30 gives size 80 and position 10, so
    // offsetMax is still 50.
    const Vector2 shift = value - offsetMin();
    sizeDelta -= shift;
    anchoredPosition += Mul(shift, kOne - pivot);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 shift = value - offsetMax();
    sizeDelta += shift;
    anchoredPosition += Mul(shift, pivot);
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    // The anchors' span already supplies part of the size: with a parent 400 wide and anchors 0
    // and 1, a width of 300 needs a sizeDelta of -100. An object without a parent counts the span
    // as zero.
    const Vector2 parentSize =
        transform().parent() ? detail::PlacementOf(*transform().parent()).rect.size() : Vector2{};
    if (axis == RectAxis::Horizontal)
        sizeDelta.x = size - parentSize.x * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = size - parentSize.y * (anchorMax.y - anchorMin.y);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    const bool vertical = edge == RectEdge::Top || edge == RectEdge::Bottom;
    const bool far = edge == RectEdge::Top || edge == RectEdge::Right;
    const float anchor = far ? 1.f : 0.f;
    if (vertical) {
        anchorMin.y = anchorMax.y = anchor;
        sizeDelta.y = size;
        // The position is the pivot's, not the edge's. At the top with inset 10, size 40 and pivot
        // 0.5 it is -10 - 20 = -30, which puts the upper edge at -10.
        anchoredPosition.y = far ? -inset - size * (1 - pivot.y) : inset + size * pivot.y;
    } else {
        anchorMin.x = anchorMax.x = anchor;
        sizeDelta.x = size;
        anchoredPosition.x = far ? -inset - size * (1 - pivot.x) : inset + size * pivot.x;
    }
}

Rect RectTransform::RectIn(Vector2 parentSize) const {
    const Vector2 size = Mul(anchorMax - anchorMin, parentSize) + sizeDelta;
    // The pivot is the origin of this space, so the lower-left corner lies at minus the pivot's
    // share of the size.
    const Vector2 min = -Mul(pivot, size);
    return {min.x, min.y, size.x, size.y};
}

Vector2 RectTransform::PivotIn(const Rect& parentRect) const {
    const Vector2 anchorPoint{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
                              anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
    return parentRect.min() + Mul(parentRect.size(), anchorPoint) + anchoredPosition;
}

Rect RectTransform::rect() const {
    return detail::PlacementOf(transform()).rect;
}

Rect RectTransform::canvasRect() const {
    return detail::PlacementOf(transform()).CanvasRect();
}

Rect RectTransform::screenRect() const {
    Canvas* root = nullptr;
    const detail::Placement p = detail::PlacementOf(transform(), &root);
    // Outside a canvas there is no screen mapping, so the canvas rectangle is returned
    // unconverted.
    return root ? detail::ToScreen(*root, p.CanvasRect()) : p.CanvasRect();
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* root = nullptr;
    // The walk goes on to the top after a match, so with nested canvases the outermost one wins.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
    return root;
}

}  // namespace engine
