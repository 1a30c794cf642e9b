#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class Transform;

namespace detail {

// Maps an object's own space (origin at its pivot) into canvas space: p * scale + offset.
struct Placement {
    Vector2 scale{1, 1};
    Vector2 offset;
    Rect rect;  // the object's rectangle in its own space

    Vector2 Apply(Vector2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
    Rect CanvasRect() const;
    // One level down: a child whose pivot sits at `pivotInParent` with this local scale.
    Placement Child(Vector2 pivotInParent, Vector2 localScale, const Rect& childRect) const;
};

// The placement of a child object inside its parent's.
Placement ChildPlacement(const Placement& parent, const Transform& child);
// The placement of an object from its root canvas down; root is set to that canvas (null
// when there is none, and the placement is then relative to the top of the chain).
Placement PlacementOf(const Transform& transform, Canvas** root = nullptr);
// The placement of a root canvas itself.
Placement RootPlacement(const Canvas& canvas);
// Canvas space to screen pixels for a root canvas.
Rect ToScreen(const Canvas& root, const Rect& canvasRect);
Vector2 ToCanvas(const Canvas& root, Vector2 screenPoint);

}  // namespace detail
}  // namespace engine
