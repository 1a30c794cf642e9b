/*
 * Turns the contacts Bullet holds after a step into enter, stay and exit messages for components.
 * GatherContacts copies the manifolds into point and pair records and sorts the pairs by key;
 * CompareContacts merges that order with the pairs of the previous step and queues events;
 * Dispatch sends them and then stores the current pairs as the previous ones. The three must run
 * in that order: events hold indexes into the pair lists, and the merge relies on both sides being
 * sorted. Solid pairs raise an enter event alone, trigger pairs all three.
 */
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsState.h"

namespace engine::detail {

namespace {

// Surfaces closer than this count as touching, so bodies resting on each other keep their
// contact.
constexpr float kContactOffset = 0.01f;

// The first serial fills the high half, so keys sort by it and then by the second: 3 and 7 give 3
// * 2^32 + 7. The caller must pass the lower serial first, or one pair could have two keys.
uint64_t PairKey(uint32_t a, uint32_t b) {
    return (static_cast<uint64_t>(a) << 32) | b;
}

template <class F>
void ForEachComponent(GameObject& go, F&& f) {
    // A handler may add components; only those present when the message left get it.
    const std::size_t n = go.components().size();
    // The live size is tested as well because a handler may shrink the list, which would leave n
    // past its end.
    for (std::size_t i = 0; i < n && i < go.components().size(); ++i)
        f(*go.components()[i]);
}

// Messages go to the collider's object and, when the collider is a child part of a
// rigidbody, to the rigidbody's object too.
template <class F>
void SendTo(Collider& c, Rigidbody* rb, F&& f) {
    GameObject& go = c.gameObject();
    ForEachComponent(go, f);
    // An object that holds both the collider and the rigidbody must get the message once, hence
    // the address test.
    if (rb && &rb->gameObject() != &go) ForEachComponent(rb->gameObject(), f);
}

}  // namespace

// Bullet's child index matches the position in b.colliders because BuildRigid adds the compound's
// children in that order. Without a compound the index means nothing here and the first collider
// is the answer; a body with no colliders gives -1.
int PhysicsState::ColliderOf(const BodyRecord& b, int childIndex) const {
    if (b.colliders.empty()) return -1;
    if (b.compound && childIndex >= 0 && childIndex < static_cast<int>(b.colliders.size()))
        return b.colliders[static_cast<std::size_t>(childIndex)];
    return b.colliders.front();
}

void PhysicsState::GatherContacts() {
    _points.clear();
    _pairs.clear();
    _order.clear();
    // A trigger below a rigidbody has a body record of its own, so its rigidbody and velocity are
    // read from the owner's record. Other bodies have no owner and answer for themselves.
    auto ownerOf = [&](const BodyRecord& b) -> const BodyRecord& {
        return b.owner >= 0 ? _bodies[static_cast<std::size_t>(b.owner)] : b;
    };
    const int manifolds = _dispatcher->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* pm = _dispatcher->getManifoldByIndexInternal(m);
        // The local array below has four entries, so the count is capped to fit it.
        const int n = std::min(pm->getNumContacts(), 4);
        if (n == 0) continue;
        const int ia = pm->getBody0()->getUserIndex();
        const int ib = pm->getBody1()->getUserIndex();
        // Bullet can still hold a manifold for a pair that the rules no longer admit, such as two
        // bodies that have both become kinematic, so both rules are asked again.
        if (ia < 0 || ib < 0 || !PairLive(ia, ib) || !MayPair(ia, ib)) continue;
        const BodyRecord& b0 = _bodies[static_cast<std::size_t>(ia)];
        const BodyRecord& b1 = _bodies[static_cast<std::size_t>(ib)];
        // A manifold holds up to four points; with compounds they may belong to several
        // collider pairs. Each pair gets its points in a row.
        struct Local {
            int c0, c1;
            const btManifoldPoint* p;
        } local[4];
        int count = 0;
        for (int i = 0; i < n; ++i) {
            const btManifoldPoint& p = pm->getContactPoint(i);
            // The distance is negative when the surfaces overlap, so penetrating points pass:
            // -0.002 and 0.004 are kept, 0.012 is dropped.
            if (p.getDistance() >= kContactOffset) continue;
            const int c0 = ColliderOf(b0, p.m_index0);
            const int c1 = ColliderOf(b1, p.m_index1);
            if (c0 >= 0 && c1 >= 0) local[count++] = {c0, c1, &p};
        }
        bool used[4] = {};
        for (int i = 0; i < count; ++i) {
            if (used[i]) continue;
            const int c0 = local[i].c0, c1 = local[i].c1;
            const ColliderRecord& r0 = _colliders[static_cast<std::size_t>(c0)];
            const ColliderRecord& r1 = _colliders[static_cast<std::size_t>(c1)];
            // Bullet may list the two bodies in either order. Putting the lower serial first gives
            // the pair the same key in each step, which the comparison with the previous step
            // depends on.
            const bool swap = r1.serial < r0.serial;
            const ColliderRecord& ca = swap ? r1 : r0;
            const ColliderRecord& cb = swap ? r0 : r1;
            const BodyRecord& ba = swap ? b1 : b0;
            const BodyRecord& bb = swap ? b0 : b1;
            PairRecord pr;
            pr.key = PairKey(ca.serial, cb.serial);
            pr.sensor = b0.kind == BodyKind::Sensor || b1.kind == BodyKind::Sensor;
            pr.slotA = swap ? c1 : c0;
            pr.slotB = swap ? c0 : c1;
            pr.serialA = ca.serial;
            pr.serialB = cb.serial;
            pr.a = ca.collider;
            pr.b = cb.collider;
            pr.rigidbodyA = ownerOf(ba).rigidbody;
            pr.rigidbodyB = ownerOf(bb).rigidbody;
            pr.velocityA = ownerOf(ba).preVelocity;
            pr.velocityB = ownerOf(bb).preVelocity;
            // Points are named by index and count, as _points may move in memory while it grows.
            pr.firstPoint = static_cast<int>(_points.size());
            // Bullet's normal points from body 1 to body 0; ours from b to a.
            const float sign = swap ? -1.f : 1.f;
            // Collects the later points of the same collider pair. With points of pairs X, Y, X
            // the first pass takes entries 0 and 2 and marks them used, and the second takes entry
            // 1.
            for (int j = i; j < count; ++j) {
                if (used[j] || local[j].c0 != c0 || local[j].c1 != c1) continue;
                used[j] = true;
                const btManifoldPoint& p = *local[j].p;
                const Vector3 normal = FromBt(p.m_normalWorldOnB) * sign;
                // The stored position lies halfway between the two surfaces, and the impulse is
                // the one that acts on a, along the normal.
                _points.push_back(
                    {FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f), normal,
                     normal * p.getAppliedImpulse(), p.getDistance()});
            }
            pr.pointCount = static_cast<int>(_points.size()) - pr.firstPoint;
            _order.emplace_back(pr.key, static_cast<int>(_pairs.size()));
            _pairs.push_back(pr);
        }
    }
    // Sorts small key and index entries instead of the pair records; the indexes into _pairs stay
    // valid.
    std::sort(_order.begin(), _order.end());
}

