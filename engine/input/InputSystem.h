#pragma once

#include <functional>
#include <vector>

#include "engine/core/SceneSystem.h"
#include "engine/core/Signal.h"
#include "engine/input/Pointer.h"

namespace engine {

// Turns the platform's pointer and key events into the gestures the game listens to. The
// platform (or a test) feeds raw events at any time; they take effect at the start of the
// next frame, in the order they were fed. Knows nothing of SDL.
class InputSystem : public SceneSystem {
public:
    // Whether a screen position lies over a user-interface control; installed by the UI
    // toolkit. Without it nothing is over the UI.
    using OverUiTest = std::function<bool(Vector2)>;

    void SetOverUiTest(OverUiTest test) { _overUi = std::move(test); }
    bool IsOverUi(Vector2 screenPosition) const { return _overUi && _overUi(screenPosition); }

    void Feed(const PointerEvent& event) { _queue.push_back({event, false}); }
    void FeedBack() { _queue.push_back({{}, true}); }  // the back key (Escape, Android back)

    // Raised while the frame's events are handled, before Update.
    Signal<const Finger&> fingerDown;
    Signal<const Finger&> fingerUp;
    // The held pointer's movement since the previous frame in screen pixels; raised once a
    // frame while it is held (zero when it did not move), and once more before a release with
    // the movement up to the release.
    Signal<Vector2> dragged;
    Signal<> backPressed;

    // Drags of a pointer that went down over the UI are not reported (a press on a button
    // does not aim).
    bool ignoreDragStartedOverGui = true;

    const Finger& finger() const { return _finger; }
    bool IsPointerDown() const { return _finger.isDown; }
    bool WasBackPressedThisFrame() const { return _backThisFrame; }
    // Movement of the pointer this frame, for polling instead of listening.
    Vector2 dragDeltaThisFrame() const { return _dragThisFrame; }

    void OnInput(Scene&) override { ProcessEvents(); }
    // Handles the queued events now (OnInput calls this; tests may too).
    void ProcessEvents();

private:
    struct Queued {
        PointerEvent pointer;
        bool back;
    };
    void Handle(const PointerEvent& e);
    void FlushDrag();

    OverUiTest _overUi;
    std::vector<Queued> _queue;
    std::vector<Queued> _handling;
    Finger _finger;
    Vector2 _lastReported;  // position up to which movement was reported
    Vector2 _dragThisFrame;
    bool _backThisFrame = false;
};

}  // namespace engine
