/*
 * Passes the scene's fixed steps and queries on to PhysicsState, which this world owns from
 * construction to destruction. Colliders and rigidbodies bypass these methods and register through
 * state().
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Time.h"
#include "engine/physics/detail/PhysicsState.h"

namespace engine {

PhysicsWorld::PhysicsWorld() : _state(std::make_unique<detail::PhysicsState>()) {}

// Defined here because unique_ptr needs the complete PhysicsState type to delete it, and the
// header only declares it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::OnFixedStep(Scene&) {
    // Steps by the fixed delta, the same one Rigidbody uses to turn forces into velocity changes.
    _state->Step(Time::fixedDeltaTime());
}

int PhysicsWorld::OverlapSphere(Vector3 center, float radius, std::span<Collider*> results,
                                QueryTriggers triggers) {
    return _state->OverlapSphere(center, radius, results, triggers);
}

int PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                             std::span<Collider*> results, QueryTriggers triggers) {
    return _state->OverlapBox(center, halfExtents, orientation, results, triggers);
}

bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                              float maxDistance, QueryTriggers triggers) {
    return _state->SphereCast(origin, radius, direction, hit, maxDistance, triggers);
}

int PhysicsWorld::BodyCount() const {
    return _state->BodyCount();
}

}  // namespace engine
