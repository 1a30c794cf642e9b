/*
 * Answers overlap and sphere-cast queries with a linear pass over _liveColliders. Volumes come
 * from the colliders' current transforms rather than from the Bullet objects, so a move made since
 * the last step already counts. Bounding boxes reject distant colliders before the exact test. A
 * cast hands what remains to Bullet through scratch shapes held in PhysicsState and rewritten per
 * candidate, so two casts must not run at once on one state.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/Geometry.h"
#include "engine/physics/detail/PhysicsState.h"

namespace engine::detail {

namespace {

// box tells which of obb and sphere holds the volume; the other is left unfilled. bounds is set in
// both cases.
struct WorldVolume {
    bool box;
    Obb obb;
    Sphere sphere;
    Aabb bounds;
};

// The collider where its transform is now, which is also where the body is after a step.
WorldVolume VolumeOf(const Collider& c) {
    WorldVolume v;
    const Transform& t = c.transform();
    const Vector3 scale = t.lossyScale();
    const Vector3 absScale{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    v.box = c.shape() == ColliderShape::Box;
    if (v.box) {
        // Absolute scale keeps a mirrored transform from flipping the extents: size (2, 1, 4)
        // under scale (-1, 2, 1) gives half extents (1, 1, 2).
        const Vector3 half =
            Vector3::Scale(static_cast<const BoxCollider&>(c).size(), absScale) * 0.5f;
        v.obb = MakeObb(c.WorldCenter(), t.rotation(), half);
        v.bounds = BoundsOf(v.obb);
    } else {
        // A sphere stays a sphere under uneven scale and takes the largest axis: radius 0.5 under
        // (1, 3, 2) becomes 1.5.
        const float r = std::fabs(static_cast<const SphereCollider&>(c).radius()) *
                        std::max({absScale.x, absScale.y, absScale.z});
        v.sphere = {c.WorldCenter(), r};
        v.bounds = BoundsOf(v.sphere);
    }
    return v;
}

bool Seen(const Collider& c, QueryTriggers triggers) {
    return triggers == QueryTriggers::Collide || !c.isTrigger();
}

}  // namespace

// Fills out from the front in _liveColliders order, not by distance, and returns how many were
// written. A full span ends the search, so a count equal to its size may mean that more colliders
// overlap.
int PhysicsState::OverlapSphere(Vector3 center, float radius, std::span<Collider*> out,
                                QueryTriggers triggers) {
    const Sphere query{center, std::fabs(radius)};
    const Aabb bounds = BoundsOf(query);
    int count = 0;
    for (int slot : _liveColliders) {
        if (count == static_cast<int>(out.size())) break;
        Collider& c = *_colliders[static_cast<std::size_t>(slot)].collider;
        if (!Seen(c, triggers)) continue;
        const WorldVolume v = VolumeOf(c);
        if (!Overlaps(bounds, v.bounds)) continue;
        if (v.box ? Overlaps(v.obb, query) : Overlaps(v.sphere, query))
            out[static_cast<std::size_t>(count++)] = &c;
    }
    return count;
}

int PhysicsState::OverlapBox(Vector3 center, Vector3 half, Quaternion rotation,
                             std::span<Collider*> out, QueryTriggers triggers) {
    const Obb query = MakeObb(center, rotation.Normalized(), half);
    const Aabb bounds = BoundsOf(query);
    int count = 0;
    for (int slot : _liveColliders) {
        if (count == static_cast<int>(out.size())) break;
        Collider& c = *_colliders[static_cast<std::size_t>(slot)].collider;
        if (!Seen(c, triggers)) continue;
        const WorldVolume v = VolumeOf(c);
        if (!Overlaps(bounds, v.bounds)) continue;
        if (v.box ? Overlaps(query, v.obb) : Overlaps(query, v.sphere))
            out[static_cast<std::size_t>(count++)] = &c;
    }
    return count;
}

bool PhysicsState::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                              float maxDistance, QueryTriggers triggers) {
    const Vector3 dir = direction.Normalized();
    radius = std::fabs(radius);
    // The negated comparison also refuses a NaN distance; an infinite one would leave end without
    // a finite position.
    if (dir == Vector3::Zero() || !(maxDistance > 0) || !std::isfinite(maxDistance) || radius <= 0)
        return false;
    const Vector3 end = origin + dir * maxDistance;
    const Sphere start{origin, radius};
    // Box around the sphere at both ends of its path: moving in x from 0 to 10 with radius 0.5
    // covers -0.5 to 10.5.
    const Aabb sweep{{std::min(origin.x, end.x) - radius, std::min(origin.y, end.y) - radius,
                      std::min(origin.z, end.z) - radius},
                     {std::max(origin.x, end.x) + radius, std::max(origin.y, end.y) + radius,
                      std::max(origin.z, end.z) + radius}};
    _castSphere.setUnscaledRadius(radius);
    const btTransform from = ToBt(origin, Quaternion::Identity());
    const btTransform to = ToBt(end, Quaternion::Identity());

    // Hit fractions run from 0 to 1, so 2 loses to the first hit found.
    float best = 2;
    Collider* bestCollider = nullptr;
    btVector3 bestPoint, bestNormal;
    for (int slot : _liveColliders) {
        Collider& c = *_colliders[static_cast<std::size_t>(slot)].collider;
        if (!Seen(c, triggers)) continue;
        const WorldVolume v = VolumeOf(c);
        if (!Overlaps(sweep, v.bounds)) continue;
        // A cast ignores what its sphere starts inside: it reports what it runs into, not
        // what it already touches.
        if (v.box ? Overlaps(v.obb, start) : Overlaps(v.sphere, start)) continue;
        btConvexShape* target;
        btTransform pose;
        if (v.box) {
            // A thin margin: the rounding of Bullet's margin would shift hits near edges.
            const Vector3 h = v.obb.half;
            const float margin = std::min(0.001f, 0.1f * std::min({h.x, h.y, h.z}));
            // setMargin also recomputes the box's dimensions from the old margin, so the explicit
            // dimensions must follow it. They exclude the margin, hence the subtraction.
            _scratchBox.setMargin(margin);
            _scratchBox.setImplicitShapeDimensions(ToBt(h) - btVector3(margin, margin, margin));
            target = &_scratchBox;
            pose = ToBt(v.obb.center, c.transform().rotation());
        } else {
            _scratchSphere.setUnscaledRadius(v.sphere.radius);
            target = &_scratchSphere;
            pose = ToBt(v.sphere.center, Quaternion::Identity());
        }
        _scratchObject.setCollisionShape(target);
        _scratchObject.setWorldTransform(pose);
        // A new callback starts again at fraction 1, so the nearest hit across colliders is
        // tracked in best; on a tie the earlier collider stays.
        btCollisionWorld::ClosestConvexResultCallback result(from.getOrigin(), to.getOrigin());
        btCollisionWorld::objectQuerySingle(&_castSphere, from, to, &_scratchObject, target, pose,
                                            result, 0);
        if (!result.hasHit() || result.m_closestHitFraction >= best) continue;
        best = result.m_closestHitFraction;
        bestCollider = &c;
        bestPoint = result.m_hitPointWorld;
        bestNormal = result.m_hitNormalWorld;
    }
    // A miss leaves hit untouched.
    if (!bestCollider) return false;
    Vector3 normal = FromBt(bestNormal).Normalized();
    if (Vector3::Dot(normal, dir) > 0) normal = -normal;
    hit.point = FromBt(bestPoint);
    hit.normal = normal;
    // How far the sphere's centre travelled, not the distance to hit.point: fraction 0.25 of 8
    // gives 2.
    hit.distance = best * maxDistance;
    hit.collider = bestCollider;
    return true;
}

}  // namespace engine::detail
