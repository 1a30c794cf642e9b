/*
 * Forwards static-style queries to the physics world of whichever scene is active at the time of
 * the call. Without a world the overlaps return 0 and the cast returns false, leaving results and
 * hit untouched.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Scene.h"

namespace engine {

namespace {
// Uses GetSystem, not GetOrAddSystem, so that a query does not create a world in a scene without
// physics.
PhysicsWorld* ActiveWorld() {
    Scene* s = Scene::Active();
    return s ? s->GetSystem<PhysicsWorld>() : nullptr;
}
}  // namespace

int Physics::OverlapSphere(Vector3 center, float radius, std::span<Collider*> results,
                           QueryTriggers triggers) {
    PhysicsWorld* w = ActiveWorld();
    return w ? w->OverlapSphere(center, radius, results, triggers) : 0;
}

int Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                        std::span<Collider*> results, QueryTriggers triggers) {
    PhysicsWorld* w = ActiveWorld();
    return w ? w->OverlapBox(center, halfExtents, orientation, results, triggers) : 0;
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                         float maxDistance, QueryTriggers triggers) {
    PhysicsWorld* w = ActiveWorld();
    return w ? w->SphereCast(origin, radius, direction, hit, maxDistance, triggers) : false;
}

}  // namespace engine
