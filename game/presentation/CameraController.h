#pragma once

#include <cstdint>

#include "engine/core/Core.h"
#include "engine/math/Math.h"
#include "engine/render/Render.h"

namespace game {

class GameController;

// On the game camera: shakes it on the bus's shakeCamera (a dynamite explosion, a shaking
// shuffle) round its rest position, and sets the gradient drawn behind the scene.
class CameraController : public engine::Component {
public:
    // Scene-set: the game whose bus asks for shakes.
    GameController* game = nullptr;
    engine::SkyGradient* skyBackground = nullptr;
    engine::Vector3 cameraDefaultPosition;
    float shakeDuration = 0.3f;
    float shakeMagnitude = 0.05f;
    float shakeTimestamp = 0;
    bool flagShaked = false;
    float currentShakeMagnitude = 0;

    void OnShakeCamera();
    void SetGradient(const engine::Gradient& skyGradient);
    void SetGradient(const engine::Gradient& skyGradient, engine::GradientDirection gradientType);

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    float RandomOffset(float magnitude);
    // Shakes draw from their own generator, so they never shift the game's sequence.
    uint32_t _rng = 0x6C8E9CF5u;
};

}  // namespace game
