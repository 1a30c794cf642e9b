#pragma once

#include "engine/math/Math.h"

namespace engine {
class GameObject;
}

namespace game {

// The particle looks of the game's effects. Each adds its particle systems to the effect
// object and an EffectPlayer that plays them on every spawn and ends the effect when they have
// stopped; `lifetime` is the effect's authored length.
enum class EffectKind { Blast, Confetti, Explosion, Joker, AdCube, Coin, Victory };

void AddEffectParticles(engine::GameObject& effect, EffectKind kind, engine::Color color,
                        float lifetime);

}  // namespace game
