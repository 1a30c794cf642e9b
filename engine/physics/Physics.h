#pragma once

// The physics module: rigid bodies, box and sphere colliders, triggers, contact messages and
// queries, over Bullet. The game includes only this header.
#include <span>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Queries on the active scene's physics world; with no world they find nothing.
namespace Physics {
int OverlapSphere(Vector3 center, float radius, std::span<Collider*> results,
                  QueryTriggers triggers = QueryTriggers::Ignore);
int OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
               std::span<Collider*> results, QueryTriggers triggers = QueryTriggers::Ignore);
bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                QueryTriggers triggers = QueryTriggers::Ignore);
}  // namespace Physics

}  // namespace engine
