/*
 * Builds the matrices that carry points from object space through world and eye space to clip
 * space, and applies them to points. The builders start from the identity a Matrix4 holds by
 * default and write the entries that differ, by flat index or through at(). The product chains
 * them with the first step on the right, as in projection * view * model.
 */
#include "engine/render/detail/Matrix4.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine::detail {

Matrix4 Matrix4::TRS(Vector3 t, Quaternion r, Vector3 s) {
    // The columns of the upper 3 × 3 are the images of the unit axes: each is rotated first and
    // then stretched, so the scale acts along the object's own axes.
    const Vector3 x = r * Vector3{1, 0, 0} * s.x;
    const Vector3 y = r * Vector3{0, 1, 0} * s.y;
    const Vector3 z = r * Vector3{0, 0, 1} * s.z;
    Matrix4 out;
    out.m[0] = x.x;
    out.m[1] = x.y;
    out.m[2] = x.z;
    out.m[3] = 0;
    out.m[4] = y.x;
    out.m[5] = y.y;
    out.m[6] = y.z;
    out.m[7] = 0;
    out.m[8] = z.x;
    out.m[9] = z.y;
    out.m[10] = z.z;
    out.m[11] = 0;
    out.m[12] = t.x;
    out.m[13] = t.y;
    out.m[14] = t.z;
    out.m[15] = 1;
    return out;
}

// The rotation rows are orthonormal and the last column is minus the eye projected on each row, so
// the eye itself lands on the origin.
Matrix4 Matrix4::View(Vector3 eye, Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    // With up parallel to forward the cross product has no direction, so world z stands in for up.
    // Looking straight down, forward (0, -1, 0) then gives right (1, 0, 0).
    if (r.SqrMagnitude() < 1e-8f) r = Vector3::Cross(Vector3{0, 0, 1}, f).Normalized();
    const Vector3 u = Vector3::Cross(f, r);
    // Rows: right, up, -forward (GL's eye looks down -z).
    Matrix4 v;
    v.at(0, 0) = r.x;
    v.at(0, 1) = r.y;
    v.at(0, 2) = r.z;
    v.at(0, 3) = -Vector3::Dot(r, eye);
    v.at(1, 0) = u.x;
    v.at(1, 1) = u.y;
    v.at(1, 2) = u.z;
    v.at(1, 3) = -Vector3::Dot(u, eye);
    v.at(2, 0) = -f.x;
    v.at(2, 1) = -f.y;
    v.at(2, 2) = -f.z;
    v.at(2, 3) = Vector3::Dot(f, eye);
    v.at(3, 0) = 0;
    v.at(3, 1) = 0;
    v.at(3, 2) = 0;
    v.at(3, 3) = 1;
    return v;
}

// Maps eye z = -n to -1 and z = -f to +1 after the divide by w = -z. With n = 1 and f = 3, m[10]
// is -2 and m[14] is -3: z = -1 gives -1 / 1, z = -3 gives 3 / 3. n and f must differ and aspect
// must not be zero.
Matrix4 Matrix4::Perspective(float fovYDeg, float aspect, float n, float f) {
    const float t = 1.f / std::tan(fovYDeg * Mathf::Deg2Rad * 0.5f);
    Matrix4 p;
    p.m[0] = t / aspect;
    p.m[5] = t;
    p.m[10] = (f + n) / (n - f);
    p.m[11] = -1;
    p.m[14] = 2 * f * n / (n - f);
    p.m[15] = 0;
    return p;
}

// Scales and shifts each range onto -1 to 1: l = 0 and r = 10 give a factor of 0.2 and an offset
// of -1. The w row stays the identity's, so no divide is needed.
Matrix4 Matrix4::Orthographic(float l, float r, float b, float t, float n, float f) {
    Matrix4 o;
    o.m[0] = 2 / (r - l);
    o.m[5] = 2 / (t - b);
    o.m[10] = -2 / (f - n);
    o.m[12] = -(r + l) / (r - l);
    o.m[13] = -(t + b) / (t - b);
    o.m[14] = -(f + n) / (f - n);
    return o;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 out;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += at(r, k) * o.at(k, c);
            out.at(r, c) = s;
        }
    return out;
}

Vector3 Matrix4::MultiplyPoint3x4(Vector3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

Vector3 Matrix4::MultiplyPoint(Vector3 p) const {
    const Vector3 v = MultiplyPoint3x4(p);
    const float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
    // A point whose w is nearly zero has no finite projection; it comes back undivided rather than
    // as infinities.
    return std::fabs(w) > 1e-12f ? v / w : v;
}

}  // namespace engine::detail
