#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/math/Math.h"
#include "engine/render/Render.h"

namespace game {

class SplatterParticlesPool;

// Beside an explosion's particle system: every hit of its particles on another object leaves
// a paint decal of `color` in the decal pool it is given.
class SplatterListener : public engine::Component {
public:
    engine::Color color{1, 1, 1, 1};
    // Set by whoever makes the effect (the pools); without it the paint goes nowhere.
    SplatterParticlesPool* decals = nullptr;
    engine::ParticleSystem* explosionParticles = nullptr;
    std::vector<engine::ParticleCollisionEvent> collisionEvents;

    void OnParticleCollision(engine::GameObject& other);

protected:
    void Awake() override;
};

}  // namespace game
