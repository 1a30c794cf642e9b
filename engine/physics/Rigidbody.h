#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ForceMode.h"

namespace engine {

class PhysicsWorld;
namespace detail {
class PhysicsState;
}

// A simulated body: the colliders on its object and on its children (down to the next
// rigidbody) move together with it. Dynamic bodies are moved by the world and write their
// pose back to the transform after each step; kinematic bodies follow their transform.
// The body leaves the world while its object is inactive and comes back at rest.
class Rigidbody final : public Component {
public:
    float mass() const { return _mass; }
    void SetMass(float mass);
    bool isKinematic() const { return _kinematic; }
    // Switching either way keeps the pose and stops the body.
    void SetKinematic(bool kinematic);
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    // Velocity lost per second: each step v <- v / (1 + drag * dt).
    float drag() const { return _drag; }
    void SetDrag(float drag);
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    // Spin is capped at this many radians per second.
    float maxAngularVelocity() const { return _maxAngularVelocity; }
    void SetMaxAngularVelocity(float radiansPerSecond);

    Vector3 velocity() const;
    void SetVelocity(Vector3 velocity);
    Vector3 angularVelocity() const;  // radians per second, world axes
    void SetAngularVelocity(Vector3 radiansPerSecond);

    // Ignored by kinematic bodies.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    // A body at rest for a while sleeps until something touches, moves or pushes it.
    bool IsSleeping() const;
    void WakeUp();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::PhysicsState;

    PhysicsWorld* _world = nullptr;
    int _body = -1;  // the world's body slot while simulated

    float _mass = 1;
    float _drag = 0;
    float _angularDrag = 0.05f;
    float _maxAngularVelocity = 7;
    bool _kinematic = false;
    bool _useGravity = true;

    // Motion kept while the body is not in the world yet.
    Vector3 _velocity;
    Vector3 _angularVelocity;
    // Added at the next step: a change of velocity, of spin, and a torque impulse that the
    // world turns into spin through the body's inertia.
    Vector3 _pendingVelocity;
    Vector3 _pendingSpin;
    Vector3 _pendingTorqueImpulse;
    bool _hasPending = false;
};

}  // namespace engine
