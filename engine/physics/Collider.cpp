/*
 * Keeps the physics state in step with a collider's settings. Enabling finds or creates the
 * scene's PhysicsWorld and registers there; later setters store the value first and then notify
 * the state, which is handed the collider itself. Before the first enable there is no world, so
 * setters only store.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsState.h"

namespace engine {

void Collider::OnEnable() {
    _world = &scene().GetOrAddSystem<PhysicsWorld>();
    _world->state().AddCollider(*this);
}

void Collider::OnDisable() {
    if (_world) _world->state().RemoveCollider(*this);
}

void Collider::ShapeChanged() {
    if (_world) _world->state().ColliderChanged(*this);
}

void Collider::SetCenter(Vector3 center) {
    _center = center;
    ShapeChanged();
}

void Collider::SetTrigger(bool trigger) {
    if (_trigger == trigger) return;
    _trigger = trigger;
    // A trigger is a different kind of Bullet object: register afresh.
    if (_world && _slot >= 0) {
        _world->state().RemoveCollider(*this);
        _world->state().AddCollider(*this);
    }
}

void Collider::SetFriction(float friction) {
    _friction = friction < 0 ? 0 : friction;
    ShapeChanged();
}

void Collider::SetBounciness(float bounciness) {
    _bounciness = bounciness < 0 ? 0 : (bounciness > 1 ? 1 : bounciness);
    ShapeChanged();
}

// Walks from this object up to the root and skips inactive or disabled bodies, so an enabled one
// higher up can be found instead.
Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->isActiveAndEnabled())
                return rb;
    return nullptr;
}

Vector3 Collider::WorldCenter() const {
    return transform().TransformPoint(_center);
}

}  // namespace engine
