/*
 * Keeps a Bullet world in step with the engine's Rigidbody and Collider components. Registration
 * and changes edit slot records and put colliders in _unattached or bodies in _toBuild; Flush then
 * finds an owner for each waiting collider and builds the queued bodies, in that order, because
 * attaching queues more bodies. A body slot doubles as the Bullet object's user index, which is
 * how the pair rules find its record. While a body is in the world Bullet holds its motion;
 * otherwise the fields of the Rigidbody do, and the setters and getters choose between them.
 */
#include "engine/physics/detail/PhysicsState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/BlockHeap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"

namespace engine::detail {

namespace {

// Two touching materials combine as the average of the two sides.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    // Replaces Bullet's default, the product: 0.6 against 0.2 gives 0.4 here instead of 0.12.
    return (a->getFriction() + b->getFriction()) * 0.5f;
}
// With the default product a surface of zero bounce would cancel the other one; here 1 against 0
// gives 0.5.
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

// Bullet's damping is a fraction lost per second, applied as (1 - d)^dt; ours is
// v <- v / (1 + drag * dt) per step.
btScalar BulletDamping(float drag, float dt) {
    // Solves (1 - d)^dt = 1 / (1 + drag * dt) for d. With drag 0.5 and dt 0.02, d is 1 - 1.01^-50,
    // about 0.39, and Bullet's (1 - d)^0.02 is again 1 / 1.01. The early return also avoids
    // dividing by a zero dt.
    if (drag <= 0 || dt <= 0) return 0;
    return std::clamp(1.f - std::pow(1.f + drag * dt, -1.f / dt), 0.f, 1.f);
}

// Asked by the broadphase when two bounds begin to overlap; once set, it replaces Bullet's own
// test of group and mask. It reads the user indexes, so these must be set before an object is
// added to the world.
class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsState& state) : _state(state) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        return _state.MayPair(a->getUserIndex(), b->getUserIndex());
    }

private:
    const PhysicsState& _state;
};

// Kinematic and dynamic change at run time while Bullet keeps the pair; this applies the rule
// of the moment (a solid pair needs a dynamic body) to every pair at every step.
class FilteringDispatcher final : public btCollisionDispatcher {
public:
    FilteringDispatcher(btCollisionConfiguration* config, const PhysicsState& state)
        : btCollisionDispatcher(config), _state(state) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        // Bullet's own test still runs afterwards; among other things it skips pairs in which both
        // objects sleep.
        return _state.PairLive(a->getUserIndex(), b->getUserIndex()) &&
               btCollisionDispatcher::needsCollision(a, b);
    }

private:
    const PhysicsState& _state;
};

// True for the kinds that stand for a Rigidbody component. Fixed bodies are btRigidBody objects
// too, but do not count here.
bool IsBody(BodyKind k) {
    return k == BodyKind::Dynamic || k == BodyKind::Kinematic;
}

// Bullet allocates and frees manifolds, tree nodes and scratch arrays as bodies move; through
// the block heap that churn reuses memory instead of reaching malloc every step. It must be in
// place before Bullet allocates anything, hence at static initialisation.
void* BulletAllocate(std::size_t size, int alignment) {
    // Falls back to 16 bytes when no usable alignment is given.
    return BlockHeap::Allocate(size, alignment > 0 ? static_cast<std::size_t>(alignment) : 16);
}
void* BulletAllocateUnaligned(std::size_t size) {
    return BlockHeap::Allocate(size);
}
void BulletFree(void* p) {
    BlockHeap::Free(p);
}
// Allocation and release are replaced together, because a block must go back to the heap it came
// from.
const bool g_bulletMemory = [] {
    btAlignedAllocSetCustom(&BulletAllocateUnaligned, &BulletFree);
    btAlignedAllocSetCustomAligned(&BulletAllocate, &BulletFree);
    return true;
}();

}  // namespace

