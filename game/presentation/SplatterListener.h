#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/math/Math.h"
#include "engine/render/Render.h"

namespace game {

// Beside an explosion's particle system: every hit of its particles on another object leaves
// a paint decal of `color` in the scene's SplatterParticlesPool.
class SplatterListener : public engine::Component {
public:
    engine::Color color{1, 1, 1, 1};
    engine::ParticleSystem* explosionParticles = nullptr;
    std::vector<engine::ParticleCollisionEvent> collisionEvents;

    void OnParticleCollision(engine::GameObject& other);

protected:
    void Awake() override;
};

}  // namespace game
