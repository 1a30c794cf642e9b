#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// Screen positions are pixels of the drawable, origin at the top-left corner, y down.

enum class PointerPhase { Down, Move, Up, Cancel };

// One raw event of the single pointer (the mouse's left button or the first finger).
struct PointerEvent {
    PointerPhase phase = PointerPhase::Move;
    Vector2 position;
    double time = 0;  // real seconds, as the platform stamps its events
};

// The pointer as gestures see it.
struct Finger {
    Vector2 screenPosition;       // where it is now (for a release: where it was lifted)
    Vector2 startScreenPosition;  // where it went down
    double startTime = 0;
    double time = 0;
    bool startedOverGui = false;
    bool isOverGui = false;  // over a user-interface control at screenPosition
    bool isDown = false;

    Vector2 SwipeScreenDelta() const { return screenPosition - startScreenPosition; }
    double Age() const { return time - startTime; }
};

}  // namespace engine
