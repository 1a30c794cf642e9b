#include "game/presentation/SplatterListener.h"

#include "engine/core/Core.h"
#include "game/presentation/SplatterParticlesPool.h"

namespace game {

void SplatterListener::Awake() {
    explosionParticles = GetComponent<engine::ParticleSystem>();
    if (explosionParticles)
        explosionParticles->onParticleCollision.AddListener(
            this, [this](engine::ParticleSystem&, engine::GameObject& other) {
                OnParticleCollision(other);
            });
}

void SplatterListener::OnParticleCollision(engine::GameObject& other) {
    if (!explosionParticles) return;
    explosionParticles->GetCollisionEvents(&other, collisionEvents);
    for (const auto& e : collisionEvents) {
        if (e.intersection == engine::Vector3{0, 0, 0}) continue;
        if (SplatterParticlesPool* pool = SplatterParticlesPool::instance)
            pool->AddParticle(e, color);
    }
}

}  // namespace game
