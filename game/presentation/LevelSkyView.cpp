#include "game/presentation/LevelSkyView.h"

#include <memory>

#include "engine/core/Core.h"
#include "engine/render/Render.h"
#include "game/gameplay/SceneSky.h"
#include "game/presentation/CameraController.h"

namespace game {

void LevelSkyView::Start() {
    if (!cameraController) cameraController = GetComponent<CameraController>();
    Apply();
}

void LevelSkyView::LateUpdate() {
    const SkyMaterial& sky = SceneSky::Current();
    if (sky.horizon != _horizon || sky.zenith != _zenith) Apply();
}

void LevelSkyView::Apply() {
    const SkyMaterial& sky = SceneSky::Current();
    _horizon = sky.horizon;
    _zenith = sky.zenith;
    // The camera looks down at the board, so only the screen's top shows sky: the horizon
    // sits at the board's far end, with a bright band above it.
    const engine::Color glow = engine::Color::Lerp(_horizon, {1, 1, 1, 1}, 0.3f);
    engine::Gradient g;
    g.SetKeys({{_horizon, 0}, {_horizon, 0.68f}, {glow, 0.76f}, {_zenith, 1}});
    if (cameraController) cameraController->SetGradient(g);

    auto material = std::make_shared<engine::SkyMaterial>();
    material->bottom = _horizon;
    material->top = _zenith;
    engine::RenderSettings::SetSkybox(material);
    const engine::Color ambient = engine::Color::Lerp({0.5f, 0.5f, 0.53f, 1}, _zenith, 0.15f);
    engine::RenderSettings::SetAmbientColor(ambient);
}

}  // namespace game