PhysicsState::PhysicsState() {
    (void)g_bulletMemory;
    // The solver's scratch arrays double as contacts reach new highs while the board fills;
    // the blocks they grow into are set aside now rather than taken in play.
    for (std::size_t size = 512; size <= (std::size_t{1} << 16); size *= 2)
        BlockHeap::Reserve(size, 16);
    // Room for the bodies and shapes of a full board, made as objects first enable.
    BlockHeap::Reserve(sizeof(btRigidBody), 512);
    BlockHeap::Reserve(sizeof(btBoxShape), 512);
    BlockHeap::Reserve(sizeof(btSphereShape), 128);
    // These two callbacks are globals of Bullet, so they apply to all its worlds in the process.
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    // Bullet's default pools hold 4096 manifolds and pair algorithms, megabytes cleared at
    // start-up; a full board uses a few hundred, and past the pool they come from the block heap.
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 1024;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    _config = std::make_unique<btDefaultCollisionConfiguration>(info);
    _dispatcher = std::make_unique<FilteringDispatcher>(_config.get(), *this);
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _filter = std::make_unique<PairFilter>(*this);
    _broadphase->getOverlappingPairCache()->setOverlapFilterCallback(_filter.get());
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _world = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(),
                                                       _solver.get(), _config.get());
    // BuildRigid opts its bodies out of this value, and ApplyMotionSettings gives each one its own
    // gravity.
    _world->setGravity(btVector3(0, PhysicsWorld::kGravity, 0));
    // Only what moved needs new bounds; whatever we move we also wake.
    _world->setForceUpdateAllAabbs(false);
    _scratchObject.setCollisionShape(&_scratchBox);
    _colliders.reserve(256);
    _bodies.reserve(256);
    _liveColliders.reserve(256);
    _liveBodies.reserve(256);
    _points.reserve(2048);
    _pairs.reserve(1024);
    _previousPairs.reserve(1024);
    _order.reserve(1024);
    _events.reserve(1024);
}

// Bodies leave the Bullet world while it, their shapes and their records still exist.
PhysicsState::~PhysicsState() {
    for (auto& b : _bodies)
        RemoveFromWorld(b);
}

// ---------------------------------------------------------------------------------------------
// Pair rules

bool PhysicsState::MayPair(int ia, int ib) const {
    // Decides which pairs the broadphase may keep. Two kinematic bodies pass although they do not
    // collide, since the pair is asked for when the bounds meet and not again when one of them
    // turns dynamic; PairLive makes the decision for the moment.
    if (ia < 0 || ib < 0) return false;
    const BodyRecord& a = _bodies[static_cast<std::size_t>(ia)];
    const BodyRecord& b = _bodies[static_cast<std::size_t>(ib)];
    if (a.kind == BodyKind::Sensor || b.kind == BodyKind::Sensor) {
        // A trigger reports what has a rigidbody, or reports to one; never its own body.
        if (a.owner == ib || b.owner == ia || (a.owner >= 0 && a.owner == b.owner)) return false;
        // A trigger owned by a rigidbody counts as having a body. Two triggers without owners, or
        // such a trigger and a fixed collider, therefore never pair.
        const bool aBody = IsBody(a.kind) || a.owner >= 0;
        const bool bBody = IsBody(b.kind) || b.owner >= 0;
        // A rigidbody without colliders is in the world with an empty shape and has nothing to
        // report.
        if (IsBody(a.kind) && a.colliders.empty()) return false;
        if (IsBody(b.kind) && b.colliders.empty()) return false;
        return aBody || bBody;
    }
    if (a.colliders.empty() || b.colliders.empty()) return false;
    return IsBody(a.kind) || IsBody(b.kind);
}

// The rule for the current step. Kinematic against fixed passes MayPair but stops here until one
// side becomes dynamic; trigger pairs pass whatever the other kind is.
bool PhysicsState::PairLive(int ia, int ib) const {
    if (ia < 0 || ib < 0) return false;
    const BodyKind a = _bodies[static_cast<std::size_t>(ia)].kind;
    const BodyKind b = _bodies[static_cast<std::size_t>(ib)].kind;
    if (a == BodyKind::Sensor || b == BodyKind::Sensor) return true;
    return a == BodyKind::Dynamic || b == BodyKind::Dynamic;
}

// ---------------------------------------------------------------------------------------------
// Records

