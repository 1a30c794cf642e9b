#include "game/presentation/LevelSkyView.h"

#include <memory>

#include "engine/core/Core.h"
#include "engine/render/Render.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/SceneSky.h"
#include "game/presentation/CameraController.h"

namespace game {

void LevelSkyView::Start() {
    if (!cameraController) cameraController = GetComponent<CameraController>();
    const SkyMaterial& sky = SceneSky::Current();
    _horizon = sky.horizon;
    _zenith = sky.zenith;
    Apply(_horizon, _zenith);
}

void LevelSkyView::LateUpdate() {
    const SkyMaterial& sky = SceneSky::Current();
    if (sky.horizon != _horizon || sky.zenith != _zenith) {
        _fromHorizon = _shownHorizon;
        _fromZenith = _shownZenith;
        _horizon = sky.horizon;
        _zenith = sky.zenith;
        _blend = 0;
    }
    if (_blend >= 1) return;
    _blend = std::min(1.f, _blend + engine::Time::deltaTime() / kEaseSeconds);
    if (_blend >= 1) {
        Apply(_horizon, _zenith);
        return;
    }
    const float t = engine::EvaluateEase(engine::Ease::InOutQuad, _blend);
    Apply(engine::Color::Lerp(_fromHorizon, _horizon, t),
          engine::Color::Lerp(_fromZenith, _zenith, t));
}

void LevelSkyView::Apply(engine::Color horizon, engine::Color zenith) {
    _shownHorizon = horizon;
    _shownZenith = zenith;
    // The camera looks down at the board, so only the screen's top shows sky: the horizon
    // sits at the board's far end, with a bright band above it.
    // Called every frame of a blend: the gradient and the sky material are changed in place.
    const engine::Color glow = engine::Color::Lerp(horizon, {1, 1, 1, 1}, 0.3f);
    _gradient.keys.assign({{horizon, 0}, {horizon, 0.68f}, {glow, 0.76f}, {zenith, 1}});
    if (cameraController) cameraController->SetGradient(_gradient);

    if (!_sky) _sky = std::make_shared<engine::SkyMaterial>();
    _sky->bottom = horizon;
    _sky->top = zenith;
    engine::RenderSettings::SetSkybox(_sky);
    const engine::Color ambient = engine::Color::Lerp({0.5f, 0.5f, 0.53f, 1}, zenith, 0.15f);
    engine::RenderSettings::SetAmbientColor(ambient);
}

}  // namespace game
