#pragma once

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/input/Pointer.h"

namespace engine {

enum class SwipeDirection { Left, Right, Up, Down };

// Raises `swiped` when the pointer is released after a quick, long enough stroke in its
// direction. Listens only while enabled and active; the scene's InputSystem is made on
// first use.
class SwipeDetector : public Component {
public:
    explicit SwipeDetector(SwipeDirection direction = SwipeDirection::Left)
        : direction(direction) {}

    // Whether a finished stroke counts as a swipe in this direction.
    bool Matches(const Finger& finger) const;

    SwipeDirection direction;
    float minDistance = 60;   // screen pixels
    float maxSeconds = 0.5f;  // from press to release
    // Largest angle between the stroke and the direction, in degrees.
    float maxAngle = 45;
    bool ignoreStartedOverGui = false;

    Signal<const Finger&> swiped;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnFingerUp(const Finger& finger);
    ListenerId _listener = 0;
};

}  // namespace engine
