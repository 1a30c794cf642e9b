/*
 * Runs one physics step and keeps transforms and Bullet bodies in agreement around it. Before the
 * simulation, transform changes, new sizes and pending velocity changes go into Bullet; afterwards
 * the poses of awake dynamic bodies come back. Transform version counters tell whether anything
 * moved since the last exchange, so both directions must record the version they leave behind.
 * Fixed bodies that move are made kinematic for a short while and then static again.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsState.h"

namespace engine::detail {

namespace {

// Smallest half extent or radius given to Bullet, so a collider of size or scale 0 still has a
// volume.
constexpr float kMinExtent = 1e-3f;
// Upper limit of a box's margin, reached once its smallest half extent is 0.4.
constexpr float kBoxMargin = 0.04f;

Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// UpdateShape stores a sphere's radius in x and zeros in y and z, so a minimum over all three
// would give 0 for spheres.
float MinHalfExtent(const ColliderRecord& c) {
    const Vector3 e = c.appliedExtent;
    return c.collider->shape() == ColliderShape::Box ? std::min({e.x, e.y, e.z}) : e.x;
}

}  // namespace

// Sets the Bullet shape to the collider's size under its transform's scale. True if it changed.
bool PhysicsState::UpdateShape(ColliderRecord& cr) {
    const Collider& c = *cr.collider;
    const Vector3 scale = Abs(c.transform().lossyScale());
    Vector3 extent;
    if (c.shape() == ColliderShape::Box) {
        const Vector3 size = Abs(static_cast<const BoxCollider&>(c).size());
        extent = Vector3::Scale(size, scale) * 0.5f;
        extent = {std::max(extent.x, kMinExtent), std::max(extent.y, kMinExtent),
                  std::max(extent.z, kMinExtent)};
    } else {
        const float r = std::fabs(static_cast<const SphereCollider&>(c).radius()) *
                        std::max({scale.x, scale.y, scale.z});
        extent = {std::max(r, kMinExtent), 0, 0};
    }
    // appliedExtent starts at -1 on each axis, which no clamped extent equals, so a new record
    // gets its shape set on the first call.
    if (extent == cr.appliedExtent) return false;
    cr.appliedExtent = extent;
    if (c.shape() == ColliderShape::Box) {
        auto& box = static_cast<btBoxShape&>(*cr.shape);
        // The margin lies inside the box; small boxes get a small one.
        const float margin = std::min(kBoxMargin, 0.1f * std::min({extent.x, extent.y, extent.z}));
        box.setMargin(margin);
        // Bullet adds the margin around these dimensions: half extents (0.5, 0.5, 0.1) get margin
        // 0.01 and are passed as (0.49, 0.49, 0.09).
        box.setImplicitShapeDimensions(ToBt(extent) - btVector3(margin, margin, margin));
    } else {
        static_cast<btSphereShape&>(*cr.shape).setUnscaledRadius(extent.x);
    }
    return true;
}

// Needs current shapes and appliedExtent values, so it runs after UpdateShape and after the
// compound's children are placed.
void PhysicsState::UpdateInertia(BodyRecord& b) {
    btRigidBody& body = *b.rigid;
    const Rigidbody& rb = *b.rigidbody;
    // Bullet takes mass 0 to mean a static body, so a dynamic one keeps a small positive mass.
    const float mass = std::max(rb.mass(), 1e-4f);
    btVector3 inertia(mass / 6, mass / 6, mass / 6);  // a unit cube's, for a body without shape
    if (!b.colliders.empty()) body.getCollisionShape()->calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
    body.updateInertiaTensor();
    // Continuous collision: a swept sphere a little smaller than the body's thinnest part, used
    // once a step moves it more than that part's half.
    float minHalf = 0;
    // Here 0 means no collider seen yet, as applied extents are at least kMinExtent. Half extents
    // 0.5 and 0.2 give a threshold of 0.1 and a swept radius of 0.18; without colliders both stay
    // 0, which leaves continuous collision off.
    for (int cs : b.colliders) {
        const float h = MinHalfExtent(_colliders[static_cast<std::size_t>(cs)]);
        minHalf = minHalf == 0 ? h : std::min(minHalf, h);
    }
    body.setCcdMotionThreshold(minHalf * 0.5f);
    body.setCcdSweptSphereRadius(minHalf * 0.9f);
}

// Handles fixed and sensor bodies, whose single collider is the whole shape. The body therefore
// sits at the collider's world centre and needs no child offset.
void PhysicsState::SyncSingle(BodyRecord& b) {
    ColliderRecord& cr = _colliders[static_cast<std::size_t>(b.colliders.front())];
    const Transform& t = cr.collider->transform();
    if (t.version() == b.seenVersion && !cr.dirty) return;
    const bool resized = UpdateShape(cr);
    btCollisionObject& obj = *b.object();
    obj.setWorldTransform(ToBt(cr.collider->WorldCenter(), t.rotation()));
    if (cr.dirty) ApplyMaterial(b);
    // Moved fixed colliders act as kinematic bodies for the step, waking what touches them.
    if (b.kind == BodyKind::Fixed)
        KeepAwake(b);
    else
        obj.activate(true);
    // The broadphase box is computed from the object's pose and shape, so both must be set by now.
    if (resized || b.kind == BodyKind::Sensor) _world->updateSingleAabb(&obj);
    b.seenVersion = t.version();
    cr.seenVersion = b.seenVersion;
    cr.dirty = false;
}

// The order matters: shapes feed the inertia, and the inertia and the new pose feed the pending
// torque impulse. The spin limit comes last so that it covers the pending changes too.
void PhysicsState::SyncRigid(BodyRecord& b, float dt) {
    btRigidBody& body = *b.rigid;
    Rigidbody& rb = *b.rigidbody;
    const Transform& frame = *b.frame;
    const bool moved = frame.version() != b.seenVersion;
    bool shapeChanged = false;
    if (moved || b.compound) {
        Vector3 framePos;
        Quaternion frameInv;
        // The frame's inverse is worked out once, and not at all when no child changed.
        bool haveFrame = false;
        for (int cs : b.colliders) {
            ColliderRecord& cr = _colliders[static_cast<std::size_t>(cs)];
            const Transform& t = cr.collider->transform();
            if (t.version() == cr.seenVersion && !cr.dirty) continue;
            shapeChanged |= UpdateShape(cr);
            if (b.compound) {
                if (!haveFrame) {
                    framePos = frame.position();
                    frameInv = frame.rotation().Inverse();
                    haveFrame = true;
                }
                // Child poses are relative to the frame: with an unrotated frame at (10, 0, 0), a
                // centre at (12, 1, 0) becomes (2, 1, 0).
                const Vector3 local = frameInv * (cr.collider->WorldCenter() - framePos);
                const Quaternion localRot = frameInv * t.rotation();
                // Passing false puts off the bounds update, which is done once after the loop.
                b.compound->updateChildTransform(cr.child, ToBt(local, localRot), false);
                shapeChanged = true;
            }
            cr.seenVersion = t.version();
            cr.dirty = false;
        }
        if (b.compound && shapeChanged) b.compound->recalculateLocalAabb();
    }
    if (shapeChanged && b.kind == BodyKind::Dynamic) UpdateInertia(b);
    if (moved) {
        const btTransform pose = ToBt(frame.position(), frame.rotation());
        if (b.kind == BodyKind::Dynamic) {
            // Placed: a teleport that keeps the body's velocity.
            body.setCenterOfMassTransform(pose);
            body.activate();
        } else {
            // Followed: Bullet derives the velocity from the previous pose, so contacts see
            // the motion.
            body.setWorldTransform(pose);
            KeepAwake(b);
        }
        b.seenVersion = frame.version();
    } else if (shapeChanged) {
        if (b.kind == BodyKind::Dynamic)
            body.activate(true);
        else
            KeepAwake(b);
    }
    // Velocity and spin changes add directly, while a torque impulse first goes through the
    // inverse inertia. Kinematic bodies discard the input, so it cannot take effect later if they
    // turn dynamic.
    if (rb._hasPending) {
        if (b.kind == BodyKind::Dynamic) {
            btVector3 v = body.getLinearVelocity() + ToBt(rb._pendingVelocity);
            btVector3 w = body.getAngularVelocity() + ToBt(rb._pendingSpin) +
                          body.getInvInertiaTensorWorld() * ToBt(rb._pendingTorqueImpulse);
            body.setLinearVelocity(v);
            body.setAngularVelocity(w);
            body.activate();
        }
        rb._pendingVelocity = rb._pendingSpin = rb._pendingTorqueImpulse = Vector3::Zero();
        rb._hasPending = false;
    }
    if (b.kind == BodyKind::Dynamic && body.isActive()) {
        const btScalar maxW = rb.maxAngularVelocity();
        const btVector3 w = body.getAngularVelocity();
        // Keeps the axis and shortens the spin: limit 7 and spin (0, 14, 0) give (0, 7, 0). Zero
        // spin never gets here, so the division is defined.
        if (w.length2() > maxW * maxW) body.setAngularVelocity(w * (maxW / w.length()));
        b.preVelocity = FromBt(body.getLinearVelocity());
    } else if (b.kind == BodyKind::Kinematic) {
        b.preVelocity = dt > 0 ? FromBt(body.getLinearVelocity()) : Vector3::Zero();
    } else {
        b.preVelocity = Vector3::Zero();
    }
}

void PhysicsState::SyncBodies(float dt) {
    for (int slot : _liveBodies) {
        BodyRecord& b = _bodies[static_cast<std::size_t>(slot)];
        if (!b.inWorld) continue;
        if (b.rigidbody)
            SyncRigid(b, dt);
        else
            SyncSingle(b);
    }
}

void PhysicsState::KeepAwake(BodyRecord& b) {
    // A fixed body is kinematic only while it moves: once still, Bullet treats it as static,
    // which costs the contact solver much less than a sleeping kinematic body.
    if (b.kind == BodyKind::Fixed)
        b.rigid->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    b.object()->activate(true);
    // WriteBack counts this down once per step, so the body stays awake for the step that moves it
    // and one more. In that second step it is still and Bullet derives zero velocity. Moving again
    // restarts the count.
    b.awakeSteps = 2;
}

void PhysicsState::WriteBack() {
    for (int slot : _liveBodies) {
        BodyRecord& b = _bodies[static_cast<std::size_t>(slot)];
        if (!b.inWorld) continue;
        if (b.awakeSteps > 0 && --b.awakeSteps == 0) {
            b.object()->forceActivationState(ISLAND_SLEEPING);
            // Its last step left it still, at zero velocity: static from here on.
            if (b.kind == BodyKind::Fixed)
                b.rigid->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        }
        // A sleeping body has not moved, so its transform and version are left alone.
        if (b.kind != BodyKind::Dynamic || !b.rigid->isActive()) continue;
        btRigidBody& body = *b.rigid;
        const btScalar maxW = b.rigidbody->maxAngularVelocity();
        const btVector3 w = body.getAngularVelocity();
        // The solver may have added spin since SyncRigid applied the limit.
        if (w.length2() > maxW * maxW) body.setAngularVelocity(w * (maxW / w.length()));
        const btTransform& pose = body.getWorldTransform();
        b.frame->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        // Our own write is not an outside move.
        b.seenVersion = b.frame->version();
        // Moving the frame can change the versions of colliders below it. Read before the write,
        // they would make the next SyncRigid treat those colliders as moved.
        for (int cs : b.colliders) {
            ColliderRecord& cr = _colliders[static_cast<std::size_t>(cs)];
            cr.seenVersion = cr.collider->transform().version();
        }
    }
}

void PhysicsState::Step(float dt) {
    // Nothing is consumed without a positive dt: pending velocities stay queued for the next real
    // step.
    if (dt <= 0) return;
    _lastDt = dt;
    Flush();
    SyncBodies(dt);
    // With 0 as the maximum of substeps, Bullet takes one step of exactly dt instead of saving up
    // time and interpolating.
    _world->stepSimulation(dt, 0, dt);
    // Transforms are written before contacts are gathered and dispatched, so code reached from
    // Dispatch finds the poses after the step.
    WriteBack();
    GatherContacts();
    CompareContacts();
    Dispatch();
}

}  // namespace engine::detail
