#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

enum class RectAxis { Horizontal, Vertical };
enum class RectEdge { Left, Right, Top, Bottom };

// The rectangle of a user-interface object, placed inside its parent's rectangle.
//
// The anchors are fractions of the parent's rectangle (equal anchors pin a point, different
// ones stretch a span). sizeDelta is the size minus the anchors' span; anchoredPosition is
// the pivot's offset from the point between the anchors that the pivot names. offsetMin and
// offsetMax are the lower-left and upper-right corners' offsets from their anchors:
//   offsetMin = anchoredPosition - sizeDelta * pivot
//   offsetMax = anchoredPosition + sizeDelta * (1 - pivot)
// Canvas space has y up. The object's Transform adds only its local scale (tweened scales of
// panels and buttons); its place comes from the fields here.
class RectTransform : public Component {
public:
    static constexpr uint32_t kKind = 1u << 0;
    using KindClass = RectTransform;
    RectTransform() { AddKind(kKind); }

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    // Move one corner and keep the other where it is.
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);

    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Fill the parent exactly: anchors at its corners, no offsets.
    void Stretch();
    // Makes the size along an axis this, keeping anchors and pivot.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Pins the rectangle to one edge of the parent, inset from it, with this size along that
    // axis (how layout groups place their children).
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // This rectangle in its own space: around the pivot, sized from the parent's rectangle.
    Rect rect() const;
    // The same for a given parent size, and where the pivot sits inside a given parent
    // rectangle (in the parent's own space).
    Rect RectIn(Vector2 parentSize) const;
    Vector2 PivotIn(const Rect& parentRect) const;

    // Where it is drawn: in canvas space (reference units of its root canvas, origin at the
    // lower-left corner, y up), and in screen pixels (origin top-left, y down). Local scales
    // of the chain apply; rotations do not.
    Rect canvasRect() const;
    Rect screenRect() const;
    // The root canvas above (or on) this object; null outside any canvas.
    Canvas* rootCanvas() const;
};

}  // namespace engine
