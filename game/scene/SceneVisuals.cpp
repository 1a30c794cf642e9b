#include "game/scene/SceneVisuals.h"

#include <cmath>
#include <memory>

#include "engine/core/Core.h"
#include "engine/render/Render.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/LevelSkyView.h"
#include "game/presentation/ParticleCollisionGlue.h"
#include "game/presentation/ScoreFlyController.h"
#include "game/presentation/SplatterParticlesPool.h"

namespace game {

namespace {

// A round paint blob with a ragged edge, white so each decal takes its own colour.
std::shared_ptr<engine::Texture> SplatTexture() {
    static const std::shared_ptr<engine::Texture> texture = [] {
        constexpr int kSize = 64;
        auto t = std::make_shared<engine::Texture>(kSize, kSize);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1;
                const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
                const float a = std::atan2(dy, dx);
                const float edge = 0.78f + 0.07f * std::sin(a * 5) + 0.05f * std::sin(a * 9 + 1);
                const float d = std::sqrt(dx * dx + dy * dy);
                const float alpha = engine::Mathf::Clamp01((edge - d) * 12);
                t->SetPixel(x, y, {1, 1, 1, alpha * 0.9f});
            }
        t->MarkChanged();
        return t;
    }();
    return texture;
}

}  // namespace

SceneVisuals AddSceneVisuals(engine::Scene& scene) {
    InstallParticleCollisions();

    engine::GameObject& cam = scene.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPositionAndRotation({CameraPose::kX, CameraPose::kY, CameraPose::kZ},
                                           engine::Quaternion::Euler(CameraPose::kPitch, 0, 0));
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.fieldOfView = CameraPose::kFieldOfView;
    // The board is framed for a 9:16 screen; taller phones widen the view instead of cutting
    // off the walls.
    camera.minHorizontalFieldOfView =
        2.f *
        std::atan(std::tan(CameraPose::kFieldOfView * 0.5f * engine::Mathf::Deg2Rad) * 9.f / 16.f) *
        engine::Mathf::Rad2Deg;
    camera.nearClip = 0.5f;
    camera.farClip = 80;
    cam.AddComponent<engine::SkyGradient>();
    auto& shake = cam.AddComponent<CameraController>();
    cam.AddComponent<LevelSkyView>();

    // A warm sun high behind the player's left shoulder: shadows fall up the board, just
    // beyond each cube where the camera sees them. Light and ambient add up to about white on
    // the floor, so shadows show on pale boards too.
    engine::GameObject& sun = scene.CreateObject("Directional Light");
    sun.transform().SetRotation(engine::Quaternion::Euler(55, 20, 0));
    auto& light = sun.AddComponent<engine::Light>();
    light.color = {1, 0.98f, 0.94f, 1};
    light.intensity = 0.62f;
    light.shadowStrength = 0.7f;
    light.shadowSoftness = 2.5f;

    engine::GameObject& decals = scene.CreateObject("SplatterParticles");
    auto& ps = decals.AddComponent<engine::ParticleSystem>();
    ps.main.playOnAwake = false;
    ps.main.maxParticles = 1500;
    ps.renderMode = engine::ParticleRenderMode::Oriented;
    ps.texture = SplatTexture();
    auto& decalPool = decals.AddComponent<SplatterParticlesPool>();

    auto& scoreFlies = scene.CreateObject("ScoreFlyController").AddComponent<ScoreFlyController>();
    scoreFlies._config = &ScoreFlyConfig::Default();
    return {shake, decalPool, scoreFlies};
}

}  // namespace game
