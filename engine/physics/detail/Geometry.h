#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::detail {

// Exact overlap tests for the query volumes. Touching counts as overlapping.
struct Obb {
    Vector3 center;
    Vector3 axis[3];
    Vector3 half;
};
struct Sphere {
    Vector3 center;
    float radius;
};
struct Aabb {
    Vector3 min, max;
};

Obb MakeObb(Vector3 center, Quaternion rotation, Vector3 half);
Aabb BoundsOf(const Obb& box);
Aabb BoundsOf(const Sphere& s);
bool Overlaps(const Aabb& a, const Aabb& b);
bool Overlaps(const Obb& a, const Obb& b);
bool Overlaps(const Obb& box, const Sphere& s);
bool Overlaps(const Sphere& a, const Sphere& b);

}  // namespace engine::detail
