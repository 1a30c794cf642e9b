/*
 * Turns the particle hits of one effect into paint decals. Awake finds the particle system on the
 * same object and subscribes to its collisions; each report is then read into the reused
 * collisionEvents buffer and passed hit by hit to the decal pool.
 */
#include "game/presentation/SplatterListener.h"

#include <algorithm>

#include "engine/core/Core.h"
#include "game/presentation/SplatterParticlesPool.h"

namespace game {

void SplatterListener::Awake() {
    explosionParticles = GetComponent<engine::ParticleSystem>();
    // At most one event per particle and step: room for them now, not as the paint flies.
    if (explosionParticles)
        collisionEvents.reserve(
            static_cast<std::size_t>(std::max(explosionParticles->main.maxParticles, 0)));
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
        // A hit whose intersection is exactly (0, 0, 0) leaves no decal.
        if (e.intersection == engine::Vector3{0, 0, 0}) continue;
        if (decals) decals->AddParticle(e, color);
    }
}

}  // namespace game