int PhysicsState::NewBody(BodyKind kind) {
    // Reuses a free slot before growing the list. Growth can move the records, so a BodyRecord
    // reference or pointer taken before this call must not be used after it.
    int slot;
    if (!_freeBodies.empty()) {
        slot = _freeBodies.back();
        _freeBodies.pop_back();
    } else {
        slot = static_cast<int>(_bodies.size());
        _bodies.emplace_back();
        // Every slot may come back free: the free list grows with the slots, never when a
        // body is removed in play.
        _freeBodies.reserve(_bodies.capacity());
    }
    BodyRecord& b = _bodies[static_cast<std::size_t>(slot)];
    b = BodyRecord{};
    b.used = true;
    b.kind = kind;
    // Position in _liveBodies, which lets FreeBody remove the entry without a search.
    b.dense = static_cast<int>(_liveBodies.size());
    _liveBodies.push_back(slot);
    return slot;
}

// Takes the object out of Bullet but keeps it in the record, so a rebuild can use it again. A
// second call does nothing.
void PhysicsState::RemoveFromWorld(BodyRecord& b) {
    if (!b.inWorld) return;
    if (b.rigid)
        _world->removeRigidBody(b.rigid.get());
    else if (b.sensor)
        _world->removeCollisionObject(b.sensor.get());
    b.inWorld = false;
}

// Removes the slot from the live list by moving the last entry into its place: freeing 7 from 4,
// 7, 9 leaves 4, 9, and the dense index of 9 becomes 1. If the slot is itself the last, the writes
// only touch its own entries.
void PhysicsState::FreeBody(int slot) {
    BodyRecord& b = _bodies[static_cast<std::size_t>(slot)];
    RemoveFromWorld(b);
    const int last = _liveBodies.back();
    _liveBodies[static_cast<std::size_t>(b.dense)] = last;
    _bodies[static_cast<std::size_t>(last)].dense = b.dense;
    _liveBodies.pop_back();
    // Destroys the Bullet object, so it must have left the world first. It also clears the queued
    // flag, which makes Flush pass over a leftover _toBuild entry.
    b = BodyRecord{};
    _freeBodies.push_back(slot);
}

// Takes the body out of the world and queues it for the next Flush. The motion is saved only while
// the body is in the world, so a repeated call cannot overwrite a velocity that was set in
// between. The queued flag keeps several changes before one Flush from building the body several
// times.
void PhysicsState::Rebuild(int slot) {
    BodyRecord& b = _bodies[static_cast<std::size_t>(slot)];
    if (b.rigid && b.inWorld && b.rigidbody) {
        // Keep the motion across the rebuild.
        b.rigidbody->_velocity = FromBt(b.rigid->getLinearVelocity());
        b.rigidbody->_angularVelocity = FromBt(b.rigid->getAngularVelocity());
    }
    RemoveFromWorld(b);
    if (!b.queued) {
        b.queued = true;
        _toBuild.push_back(slot);
    }
}

