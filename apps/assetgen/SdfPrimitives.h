#pragma once

#include "platform/math/Vector3.h"

#include <algorithm>
#include <cmath>

// Distance functions of the organic models: tapered capsules and ellipsoids joined by smooth
// unions, which give the soft creases of skin between the parts.
namespace sdf {

inline float SmoothMin(float a, float b, float k) {
    const float h = std::max(k - std::fabs(a - b), 0.0f) / k;
    return std::min(a, b) - h * h * k * 0.25f;
}

inline float SmoothMax(float a, float b, float k) {
    return -SmoothMin(-a, -b, k);
}

// A capsule whose radius runs from r1 at a to r2 at b.
inline float RoundCone(Vector3 p, Vector3 a, Vector3 b, float r1, float r2) {
    const Vector3 ba = b - a;
    const float l2 = Vector3::Dot(ba, ba);
    const float rr = r1 - r2;
    const float a2 = l2 - rr * rr;
    const float il2 = 1.0f / l2;
    const Vector3 pa = p - a;
    const float y = Vector3::Dot(pa, ba);
    const float z = y - l2;
    const Vector3 xv = pa * l2 - ba * y;
    const float x2 = Vector3::Dot(xv, xv);
    const float y2 = y * y * l2;
    const float z2 = z * z * l2;
    const float k = (rr > 0 ? 1.0f : (rr < 0 ? -1.0f : 0.0f)) * rr * rr * x2;
    if ((z > 0 ? 1.0f : -1.0f) * a2 * z2 > k) {
        return std::sqrt(x2 + z2) * il2 - r2;
    }
    if ((y > 0 ? 1.0f : -1.0f) * a2 * y2 < k) {
        return std::sqrt(x2 + y2) * il2 - r1;
    }
    return (std::sqrt(x2 * a2 * il2) + y * rr) * il2 - r1;
}

// An approximate ellipsoid distance (exact on the axes), good enough near the surface.
inline float Ellipsoid(Vector3 p, Vector3 center, Vector3 radii) {
    const Vector3 q = p - center;
    const Vector3 s(q.x / radii.x, q.y / radii.y, q.z / radii.z);
    const Vector3 s2(q.x / (radii.x * radii.x), q.y / (radii.y * radii.y),
                     q.z / (radii.z * radii.z));
    const float k0 = s.magnitude();
    const float k1 = s2.magnitude();
    return k1 > 0 ? k0 * (k0 - 1.0f) / k1 : -std::min({radii.x, radii.y, radii.z});
}

// p squashed along z about z0: shapes evaluated there come out thinner front to back.
inline Vector3 SquashZ(Vector3 p, float z0, float factor) {
    return Vector3(p.x, p.y, z0 + (p.z - z0) * factor);
}

} // namespace sdf
