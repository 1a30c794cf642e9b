#include "game/presentation/EffectLooks.h"

#include <algorithm>

#include "engine/core/Core.h"
#include "engine/render/Render.h"
#include "game/presentation/EffectPlayer.h"
#include "game/presentation/SplatterListener.h"

namespace game {

namespace {

using engine::Color;
using engine::ParticleSystem;

Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}

ParticleSystem& Burst(engine::GameObject& go, int count, float lifetime) {
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.main.playOnAwake = false;
    ps.main.duration = 0.05f;
    ps.main.maxParticles = count;
    ps.main.startLifetimeMin = lifetime * 0.5f;
    ps.main.startLifetimeMax = lifetime;
    ps.emission.bursts = {{0, count}};
    return ps;
}

void FadeOut(ParticleSystem& ps) {
    ps.colorOverLifetime.SetKeys({{{1, 1, 1, 1}, 0}, {{1, 1, 1, 1}, 0.6f}, {{1, 1, 1, 0}, 1}});
}

}  // namespace

void AddEffectParticles(engine::GameObject& effect, EffectKind kind, Color color, float lifetime) {
    auto& player = effect.AddComponent<EffectPlayer>();
    player.maxLifetime = lifetime + 1;
    const Color white{1, 1, 1, 1};
    switch (kind) {
        case EffectKind::Blast: {
            // A quick puff of the new cube's colour round the cube.
            auto& ps = Burst(effect, 26, std::min(lifetime, 0.6f));
            ps.main.startSpeedMin = 2.5f;
            ps.main.startSpeedMax = 5.5f;
            ps.main.startSizeMin = 0.3f;
            ps.main.startSizeMax = 0.55f;
            ps.main.startColor = color;
            ps.main.startColor2 = Mix(color, white, 0.6f);
            ps.shape.radius = 0.5f;
            ps.sizeOverLifetime = {true, 1, 0};
            player.systems.push_back(&ps);
            break;
        }
        case EffectKind::Confetti: {
            auto& ps = Burst(effect, 36, lifetime);
            ps.shape.shape = engine::ParticleShape::Hemisphere;
            ps.main.startSpeedMin = 4;
            ps.main.startSpeedMax = 8;
            ps.main.startSizeMin = 0.12f;
            ps.main.startSizeMax = 0.2f;
            ps.main.gravityModifier = 0.8f;
            ps.main.startColor = color;
            ps.main.startColor2 = Color::FromHex(0xFFE066);
            FadeOut(ps);
            player.systems.push_back(&ps);
            break;
        }
        case EffectKind::Explosion: {
            // Fire and smoke, and paint blobs that splat onto whatever they hit.
            auto& fire = Burst(effect, 40, std::min(lifetime, 0.7f));
            fire.main.startSpeedMin = 3;
            fire.main.startSpeedMax = 7;
            fire.main.startSizeMin = 0.5f;
            fire.main.startSizeMax = 0.9f;
            fire.main.startColor = color;
            fire.main.startColor2 = Color::FromHex(0xFFE28A);
            fire.sizeOverLifetime = {true, 1, 0.1f};
            fire.additive = true;
            FadeOut(fire);
            player.systems.push_back(&fire);

            engine::GameObject& paint = effect.scene().CreateObject("Paint", &effect.transform());
            auto& blobs = Burst(paint, 24, lifetime);
            blobs.shape.shape = engine::ParticleShape::Hemisphere;
            blobs.main.startSpeedMin = 4;
            blobs.main.startSpeedMax = 9;
            blobs.main.startSizeMin = 0.15f;
            blobs.main.startSizeMax = 0.25f;
            blobs.main.gravityModifier = 1;
            const Color paintColor = Mix(color, Color{0.2f, 0.2f, 0.2f, 1}, 0.35f);
            blobs.main.startColor = blobs.main.startColor2 = paintColor;
            blobs.collision.enabled = true;
            blobs.collision.lifetimeLoss = 1;  // a blob ends where it splats
            paint.AddComponent<SplatterListener>().color = paintColor;
            player.systems.push_back(&blobs);
            break;
        }
        case EffectKind::Joker:
        case EffectKind::AdCube: {
            auto& ps = Burst(effect, 30, lifetime);
            ps.main.startSpeedMin = 2;
            ps.main.startSpeedMax = 6;
            ps.main.startSizeMin = 0.2f;
            ps.main.startSizeMax = 0.4f;
            ps.main.startColor = color;
            ps.main.startColor2 = white;
            ps.additive = true;
            ps.sizeOverLifetime = {true, 1, 0};
            player.systems.push_back(&ps);
            break;
        }
        case EffectKind::Coin: {
            // A sparkle that rises from the coin.
            auto& ps = Burst(effect, 14, lifetime);
            ps.shape.shape = engine::ParticleShape::Hemisphere;
            ps.main.startSpeedMin = 1.5f;
            ps.main.startSpeedMax = 3;
            ps.main.startSizeMin = 0.15f;
            ps.main.startSizeMax = 0.3f;
            ps.main.startColor = color;
            ps.main.startColor2 = white;
            ps.additive = true;
            ps.sizeOverLifetime = {true, 1, 0};
            player.systems.push_back(&ps);
            break;
        }
        case EffectKind::Victory: {
            // Confetti that keeps raining for a while over the board.
            auto& ps = effect.AddComponent<ParticleSystem>();
            ps.main.playOnAwake = false;
            ps.main.duration = std::max(lifetime - 1.5f, 0.5f);
            ps.main.maxParticles = 300;
            ps.main.startLifetimeMin = 1;
            ps.main.startLifetimeMax = 1.5f;
            ps.main.startSpeedMin = 5;
            ps.main.startSpeedMax = 9;
            ps.main.startSizeMin = 0.15f;
            ps.main.startSizeMax = 0.25f;
            ps.main.gravityModifier = 0.7f;
            ps.main.startColor = Color::FromHex(0xFF5DA2);
            ps.main.startColor2 = Color::FromHex(0x4DD0E1);
            ps.shape.shape = engine::ParticleShape::Hemisphere;
            ps.shape.radius = 2;
            ps.emission.rateOverTime = 120;
            ps.emission.bursts = {{0, 60}};
            FadeOut(ps);
            player.systems.push_back(&ps);
            break;
        }
    }
}

}  // namespace game
