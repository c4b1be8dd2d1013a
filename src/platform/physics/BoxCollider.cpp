/*
 * Intersects a local-space ray with an axis-aligned box by clipping it against three pairs of
 * parallel planes. Each axis narrows the interval [enter, exit] of ray distances, and the ray hits
 * if that interval is not empty and starts in front of the origin. The axis that last raised enter
 * names the face that was hit.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/scene/FieldVisitor.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

float Axis(Vector3 v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

Vector3 AxisVector(int axis, float sign) {
    return {axis == 0 ? sign : 0.0f, axis == 1 ? sign : 0.0f, axis == 2 ? sign : 0.0f};
}

} // namespace

void BoxCollider::Fields(FieldVisitor& visitor) {
    Collider::Fields(visitor);
    visitor.Field("center", center);
    visitor.Field("size", size);
}

// Slab test; the face the ray enters through gives the normal.
bool BoxCollider::RaycastLocal(Vector3 origin, Vector3 direction, float maxDistance,
                               LocalHit& hit) {
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    // Stays -1 when direction is zero on all three axes, which counts as a miss below.
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = Axis(origin, axis);
        const float d = Axis(direction, axis);
        const float half = std::fabs(Axis(size, axis)) * 0.5f;
        const float lo = Axis(center, axis) - half;
        const float hi = Axis(center, axis) + half;
        // A ray parallel to this pair of planes either misses outright or is not limited by them;
        // dividing by zero could give NaN.
        if (d == 0.0f) {
            if (o < lo || o > hi) {
                return false;
            }
            continue;
        }
        float t0 = (lo - o) / d;
        float t1 = (hi - o) / d;
        // A negative direction component meets the hi plane first.
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        if (t0 > enter) {
            enter = t0;
            enterAxis = axis;
        }
        exit = std::min(exit, t1);
    }
    // enter < 0: the origin is inside (or the box lies behind), which the runtime does not count.
    if (enterAxis < 0 || enter > exit || enter < 0.0f || enter > maxDistance) {
        return false;
    }
    hit.distance = enter;
    // The normal opposes the ray on the entry axis. For a unit box at the origin and a ray from
    // (0, 0, -2) along +z, enter is 1.5 and the normal (0, 0, -1).
    hit.normal = AxisVector(enterAxis, Axis(direction, enterAxis) > 0.0f ? -1.0f : 1.0f);
    return true;
}