// Null when the rigidbody is not registered. The pointer goes into _bodies and is good only until
// NewBody grows that list.
BodyRecord* PhysicsState::BodyOf(const Rigidbody& rb) {
    return rb._body >= 0 ? &_bodies[static_cast<std::size_t>(rb._body)] : nullptr;
}
const BodyRecord* PhysicsState::BodyOf(const Rigidbody& rb) const {
    return rb._body >= 0 ? &_bodies[static_cast<std::size_t>(rb._body)] : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Registration

void PhysicsState::AddRigidbody(Rigidbody& rb) {
    if (rb._body >= 0) return;
    const int slot = NewBody(rb._kinematic ? BodyKind::Kinematic : BodyKind::Dynamic);
    BodyRecord& b = _bodies[static_cast<std::size_t>(slot)];
    b.rigidbody = &rb;
    b.frame = &rb.transform();
    // Set now so that AttachPending, which looks for rigidbodies with a slot, finds this one when
    // its colliders are attached.
    rb._body = slot;
    Rebuild(slot);
    // Colliders below that belonged to a fixed body or to a rigidbody above now join this one.
    RehomeSubtree(rb.transform(), rb);
}

// Puts the colliders at and below t back in the waiting list, so that the next Flush finds their
// nearest rigidbody again. A registered rigidbody other than rb ends the descent for its whole
// branch.
void PhysicsState::RehomeSubtree(Transform& t, const Rigidbody& rb) {
    GameObject& go = t.gameObject();
    for (const auto& comp : go.components()) {
        if (auto* other = dynamic_cast<Rigidbody*>(comp.get());
            other && other != &rb && other->_body >= 0)
            return;  // a nested body keeps its own colliders
    }
    // A separate pass, so that a nested rigidbody listed after a collider is still noticed before
    // anything is detached.
    for (const auto& comp : go.components()) {
        auto* c = dynamic_cast<Collider*>(comp.get());
        if (!c || c->_slot < 0) continue;
        ColliderRecord& cr = _colliders[static_cast<std::size_t>(c->_slot)];
        if (cr.body < 0) continue;  // already waiting
        Detach(c->_slot);
        _unattached.push_back(c->_slot);
    }
    for (Transform* child : t.children())
        RehomeSubtree(*child, rb);
}

void PhysicsState::RemoveRigidbody(Rigidbody& rb) {
    if (rb._body < 0) return;
    const int slot = rb._body;
    BodyRecord& b = _bodies[static_cast<std::size_t>(slot)];
    // Its colliders wait to join whatever holds them next (a body above, or none).
    for (int cs : b.colliders) {
        // Cleared directly and not through Detach, which would erase from the list being walked
        // and queue a rebuild of a body about to go.
        _colliders[static_cast<std::size_t>(cs)].body = -1;
        _unattached.push_back(cs);
    }
    auto sensors = std::move(b.sensors);
    // The trigger bodies owned by this one go with it. Their colliders wait too, and get new
    // bodies with whatever owner is found then.
    for (int s : sensors) {
        BodyRecord& sb = _bodies[static_cast<std::size_t>(s)];
        for (int cs : sb.colliders) {
            _colliders[static_cast<std::size_t>(cs)].body = -1;
            _unattached.push_back(cs);
        }
        FreeBody(s);
    }
    FreeBody(slot);
    // From here on the search in AttachPending passes over this rigidbody and goes on to its
    // parents.
    rb._body = -1;
    // A body that comes back starts at rest.
    rb._velocity = rb._angularVelocity = Vector3::Zero();
    rb._pendingVelocity = rb._pendingSpin = rb._pendingTorqueImpulse = Vector3::Zero();
    rb._hasPending = false;
}

// Gives the collider a slot, a serial and a shape, but no body yet. The owner is looked up at the
// next Flush, so it does not matter whether the collider or its rigidbody is enabled first.
void PhysicsState::AddCollider(Collider& c) {
    if (c._slot >= 0) return;
    int slot;
    if (!_freeColliders.empty()) {
        slot = _freeColliders.back();
        _freeColliders.pop_back();
    } else {
        slot = static_cast<int>(_colliders.size());
        _colliders.emplace_back();
        _freeColliders.reserve(_colliders.capacity());
    }
    ColliderRecord& cr = _colliders[static_cast<std::size_t>(slot)];
    cr = ColliderRecord{};
    cr.collider = &c;
    // A reused slot gets a fresh serial too, so contacts of its former collider are not mistaken
    // for those of the new one.
    cr.serial = _nextSerial++;
    if (c.shape() == ColliderShape::Box)
        cr.shape = std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
    else
        cr.shape = std::make_unique<btSphereShape>(0.5f);
    cr.dense = static_cast<int>(_liveColliders.size());
    _liveColliders.push_back(slot);
    c._slot = slot;
    _unattached.push_back(slot);
}

// Separates a collider from its body and leaves it without one; the caller then queues it as
// waiting or frees its slot. Fixed and trigger bodies hold a single collider and are freed with
// it, while a rigidbody stays and is rebuilt from the colliders left.
void PhysicsState::Detach(int cs) {
    ColliderRecord& cr = _colliders[static_cast<std::size_t>(cs)];
    if (cr.body < 0) return;
    const int bs = cr.body;
    BodyRecord& b = _bodies[static_cast<std::size_t>(bs)];
    cr.body = -1;
    if (b.kind == BodyKind::Fixed || b.kind == BodyKind::Sensor) {
        if (b.owner >= 0) {
            // The owner must forget the slot before it is freed, as another body may take it next.
            std::erase(_bodies[static_cast<std::size_t>(b.owner)].sensors, bs);
        }
        FreeBody(bs);
        return;
    }
    std::erase(b.colliders, cs);
    Rebuild(bs);
}

void PhysicsState::RemoveCollider(Collider& c) {
    if (c._slot < 0) return;
    const int slot = c._slot;
    // Comes before the record is cleared: it takes the body out of Bullet, and clearing destroys
    // the shape that body uses.
    Detach(slot);
    // A collider that is still waiting must not leave its slot in the list, where a later user of
    // the slot would appear twice.
    std::erase(_unattached, slot);
    ColliderRecord& cr = _colliders[static_cast<std::size_t>(slot)];
    const int last = _liveColliders.back();
    _liveColliders[static_cast<std::size_t>(cr.dense)] = last;
    _colliders[static_cast<std::size_t>(last)].dense = cr.dense;
    _liveColliders.pop_back();
    // A rigidbody waiting for its rebuild may still name the shape in its compound; the
    // rebuild makes a new compound before Bullet sees it again.
    cr = ColliderRecord{};
    _freeColliders.push_back(slot);
    c._slot = -1;
}

void PhysicsState::ColliderChanged(Collider& c) {
    if (c._slot < 0) return;
    ColliderRecord& cr = _colliders[static_cast<std::size_t>(c._slot)];
    // For a collider on a fixed or trigger body the mark is all that happens here. A waiting one
    // needs no more either, since building refreshes its shape.
    cr.dirty = true;
    if (cr.body < 0) return;
    BodyRecord& b = _bodies[static_cast<std::size_t>(cr.body)];
    // A body's material and compound layout come from all its colliders: rebuild it.
    if (IsBody(b.kind)) Rebuild(cr.body);
}

// ---------------------------------------------------------------------------------------------
// Building

void PhysicsState::AttachPending() {
    // Gives each waiting collider a body. A trigger gets one of its own even below a rigidbody,
    // and remembers that rigidbody as owner; a solid collider joins its owner, or becomes a fixed
    // body when there is none.
    for (std::size_t i = 0; i < _unattached.size(); ++i) {
        const int cs = _unattached[i];
        ColliderRecord& cr = _colliders[static_cast<std::size_t>(cs)];
        // An entry may have been attached by an earlier entry for the same slot.
        if (!cr.collider || cr.body >= 0) continue;
        Collider& c = *cr.collider;
        int owner = -1;
        // Starts at the collider's own object and climbs, so the nearest rigidbody wins. One
        // without a slot is not registered and is passed over.
        for (Transform* t = &c.transform(); t && owner < 0; t = t->parent()) {
            for (const auto& comp : t->gameObject().components()) {
                auto* rb = dynamic_cast<Rigidbody*>(comp.get());
                if (rb && rb->_body >= 0) {
                    owner = rb->_body;
                    break;
                }
            }
        }
        if (c.isTrigger() || owner < 0) {
            const int bs = NewBody(c.isTrigger() ? BodyKind::Sensor : BodyKind::Fixed);
            // Fetched after NewBody, which may have moved the records.
            BodyRecord& b = _bodies[static_cast<std::size_t>(bs)];
            b.owner = c.isTrigger() ? owner : -1;
            b.frame = &c.transform();
            b.colliders.push_back(cs);
            cr.body = bs;
            cr.child = 0;
            if (b.owner >= 0) _bodies[static_cast<std::size_t>(owner)].sensors.push_back(bs);
            Rebuild(bs);
        } else {
            BodyRecord& b = _bodies[static_cast<std::size_t>(owner)];
            cr.body = owner;
            b.colliders.push_back(cs);
            Rebuild(owner);
        }
    }
    _unattached.clear();
}

// Brings Bullet up to date with the changes queued so far; with nothing queued it returns at once.
void PhysicsState::Flush() {
    if (_unattached.empty() && _toBuild.empty()) return;
    AttachPending();
    for (std::size_t i = 0; i < _toBuild.size(); ++i) {
        const int slot = _toBuild[i];
        BodyRecord& b = _bodies[static_cast<std::size_t>(slot)];
        // A slot can be listed after it was freed, or twice if it was freed and reused. The flag
        // is cleared by the first build, so the second entry is skipped.
        if (!b.used || !b.queued) continue;
        b.queued = false;
        Build(slot);
    }
    _toBuild.clear();
}

void PhysicsState::Build(int slot) {
    BodyRecord& b = _bodies[static_cast<std::size_t>(slot)];
    if (IsBody(b.kind))
        BuildRigid(slot);
    else
        BuildSingle(slot);
}

void PhysicsState::ApplyMaterial(BodyRecord& b) {
    // Bullet keeps one material per object: a compound body takes the average of its colliders.
    float friction = 0, bounce = 0;
    for (int cs : b.colliders) {
        friction += _colliders[static_cast<std::size_t>(cs)].collider->friction();
        bounce += _colliders[static_cast<std::size_t>(cs)].collider->bounciness();
    }
    if (!b.colliders.empty()) {
        friction /= static_cast<float>(b.colliders.size());
        bounce /= static_cast<float>(b.colliders.size());
    } else {
        // With no colliders there is nothing to average, and dividing by their count would not
        // give a number.
        friction = 0.6f;
    }
    b.object()->setFriction(friction);
    b.object()->setRestitution(bounce);
}

// Builds a trigger or fixed body, which has exactly one collider. The body must be out of the
// world, as it is after Rebuild, because it is added again at the end.
void PhysicsState::BuildSingle(int slot) {
    BodyRecord& b = _bodies[static_cast<std::size_t>(slot)];
    ColliderRecord& cr = _colliders[static_cast<std::size_t>(b.colliders.front())];
    UpdateShape(cr);
    const Collider& c = *cr.collider;
    // The Bullet object sits at the collider's centre, so an offset collider needs no compound
    // around its shape.
    const btTransform pose = ToBt(c.WorldCenter(), c.transform().rotation());
    if (b.kind == BodyKind::Sensor) {
        if (!b.sensor) b.sensor = std::make_unique<btCollisionObject>();
        b.sensor->setCollisionShape(cr.shape.get());
        // Without contact response Bullet still finds the contact points but pushes nothing apart.
        b.sensor->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                    btCollisionObject::CF_NO_CONTACT_RESPONSE);
        b.sensor->setWorldTransform(pose);
        b.sensor->setUserIndex(slot);
        _world->addCollisionObject(b.sensor.get(), btBroadphaseProxy::DefaultFilter,
                                   btBroadphaseProxy::AllFilter);
    } else {
        if (!b.rigid) {
            btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, cr.shape.get());
            b.rigid = std::make_unique<btRigidBody>(info);
        }
        // Needed for a Bullet body kept from an earlier build, which was constructed with whatever
        // shape it had then.
        b.rigid->setCollisionShape(cr.shape.get());
        // Added as kinematic, so that Bullet keeps it among the bodies whose motion it tracks;
        // moving it then carries what rests on it. KeepAwake below holds that state.
        b.rigid->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        b.rigid->setWorldTransform(pose);
        // Bullet derives a kinematic body's velocity from the difference between this pose and the
        // current one. A stale value would make the placement look like a fast move.
        b.rigid->setInterpolationWorldTransform(pose);
        b.rigid->setUserIndex(slot);
        ApplyMaterial(b);
        _world->addRigidBody(b.rigid.get(), btBroadphaseProxy::DefaultFilter,
                             btBroadphaseProxy::AllFilter);
        KeepAwake(b);  // long enough to wake what it lands among
    }
    b.inWorld = true;
    b.seenVersion = c.transform().version();
    cr.seenVersion = b.seenVersion;
    cr.dirty = false;
}