// Walks two key-sorted lists in step. With keys 5 and 9 now and 5 and 7 before, 5 is a stay, 7 an
// exit and 9 an enter. An ended or continuing solid pair moves the walk on without an event.
void PhysicsState::CompareContacts() {
    _events.clear();
    // A slot can be reused by another collider, so the serial has to match too.
    auto stillRegistered = [&](int slot, uint32_t serial) {
        const ColliderRecord& c = _colliders[static_cast<std::size_t>(slot)];
        return c.collider && c.serial == serial;
    };
    std::size_t i = 0, j = 0;
    while (i < _order.size() || j < _previousPairs.size()) {
        const bool haveNow = i < _order.size();
        const bool haveBefore = j < _previousPairs.size();
        // The zero stands in when the current list is used up; the branches below test haveNow
        // before they rely on the key.
        const uint64_t keyNow = haveNow ? _order[i].first : 0;
        const int now = haveNow ? _order[i].second : -1;
        if (haveNow && (!haveBefore || keyNow < _previousPairs[j].key)) {
            _events.push_back({_pairs[static_cast<std::size_t>(now)].sensor
                                   ? EventKind::TriggerEnter
                                   : EventKind::CollisionEnter,
                               false, now});
            ++i;
        } else if (haveBefore && (!haveNow || _previousPairs[j].key < keyNow)) {
            const PairRecord& p = _previousPairs[j];
            // A collider that left the world says nothing; one that moved away says exit.
            if (p.sensor && stillRegistered(p.slotA, p.serialA) &&
                stillRegistered(p.slotB, p.serialB))
                _events.push_back({EventKind::TriggerExit, true, static_cast<int>(j)});
            ++j;
        } else {
            if (_pairs[static_cast<std::size_t>(now)].sensor)
                _events.push_back({EventKind::TriggerStay, false, now});
            ++i;
            ++j;
        }
    }
}

