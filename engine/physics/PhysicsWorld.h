#pragma once

#include <memory>
#include <span>

#include "engine/core/SceneSystem.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"

namespace engine {

class Collider;
namespace detail {
class PhysicsState;
}

// Which colliders a query sees.
enum class QueryTriggers { Ignore, Collide };

// The scene's physics: one Bullet step per fixed step of the frame loop. Before the step it
// picks up transforms that moved (kinematic bodies follow, dynamic bodies are placed); after
// it, dynamic bodies write their pose back and the contact and trigger messages go out to
// every component of the objects involved. Rigidbodies and colliders add the world to their
// scene when they are first enabled.
class PhysicsWorld final : public SceneSystem {
public:
    static constexpr float kGravity = -9.81f;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void OnFixedStep(Scene& scene) override;

    // Queries see the colliders of active objects where their transforms are now. Results go
    // into the caller's buffer; those beyond its size are not seen. Nothing is allocated.
    int OverlapSphere(Vector3 center, float radius, std::span<Collider*> results,
                      QueryTriggers triggers = QueryTriggers::Ignore);
    int OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                   std::span<Collider*> results, QueryTriggers triggers = QueryTriggers::Ignore);
    // The first collider a sphere meets when moved from origin along direction, up to
    // maxDistance. Colliders the sphere overlaps at its start are not hit.
    bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                    float maxDistance, QueryTriggers triggers = QueryTriggers::Ignore);

    // Bodies and fixed colliders in the simulation (tests and benchmarks).
    int BodyCount() const;

    detail::PhysicsState& state() { return *_state; }

private:
    std::unique_ptr<detail::PhysicsState> _state;
};

}  // namespace engine