// Builds a dynamic or kinematic body at the pose of its own transform, with the colliders placed
// relative to it. Bullet's centre of mass is thus the transform's origin, whatever the colliders'
// layout. An existing Bullet body is reused; its shape and settings are applied again.
void PhysicsState::BuildRigid(int slot) {
    BodyRecord& b = _bodies[static_cast<std::size_t>(slot)];
    Rigidbody& rb = *b.rigidbody;
    const Transform& frame = *b.frame;
    const Vector3 framePos = frame.position();
    const Quaternion frameRot = frame.rotation();
    const Quaternion frameInv = frameRot.Inverse();

    b.compound.reset();
    b.direct = false;
    btCollisionShape* shape = &_emptyShape;
    for (std::size_t i = 0; i < b.colliders.size(); ++i) {
        ColliderRecord& cr = _colliders[static_cast<std::size_t>(b.colliders[i])];
        // Must equal the child's position in the compound made below, because ColliderOf turns
        // Bullet's child index back into a collider with it.
        cr.child = static_cast<int>(i);
        UpdateShape(cr);
        cr.seenVersion = cr.collider->transform().version();
        cr.dirty = false;
    }
    if (b.colliders.size() == 1) {
        const ColliderRecord& cr = _colliders[static_cast<std::size_t>(b.colliders.front())];
        // A sole collider on the body's own transform with no offset already has the body's pose,
        // so its shape is used without a compound.
        if (&cr.collider->transform() == &frame && cr.collider->center() == Vector3::Zero()) {
            b.direct = true;
            shape = cr.shape.get();
        }
    }
    if (!b.direct && !b.colliders.empty()) {
        // No AABB tree: queries and pair tests walk the few children without allocating.
        b.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.colliders.size()));
        for (int cs : b.colliders) {
            const ColliderRecord& cr = _colliders[static_cast<std::size_t>(cs)];
            const Collider& c = *cr.collider;
            // Centre in the body's frame: with an unrotated frame at (10, 0, 0), a centre at (12,
            // 1, 0) becomes (2, 1, 0).
            const Vector3 local = frameInv * (c.WorldCenter() - framePos);
            const Quaternion localRot = frameInv * c.transform().rotation();
            b.compound->addChildShape(ToBt(local, localRot), cr.shape.get());
        }
        shape = b.compound.get();
    }

    if (!b.rigid) {
        btRigidBody::btRigidBodyConstructionInfo info(rb._mass, nullptr, shape);
        b.rigid = std::make_unique<btRigidBody>(info);
    }
    btRigidBody& body = *b.rigid;
    body.setCollisionShape(shape);
    body.setUserIndex(slot);
    // Otherwise addRigidBody would overwrite the body's gravity with the world's, and _useGravity
    // set to false would have no effect.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    const btTransform pose = ToBt(framePos, frameRot);
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    ApplyMaterial(b);
    // Runs before the body is added, because Bullet reads the static flag at that moment to decide
    // whether to track the body's motion.
    ApplyMotionSettings(b);
    if (b.kind == BodyKind::Dynamic) {
        // Restores what Rebuild saved, or what was set while the body was out of the world.
        // Kinematic bodies take no velocity from here.
        body.setLinearVelocity(ToBt(rb._velocity));
        body.setAngularVelocity(ToBt(rb._angularVelocity));
    }
    body.setInterpolationLinearVelocity(body.getLinearVelocity());
    body.setInterpolationAngularVelocity(body.getAngularVelocity());
    _world->addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    if (b.kind == BodyKind::Dynamic)
        body.activate(true);
    else
        KeepAwake(b);
    b.inWorld = true;
    b.seenVersion = frame.version();
}

