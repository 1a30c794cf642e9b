#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// One step of a press as the controls see it, in screen pixels (origin top-left, y down).
struct PointerEventData {
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;        // since the previous step of this press
    bool primary = true;  // the left mouse button or a touch
};

// Components that take part in pointer handling implement these. The UI system sends each
// event to the first object, from the one under the pointer up through its parents, that has
// an enabled component with the interface, and there to every such component in order.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

// Sent to the object that took the press when the pointer is lifted, wherever it is.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

// Sent on release when the pointer went down and came up on the same object, and no drag
// took the press over.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

// Sent to the object that took the press while the pointer leaves it and comes back.
class IPointerHoverHandler {
public:
    virtual ~IPointerHoverHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& data) = 0;
    virtual void OnPointerExit(const PointerEventData& data) = 0;
};

// A drag begins once the pointer has moved past the UI system's threshold; from then on the
// press is the drag's, and the control that was pressed gets no click.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    // When a press begins that may turn into a drag (a scroll column stops coasting).
    virtual void OnInitializePotentialDrag(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData& data) = 0;
    virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace engine
