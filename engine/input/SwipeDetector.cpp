/*
 * Judges a stroke once, at release, from its duration, length and angle to one axis. Enabling
 * subscribes OnFingerUp to the scene's InputSystem and disabling removes that listener, so the
 * handle in _listener must be kept in between.
 */
#include "engine/input/SwipeDetector.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {
Vector2 Axis(SwipeDirection d) {
    switch (d) {
        case SwipeDirection::Left:
            return {-1, 0};
        case SwipeDirection::Right:
            return {1, 0};
        case SwipeDirection::Up:
            return {0, -1};  // screen y grows downwards
        case SwipeDirection::Down:
            return {0, 1};
    }
    return {};
}
}  // namespace

bool SwipeDetector::Matches(const Finger& finger) const {
    if (ignoreStartedOverGui && finger.startedOverGui) return false;
    if (finger.Age() > maxSeconds) return false;
    Vector2 d = finger.SwipeScreenDelta();
    float length = d.Magnitude();
    // The zero test protects the division below when minDistance is zero or negative.
    if (length < minDistance || length <= 0) return false;
    float cosAngle = Vector2::Dot(d, Axis(direction)) / length;
    // Cosine falls as the angle grows, hence >=. A stroke of (-80, 30) against Left gives 80 /
    // 85.4 = 0.94, above cos 45 = 0.71, so it matches.
    return cosAngle >= std::cos(maxAngle * 3.14159265f / 180.f);
}

void SwipeDetector::OnEnable() {
    auto& input = scene().GetOrAddSystem<InputSystem>();
    _listener = input.fingerUp.AddListener(this, [this](const Finger& f) { OnFingerUp(f); });
}

void SwipeDetector::OnDisable() {
    if (auto* input = scene().GetSystem<InputSystem>()) input->fingerUp.RemoveListener(_listener);
    _listener = 0;
}

void SwipeDetector::OnFingerUp(const Finger& finger) {
    if (Matches(finger)) swiped.Invoke(finger);
}

}  // namespace engine
