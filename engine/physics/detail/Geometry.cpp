/*
 * Builds oriented boxes and answers whether boxes and spheres overlap. The box pair is decided by
 * looking for an axis that separates the two; the sphere tests compare squared distances and need
 * no square root. BoundsOf gives axis-aligned bounds that enclose a shape. All functions are pure
 * and share no state.
 */
#include "engine/physics/detail/Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

Obb MakeObb(Vector3 center, Quaternion rotation, Vector3 half) {
    Obb o;
    o.center = center;
    o.axis[0] = rotation * Vector3::Right();
    o.axis[1] = rotation * Vector3::Up();
    o.axis[2] = rotation * Vector3::Forward();
    // A negative extent, as a mirrored scale would give, must not turn the box inside out.
    o.half = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
    return o;
}

// Each world axis sums how far the three box axes reach along it: half extents 2, 1, 1 turned 45
// degrees about z reach 0.707 * 2 + 0.707 * 1 = 2.12 along x.
Aabb BoundsOf(const Obb& b) {
    Vector3 r;
    for (int i = 0; i < 3; ++i)
        r[i] = std::fabs(b.axis[0][i]) * b.half.x + std::fabs(b.axis[1][i]) * b.half.y +
               std::fabs(b.axis[2][i]) * b.half.z;
    return {b.center - r, b.center + r};
}

Aabb BoundsOf(const Sphere& s) {
    const Vector3 r{s.radius, s.radius, s.radius};
    return {s.center - r, s.center + r};
}

bool Overlaps(const Aabb& a, const Aabb& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z;
}

bool Overlaps(const Obb& a, const Obb& b) {
    // Separating axes: the 3 + 3 face normals and the 9 edge cross products.
    constexpr float kEpsilon = 1e-6f;  // keeps near-parallel edge axes from false separations
    float R[3][3], AbsR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // R holds b's axes in a's frame, so the tests below need no further vector products.
            R[i][j] = Vector3::Dot(a.axis[i], b.axis[j]);
            AbsR[i][j] = std::fabs(R[i][j]) + kEpsilon;
        }
    const Vector3 d = b.center - a.center;
    const float t[3] = {Vector3::Dot(d, a.axis[0]), Vector3::Dot(d, a.axis[1]),
                        Vector3::Dot(d, a.axis[2])};
    const float ea[3] = {a.half.x, a.half.y, a.half.z};
    const float eb[3] = {b.half.x, b.half.y, b.half.z};
    for (int i = 0; i < 3; ++i) {
        const float rb = eb[0] * AbsR[i][0] + eb[1] * AbsR[i][1] + eb[2] * AbsR[i][2];
        if (std::fabs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * AbsR[0][j] + ea[1] * AbsR[1][j] + ea[2] * AbsR[2][j];
        const float dist = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
        if (std::fabs(dist) > ra + eb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The axis is a's edge i crossed with b's edge j. It is perpendicular to both, so
            // those two extents drop out of the radii.
            const float ra = ea[i1] * AbsR[i2][j] + ea[i2] * AbsR[i1][j];
            const float rb = eb[j1] * AbsR[i][j2] + eb[j2] * AbsR[i][j1];
            const float dist = t[i2] * R[i1][j] - t[i1] * R[i2][j];
            if (std::fabs(dist) > ra + rb) return false;
        }
    }
    return true;
}

// Clamping the centre's box coordinates gives the nearest point of the box. A centre inside the
// box is its own nearest point, so the distance is zero and the result true.
bool Overlaps(const Obb& box, const Sphere& s) {
    const Vector3 d = s.center - box.center;
    Vector3 closest = box.center;
    const float e[3] = {box.half.x, box.half.y, box.half.z};
    for (int i = 0; i < 3; ++i)
        closest += box.axis[i] * std::clamp(Vector3::Dot(d, box.axis[i]), -e[i], e[i]);
    return (s.center - closest).SqrMagnitude() <= s.radius * s.radius;
}

bool Overlaps(const Sphere& a, const Sphere& b) {
    const float r = a.radius + b.radius;
    return (a.center - b.center).SqrMagnitude() <= r * r;
}

}  // namespace engine::detail
