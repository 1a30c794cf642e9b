/*
 * Drains the queued raw events in order, folds them into one Finger and raises the signals on the
 * way. Down, Up and Cancel act at once, while Move only records the newest position, so several
 * moves in a frame become one drag. _lastReported marks how far movement has been reported, which
 * keeps a drag sent at release and one sent at the end of the frame from counting the same
 * distance twice.
 */
#include "engine/input/InputSystem.h"

namespace engine {

void InputSystem::ProcessEvents() {
    _backThisFrame = false;
    _dragThisFrame = {};
    // Listeners may feed more events; those wait for the next frame.
    _handling.swap(_queue);
    for (const Queued& q : _handling) {
        if (q.back) {
            _backThisFrame = true;
            backPressed.Invoke();
        } else {
            Handle(q.pointer);
        }
    }
    _handling.clear();
    if (_finger.isDown) FlushDrag();
}

void InputSystem::Handle(const PointerEvent& e) {
    switch (e.phase) {
        case PointerPhase::Down:
            if (_finger.isDown) return;  // one pointer: later fingers are ignored
            _finger = {};
            _finger.isDown = true;
            _finger.screenPosition = _finger.startScreenPosition = e.position;
            _finger.startTime = _finger.time = e.time;
            _finger.startedOverGui = _finger.isOverGui = IsOverUi(e.position);
            _lastReported = e.position;
            fingerDown.Invoke(_finger);
            return;
        case PointerPhase::Move:
            if (!_finger.isDown) return;
            _finger.screenPosition = e.position;
            _finger.time = e.time;
            return;
        case PointerPhase::Up:
        case PointerPhase::Cancel:
            if (!_finger.isDown) return;
            _finger.screenPosition = e.position;
            _finger.time = e.time;
            FlushDrag();
            // Cleared before fingerUp, so listeners see a lifted finger and ProcessEvents does not
            // flush the drag again.
            _finger.isDown = false;
            // A cancelled touch (the system took it) is no release the game should act on.
            if (e.phase == PointerPhase::Up) {
                _finger.isOverGui = IsOverUi(e.position);
                fingerUp.Invoke(_finger);
            }
            return;
    }
}

void InputSystem::FlushDrag() {
    Vector2 delta = _finger.screenPosition - _lastReported;
    _lastReported = _finger.screenPosition;
    // Summed ahead of the mute check, so polling also sees movement that is withheld from
    // listeners.
    _dragThisFrame += delta;
    if (ignoreDragStartedOverGui && _finger.startedOverGui) return;
    dragged.Invoke(delta);
}

}  // namespace engine
