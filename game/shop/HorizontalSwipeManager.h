#pragma once

#include "engine/core/Core.h"
#include "engine/input/Input.h"

namespace game {

// Two swipe detectors, to the right (east) and to the left (west), switched on and off as one.
class HorizontalSwipeManager : public engine::Component {
public:
    engine::Handle<engine::SwipeDetector> _swipeE;
    engine::Handle<engine::SwipeDetector> _swipeW;

    engine::Signal<const engine::Finger&>& SwipeE() { return _swipeE->swiped; }
    engine::Signal<const engine::Finger&>& SwipeW() { return _swipeW->swiped; }

    void SetActive(bool active) {
        if (engine::SwipeDetector* d = _swipeE.Get()) d->SetEnabled(active);
        if (engine::SwipeDetector* d = _swipeW.Get()) d->SetEnabled(active);
    }
};

}  // namespace game
