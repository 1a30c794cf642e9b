/*
 * Gives particle systems a default query that turns a particle's step into a sphere cast and
 * copies the hit back. The query captures nothing, so no object has to outlive it.
 */
#include "game/presentation/ParticleCollisionGlue.h"

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"

namespace game {

void InstallParticleCollisions() {
    engine::ParticleSystem::SetDefaultCollisionQuery(
        [](engine::Vector3 from, engine::Vector3 to, float radius, engine::ParticleHit& hit) {
            const engine::Vector3 step = to - from;
            const float distance = step.Magnitude();
            // A step this short gives no usable direction, and the division below needs a distance
            // above zero.
            if (distance <= 1e-6f) return false;
            engine::RaycastHit rh;
            if (!engine::Physics::SphereCast(from, radius, step / distance, rh, distance))
                return false;
            hit.point = rh.point;
            hit.normal = rh.normal;
            hit.object = rh.collider ? &rh.collider->gameObject() : nullptr;
            return true;
        });
}

}  // namespace game