// Copies mass, gravity, damping and sleep limits from the component to Bullet, and sets the flags
// for the current kind. It can be called at any time once the Bullet body exists, so a switch of
// kind needs no rebuild.
void PhysicsState::ApplyMotionSettings(BodyRecord& b) {
    btRigidBody& body = *b.rigid;
    const Rigidbody& rb = *b.rigidbody;
    if (b.kind == BodyKind::Kinematic) {
        // Zero mass means infinite mass to Bullet, so contacts cannot push the body.
        body.setMassProps(0, btVector3(0, 0, 0));
        // setMassProps marks a massless body static; a kinematic one must not be.
        body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                               btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setCcdMotionThreshold(0);
    } else {
        // Both flags may be left over from a time as a kinematic body, and either would keep
        // Bullet from moving it.
        body.setCollisionFlags(
            body.getCollisionFlags() &
            ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT));
        UpdateInertia(b);
    }
    body.setGravity(btVector3(0, rb._useGravity ? PhysicsWorld::kGravity : 0.f, 0));
    // The conversion depends on the step length, so the result fits steps of _lastDt.
    body.setDamping(BulletDamping(rb._drag, _lastDt), BulletDamping(rb._angularDrag, _lastDt));
    // Sleep below roughly the speeds a player would still see as motion.
    body.setSleepingThresholds(0.1f, 0.2f);
}

