/*
 * Jitters the camera round a rest position after each shake event, and passes sky gradients on to
 * the SkyGradient on the same object. Awake stores the rest position and Start subscribes to the
 * event. OnShakeCamera only sets a deadline and a strength; LateUpdate does the moving.
 */
#include "game/presentation/CameraController.h"

#include "engine/core/Core.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/Wired.h"

namespace game {

void CameraController::Awake() {
    skyBackground = GetComponent<engine::SkyGradient>();
    cameraDefaultPosition = transform().position();
}

void CameraController::Start() {
    Wired(game, "CameraController", "game controller").events.shakeCamera.AddListener(this, [this] {
        OnShakeCamera();
    });
}

// A shake during another restarts it at full strength; the two do not add up.
void CameraController::OnShakeCamera() {
    shakeTimestamp = engine::Time::time() + shakeDuration;
    currentShakeMagnitude = shakeMagnitude;
    flagShaked = true;
}

void CameraController::SetGradient(const engine::Gradient& skyGradient) {
    SetGradient(skyGradient, engine::GradientDirection::Vertical);
}

void CameraController::SetGradient(const engine::Gradient& skyGradient,
                                   engine::GradientDirection gradientType) {
    if (!skyBackground) {
        engine::Log::Info("no gradient");
        return;
    }
    skyBackground->SetGradient(skyGradient, gradientType);
}

float CameraController::RandomOffset(float m) {
    _rng ^= _rng << 13;
    _rng ^= _rng >> 17;
    _rng ^= _rng << 5;
    // The top 24 bits fit a float exactly, so u runs from 0 to just below 1.
    const float u = static_cast<float>(_rng >> 8) / static_cast<float>(1u << 24);
    return -m + 2 * m * u;
}

void CameraController::LateUpdate() {
    if (engine::Time::time() < shakeTimestamp) {
        flagShaked = true;
        const float m = currentShakeMagnitude;
        const float dx = RandomOffset(m);
        const float dy = RandomOffset(m);
        const float dz = RandomOffset(m);
        // Shrinks by a fifth per frame, not per second: 0.05, 0.04, 0.032.
        currentShakeMagnitude = m * 0.8f;
        // Offset from the rest position, not the current one, so shakes never accumulate into
        // drift.
        transform().SetPosition(cameraDefaultPosition + engine::Vector3{dx, dy, dz});
    } else {
        flagShaked = false;
        transform().SetPosition(cameraDefaultPosition);
    }
}

}  // namespace game