void PhysicsState::Dispatch() {
    // Messages of this step reach both sides even if an earlier handler deactivated one; only
    // destroyed objects are skipped. The pair lists are not touched by handlers.
    for (const PhysicsEvent& e : _events) {
        // Exit events index the previous list, the others the current one, which is why
        // _previousPairs is replaced after the loop and not before.
        const PairRecord& p = e.previous ? _previousPairs[static_cast<std::size_t>(e.pair)]
                                         : _pairs[static_cast<std::size_t>(e.pair)];
        Collider* a = p.a.Get();
        Collider* b = p.b.Get();
        if (!a || !b) continue;
        Rigidbody* ra = p.rigidbodyA.Get();
        Rigidbody* rb = p.rigidbodyB.Get();
        if (e.kind == EventKind::CollisionEnter) {
            for (int side = 0; side < 2; ++side) {
                Collider& self = side == 0 ? *a : *b;
                Collider& other = side == 0 ? *b : *a;
                Rigidbody* selfRb = side == 0 ? ra : rb;
                // Fetched again for each side, because the handlers run for side 0 may have
                // destroyed either collider.
                Collider* thisC = side == 0 ? p.a.Get() : p.b.Get();
                Collider* otherC = side == 0 ? p.b.Get() : p.a.Get();
                if (!thisC || !otherC) break;  // destroyed by the first side's handlers
                Collision col;
                col.collider = &other;
                col.rigidbody = side == 0 ? rb : ra;
                col.gameObject = &other.gameObject();
                col.transform = &other.transform();
                const float sign = side == 0 ? 1.f : -1.f;
                // The other side's velocity as seen from this one: with A at 1 and B at -2 along
                // x, A is told -3 and B is told 3.
                col.relativeVelocity =
                    side == 0 ? p.velocityB - p.velocityA : p.velocityA - p.velocityB;
                for (int k = 0; k < p.pointCount; ++k) {
                    const PointRecord& pt = _points[static_cast<std::size_t>(p.firstPoint + k)];
                    col.impulse += pt.impulse * sign;
                    // Goes on instead of leaving the loop, so the impulse still sums the points
                    // that no longer fit in the contact array.
                    if (col.contactCount == Collision::kMaxContacts) continue;
                    ContactPoint& cp = col.contacts[static_cast<std::size_t>(col.contactCount++)];
                    cp.point = pt.point;
                    cp.normal = pt.normal * sign;
                    cp.separation = pt.separation;
                    cp.thisCollider = &self;
                    cp.otherCollider = &other;
                }
                SendTo(self, selfRb, [&](Component& comp) { comp.OnCollisionEnter(col); });
            }
            continue;
        }
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? p.a.Get() : p.b.Get();
            Collider* other = side == 0 ? p.b.Get() : p.a.Get();
            if (!self || !other) break;
            Rigidbody* selfRb = side == 0 ? ra : rb;
            switch (e.kind) {
                case EventKind::TriggerEnter:
                    SendTo(*self, selfRb, [&](Component& comp) { comp.OnTriggerEnter(*other); });
                    break;
                case EventKind::TriggerStay:
                    SendTo(*self, selfRb, [&](Component& comp) { comp.OnTriggerStay(*other); });
                    break;
                case EventKind::TriggerExit:
                    SendTo(*self, selfRb, [&](Component& comp) { comp.OnTriggerExit(*other); });
                    break;
                default:
                    break;
            }
        }
    }
    // Copied in key order, not in the order of _pairs, since the next CompareContacts needs this
    // list sorted.
    _previousPairs.clear();
    for (const auto& [key, index] : _order)
        _previousPairs.push_back(_pairs[static_cast<std::size_t>(index)]);
}

}  // namespace engine::detail