// ---------------------------------------------------------------------------------------------
// Rigidbody state

Vector3 PhysicsState::Velocity(const Rigidbody& rb) const {
    // Before the first build, and between Rebuild and Flush, the component's field holds the
    // velocity.
    const BodyRecord* b = BodyOf(rb);
    if (!b || !b->inWorld || !b->rigid) return rb._velocity;
    return FromBt(b->rigid->getLinearVelocity());
}

Vector3 PhysicsState::AngularVelocity(const Rigidbody& rb) const {
    const BodyRecord* b = BodyOf(rb);
    if (!b || !b->inWorld || !b->rigid) return rb._angularVelocity;
    return FromBt(b->rigid->getAngularVelocity());
}

void PhysicsState::SetVelocity(Rigidbody& rb, Vector3 v) {
    BodyRecord* b = BodyOf(rb);
    // Kept in the component until BuildRigid hands it to Bullet.
    if (!b || !b->inWorld || !b->rigid) {
        rb._velocity = v;
        return;
    }
    // A kinematic body's velocity follows from how its transform moves, so a value set here is
    // dropped.
    if (b->kind != BodyKind::Dynamic) return;
    b->rigid->setLinearVelocity(ToBt(v));
    b->rigid->activate();
}

void PhysicsState::SetAngularVelocity(Rigidbody& rb, Vector3 w) {
    BodyRecord* b = BodyOf(rb);
    if (!b || !b->inWorld || !b->rigid) {
        rb._angularVelocity = w;
        return;
    }
    if (b->kind != BodyKind::Dynamic) return;
    // Setting a velocity does not wake a sleeping body, so the activation below is needed for it
    // to turn.
    b->rigid->setAngularVelocity(ToBt(w));
    b->rigid->activate();
}

