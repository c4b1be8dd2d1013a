#include "platform/math/Bounds.h"

#include <cmath>
#include <limits>
#include <utility>

namespace {

// Narrows [tNear, tFar] to where the ray lies between lo and hi on one axis; false on a miss.
bool ClipSlab(float origin, float dir, float lo, float hi, float& tNear, float& tFar) {
    if (std::fabs(dir) < 1e-12f) {
        // Parallel to the slab: inside it for every t, or never.
        return origin >= lo && origin <= hi;
    }
    float t0 = (lo - origin) / dir;
    float t1 = (hi - origin) / dir;
    if (t0 > t1) {
        std::swap(t0, t1);
    }
    tNear = std::fmax(tNear, t0);
    tFar = std::fmin(tFar, t1);
    return tNear <= tFar;
}

} // namespace

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    const bool hit = ClipSlab(ray.origin.x, ray.direction.x, lo.x, hi.x, tNear, tFar) &&
                     ClipSlab(ray.origin.y, ray.direction.y, lo.y, hi.y, tNear, tFar) &&
                     ClipSlab(ray.origin.z, ray.direction.z, lo.z, hi.z, tNear, tFar) &&
                     tFar >= 0.0f;
    distance = hit ? tNear : 0.0f;
    return hit;
}
