#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Render.h"

namespace engine {
class GameObject;
}

namespace game {

// The game's effects, each with its look in content/effects.json.
enum class EffectKind { Blast, Confetti, Explosion, Joker, AdCube, Coin, Victory };
inline constexpr std::size_t kEffectKindCount = 7;

// A colour of an effect's particles: a fixed one, or the colour the effect is made with (a
// merge effect takes the colour of the cube it celebrates), moved `mix` of the way towards
// `fixed`.
struct EffectColor {
    bool ofEffect = true;
    engine::Color fixed{1, 1, 1, 1};
    float mix = 0;

    engine::Color For(engine::Color effect) const {
        return ofEffect ? engine::Color::Lerp(effect, fixed, mix) : fixed;
    }
};

// One particle system of an effect. Unset values are the particle system's own defaults.
struct EmitterLook {
    int burst = 20;         // particles at the start
    float rate = 0;         // particles per second while emitting
    float emitFor = 0.05f;  // seconds of emission
    int maxParticles = 0;   // 0: as many as the burst
    float lifetimeMin = 1, lifetimeMax = 1;
    float speedMin = 5, speedMax = 5;
    float sizeMin = 0.2f, sizeMax = 0.2f;
    engine::ParticleShape shape = engine::ParticleShape::Sphere;
    float radius = 0.1f;
    float gravity = 0;          // times 9.81 m/s² downwards
    EffectColor color, color2;  // each particle takes a random mix of the two
    bool fadeOut = false;       // fades over the last 40% of a particle's life
    bool sizeOverLifetime = false;
    float sizeStart = 1, sizeEnd = 0;
    bool additive = false;
    bool splat = false;  // particles end where they hit something and leave paint there
};

struct EffectLook {
    std::string name;
    float lifetime = 1;  // the effect's authored length; it ends a second after at the latest
    engine::Color color{1, 1, 1, 1};
    std::vector<EmitterLook> emitters{EmitterLook{}};
};

using EffectLooks = std::array<EffectLook, kEffectKindCount>;

// Adds the look's particle systems to the effect object, in order (a splatting one on a child
// "Paint" with its SplatterListener), and an EffectPlayer that plays them on every spawn and
// ends the effect when they have stopped.
void AddEffectParticles(engine::GameObject& effect, const EffectLook& look, engine::Color color);

}  // namespace game