// Switches the kind and stops the body. If it is waiting to be built, the new kind and the cleared
// velocities are enough, as the build reads both.
void PhysicsState::KinematicChanged(Rigidbody& rb) {
    BodyRecord* b = BodyOf(rb);
    if (!b) return;
    b->kind = rb._kinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
    rb._velocity = rb._angularVelocity = Vector3::Zero();
    if (!b->rigid || !b->inWorld) return;
    // In place: Bullet keeps the pair list, and the per-step pair rule follows the new kind.
    btRigidBody& body = *b->rigid;
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    // Without this, Bullet would take the gap between the two poses for motion in the first step
    // as a kinematic body.
    body.setInterpolationWorldTransform(body.getWorldTransform());
    body.setInterpolationLinearVelocity(btVector3(0, 0, 0));
    body.setInterpolationAngularVelocity(btVector3(0, 0, 0));
    ApplyMotionSettings(*b);
    if (b->kind == BodyKind::Dynamic)
        body.activate(true);
    else
        KeepAwake(*b);
}

void PhysicsState::MassChanged(Rigidbody& rb) {
    BodyRecord* b = BodyOf(rb);
    // A kinematic body keeps zero mass in Bullet; the new value is read from the component when it
    // turns dynamic.
    if (b && b->rigid && b->inWorld && b->kind == BodyKind::Dynamic) ApplyMotionSettings(*b);
}

void PhysicsState::DampingChanged(Rigidbody& rb) {
    // Damping is set in ApplyMotionSettings too, so the path for a mass change covers it.
    MassChanged(rb);
}

void PhysicsState::GravityChanged(Rigidbody& rb) {
    BodyRecord* b = BodyOf(rb);
    if (!b || !b->rigid || !b->inWorld) return;
    b->rigid->setGravity(btVector3(0, rb._useGravity ? PhysicsWorld::kGravity : 0.f, 0));
    // A sleeping body would stay where it is, hanging or resting, although its gravity has
    // changed.
    b->rigid->activate();
}

// False for a body that is not in the world, including one that waits for its rebuild.
bool PhysicsState::IsSleeping(const Rigidbody& rb) const {
    const BodyRecord* b = BodyOf(rb);
    return b && b->rigid && b->inWorld && !b->rigid->isActive();
}

void PhysicsState::WakeUp(Rigidbody& rb) {
    BodyRecord* b = BodyOf(rb);
    // Bullet also restarts the body's rest timer here, so it does not fall asleep again at once.
    if (b && b->rigid && b->inWorld && b->kind == BodyKind::Dynamic) b->rigid->activate(true);
}

}  // namespace engine::detail
