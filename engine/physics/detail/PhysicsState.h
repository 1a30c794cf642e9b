#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/BlockHeap.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace engine::detail {

// What a Bullet object stands for. Fixed colliders are Bullet kinematic objects so that a
// tweened board or floor carries what rests on it; the messages still treat them as fixed.
enum class BodyKind : uint8_t { Dynamic, Kinematic, Fixed, Sensor };

struct ColliderRecord {
    Collider* collider = nullptr;  // null: free slot
    uint32_t serial = 0;           // new for every registration; orders and keys contact pairs
    int body = -1;                 // body slot it belongs to; -1 until attached
    int child = 0;                 // index among its body's solid colliders
    int dense = -1;                // position in PhysicsState::_liveColliders
    std::unique_ptr<btConvexInternalShape> shape;
    Vector3 appliedExtent{-1, -1, -1};  // half extents (or radius in x) the shape has now
    uint32_t seenVersion = 0;
    bool dirty = true;
};

struct BodyRecord {
    bool used = false;
    BodyKind kind = BodyKind::Fixed;
    Rigidbody* rigidbody = nullptr;  // Dynamic and Kinematic bodies
    int owner = -1;                  // a sensor's rigidbody body slot, or -1
    Transform* frame = nullptr;      // the rigidbody's transform, or the collider's
    BlockVector<int> colliders;      // solid collider slots (one for Fixed and Sensor)
    BlockVector<int> sensors;        // sensor body slots of a rigidbody
    std::unique_ptr<btRigidBody> rigid;
    std::unique_ptr<btCollisionObject> sensor;
    std::unique_ptr<btCompoundShape> compound;
    bool inWorld = false;
    bool queued = false;  // waiting in _toBuild
    bool direct = false;  // a rigidbody using its one collider's shape without a compound
    uint32_t seenVersion = 0;
    // Steps a fixed or kinematic body stays awake after it moved. Awake, Bullet keeps waking
    // what touches it, so it sleeps again soon (after a step that zeroes its velocity).
    int awakeSteps = 0;
    Vector3 preVelocity;  // before the last step, for contact messages
    int dense = -1;

    btCollisionObject* object() const {
        return rigid ? static_cast<btCollisionObject*>(rigid.get()) : sensor.get();
    }
};

// One touching point of a collider pair, gathered after a step. Side a is the collider with
// the lower serial; the normal points from b towards a.
struct PointRecord {
    Vector3 point, normal, impulse;
    float separation;
};

struct PairRecord {
    uint64_t key;
    bool sensor;
    int slotA, slotB;
    uint32_t serialA, serialB;
    Handle<Collider> a, b;
    Handle<Rigidbody> rigidbodyA, rigidbodyB;
    Vector3 velocityA, velocityB;
    int firstPoint, pointCount;
};

enum class EventKind : uint8_t { CollisionEnter, TriggerEnter, TriggerStay, TriggerExit };

struct PhysicsEvent {
    EventKind kind;
    bool previous;  // the pair lives in the previous step's list
    int pair;
};

class PhysicsState {
public:
    PhysicsState();
    ~PhysicsState();
    PhysicsState(const PhysicsState&) = delete;
    PhysicsState& operator=(const PhysicsState&) = delete;

    // Registration, from the components' OnEnable and OnDisable. Bullet objects are built at
    // the next step; removals take effect at once.
    void AddRigidbody(Rigidbody& rb);
    void RemoveRigidbody(Rigidbody& rb);
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void ColliderChanged(Collider& c);

    // Rigidbody state.
    Vector3 Velocity(const Rigidbody& rb) const;
    Vector3 AngularVelocity(const Rigidbody& rb) const;
    void SetVelocity(Rigidbody& rb, Vector3 v);
    void SetAngularVelocity(Rigidbody& rb, Vector3 w);
    void KinematicChanged(Rigidbody& rb);
    void MassChanged(Rigidbody& rb);
    void DampingChanged(Rigidbody& rb);
    void GravityChanged(Rigidbody& rb);
    bool IsSleeping(const Rigidbody& rb) const;
    void WakeUp(Rigidbody& rb);

    void Step(float dt);

    int OverlapSphere(Vector3 center, float radius, std::span<Collider*> out,
                      QueryTriggers triggers);
    int OverlapBox(Vector3 center, Vector3 half, Quaternion rotation, std::span<Collider*> out,
                   QueryTriggers triggers);
    bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                    float maxDistance, QueryTriggers triggers);

    int BodyCount() const { return static_cast<int>(_liveBodies.size()); }

    // Pair rules: which pairs Bullet may ever consider, and which it handles this step.
    bool MayPair(int a, int b) const;
    bool PairLive(int a, int b) const;

private:
    // Bodies (PhysicsState.cpp)
    int NewBody(BodyKind kind);
    void FreeBody(int slot);
    void RemoveFromWorld(BodyRecord& b);
    void Rebuild(int slot);  // drops the Bullet object from the world until the next build
    void Detach(int colliderSlot);
    void AttachPending();
    void Build(int slot);
    void BuildRigid(int slot);
    void BuildSingle(int slot);
    void RehomeSubtree(Transform& t, const Rigidbody& rb);
    void ApplyMaterial(BodyRecord& b);
    void ApplyMotionSettings(BodyRecord& b);
    void Flush();

    // Sync (Sync.cpp)
    bool UpdateShape(ColliderRecord& c);
    void SyncBodies(float dt);
    void SyncRigid(BodyRecord& b, float dt);
    void SyncSingle(BodyRecord& b);
    void WriteBack();
    static void KeepAwake(BodyRecord& b);
    void UpdateInertia(BodyRecord& b);

    // Contacts (Contacts.cpp)
    void GatherContacts();
    void CompareContacts();
    void Dispatch();
    int ColliderOf(const BodyRecord& b, int childIndex) const;

    BodyRecord* BodyOf(const Rigidbody& rb);
    const BodyRecord* BodyOf(const Rigidbody& rb) const;

    std::unique_ptr<btDefaultCollisionConfiguration> _config;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btOverlapFilterCallback> _filter;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    btEmptyShape _emptyShape;
    // Scratch shapes and object for sphere casts.
    btSphereShape _castSphere{0.5f};
    btBoxShape _scratchBox{btVector3(0.5f, 0.5f, 0.5f)};
    btSphereShape _scratchSphere{0.5f};
    btCollisionObject _scratchObject;

    std::vector<ColliderRecord> _colliders;
    std::vector<int> _freeColliders;
    std::vector<int> _liveColliders;
    std::vector<BodyRecord> _bodies;
    std::vector<int> _freeBodies;
    std::vector<int> _liveBodies;
    std::vector<int> _unattached;  // collider slots waiting for a body
    std::vector<int> _toBuild;     // body slots waiting for their Bullet object
    uint32_t _nextSerial = 1;
    float _lastDt = 0.02f;

    std::vector<PointRecord> _points;
    std::vector<PairRecord> _pairs, _previousPairs;  // previous: sorted by key
    std::vector<std::pair<uint64_t, int>> _order;    // this step's pairs by key
    std::vector<PhysicsEvent> _events;
};

}  // namespace engine::detail
