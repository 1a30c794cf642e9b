/*
 * Holds a body's settings and gathers its pushes for the next physics step. Setters store the
 * value and then notify the physics state once the body has been enabled. Velocities live in the
 * state from then on, and in this object's fields before that. AddForce and AddTorque only add to
 * pending totals and raise _hasPending, so several calls between steps sum up.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsState.h"

namespace engine {

void Rigidbody::OnEnable() {
    _world = &scene().GetOrAddSystem<PhysicsWorld>();
    _world->state().AddRigidbody(*this);
}

void Rigidbody::OnDisable() {
    if (_world) _world->state().RemoveRigidbody(*this);
}

void Rigidbody::SetMass(float mass) {
    // The floor keeps the divisions by mass in AddForce finite for zero or negative input.
    _mass = std::max(mass, 1e-4f);
    if (_world) _world->state().MassChanged(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (_kinematic == kinematic) return;
    _kinematic = kinematic;
    if (_world) _world->state().KinematicChanged(*this);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    if (_useGravity == useGravity) return;
    _useGravity = useGravity;
    if (_world) _world->state().GravityChanged(*this);
}

void Rigidbody::SetDrag(float drag) {
    _drag = std::max(drag, 0.f);
    if (_world) _world->state().DampingChanged(*this);
}

void Rigidbody::SetAngularDrag(float drag) {
    _angularDrag = std::max(drag, 0.f);
    if (_world) _world->state().DampingChanged(*this);
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
    // Only stored; unlike the other setters this sends no notice to the state.
    _maxAngularVelocity = std::max(radiansPerSecond, 0.f);
}

// _world is not cleared by OnDisable, so a body that was once enabled still asks the state.
Vector3 Rigidbody::velocity() const {
    return _world ? _world->state().Velocity(*this) : _velocity;
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    if (_world)
        _world->state().SetVelocity(*this, velocity);
    else
        _velocity = velocity;
}

Vector3 Rigidbody::angularVelocity() const {
    return _world ? _world->state().AngularVelocity(*this) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(Vector3 radiansPerSecond) {
    if (_world)
        _world->state().SetAngularVelocity(*this, radiansPerSecond);
    else
        _angularVelocity = radiansPerSecond;
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    // Pushes on a kinematic body are dropped, not saved for when it becomes dynamic.
    if (_kinematic) return;
    const float dt = Time::fixedDeltaTime();
    switch (mode) {
        case ForceMode::Force:
            // The mass at the time of the call counts; a later SetMass does not rescale what is
            // pending. With a step of 0.02 s, a force of 10 on mass 2 adds 10 * 0.02 / 2 = 0.1.
            _pendingVelocity += force * (dt / _mass);
            break;
        case ForceMode::Acceleration:
            _pendingVelocity += force * dt;
            break;
        case ForceMode::Impulse:
            _pendingVelocity += force / _mass;
            break;
        case ForceMode::VelocityChange:
            _pendingVelocity += force;
            break;
    }
    _hasPending = true;
}

// Keeps two totals, since nothing here divides by rotational inertia: Force and Impulse add up as
// angular impulse, while Acceleration and VelocityChange ignore inertia and add up directly as
// spin.
void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (_kinematic) return;
    const float dt = Time::fixedDeltaTime();
    switch (mode) {
        case ForceMode::Force:
            _pendingTorqueImpulse += torque * dt;
            break;
        case ForceMode::Impulse:
            _pendingTorqueImpulse += torque;
            break;
        case ForceMode::Acceleration:
            _pendingSpin += torque * dt;
            break;
        case ForceMode::VelocityChange:
            _pendingSpin += torque;
            break;
    }
    _hasPending = true;
}

bool Rigidbody::IsSleeping() const {
    // A body that has never been enabled counts as awake.
    return _world && _world->state().IsSleeping(*this);
}

void Rigidbody::WakeUp() {
    if (_world) _world->state().WakeUp(*this);
}

}  // namespace engine
