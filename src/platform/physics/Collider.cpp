/*
 * Keeps the list of woken colliders and carries world rays through each shape's local test. Awake
 * adds a collider to the list and the destructor removes it. Raycast takes the ray into local
 * space, lets the subclass answer through RaycastLocal, and converts the result back to world
 * space.
 */
#include "platform/physics/Collider.h"

#include "platform/math/Matrix4x4.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <algorithm>

namespace {

// Never freed, so colliders destroyed during static teardown still find it.
std::vector<Collider*>& Registry() {
    static auto* colliders = new std::vector<Collider*>();
    return *colliders;
}

// Normals go to world space by the inverse transpose of the local-to-world matrix, i.e. by the
// transpose of world-to-local.
Vector3 NormalToWorld(const Matrix4x4& worldToLocal, Vector3 n) {
    const Matrix4x4& w = worldToLocal;
    // Only the 3x3 part is used, since a translation must not affect a normal.
    return Vector3(w(0, 0) * n.x + w(1, 0) * n.y + w(2, 0) * n.z,
                   w(0, 1) * n.x + w(1, 1) * n.y + w(2, 1) * n.z,
                   w(0, 2) * n.x + w(1, 2) * n.y + w(2, 2) * n.z)
        .normalized();
}

} // namespace

void Collider::Awake() {
    Registry().push_back(this);
}

Collider::~Collider() {
    auto& colliders = Registry();
    // Keeps the order of the others, and does nothing for a collider that never woke.
    colliders.erase(std::remove(colliders.begin(), colliders.end(), this), colliders.end());
}

const std::vector<Collider*>& Collider::all() {
    return Registry();
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
    // Written as a negated >= so that a NaN distance is rejected along with negative ones.
    if (!enabled_ || !gameObject().activeInHierarchy() || !(maxDistance >= 0.0f)) {
        return false;
    }
    const Matrix4x4 worldToLocal = transform().worldToLocalMatrix();
    const Vector3 origin = worldToLocal.MultiplyPoint3x4(ray.origin);
    // Deliberately left unnormalised so distances carry over. At scale 2 a unit direction becomes
    // 0.5 long and a gap of 4 becomes 2, and 2 / 0.5 is 4 again.
    const Vector3 direction = worldToLocal.MultiplyVector(ray.direction);
    LocalHit local;
    if (!RaycastLocal(origin, direction, maxDistance, local)) {
        return false;
    }
    Vector3 normal = NormalToWorld(worldToLocal, local.normal);
    // Shapes may report either facing, so the normal is turned against the ray here.
    if (Vector3::Dot(normal, ray.direction) > 0.0f) {
        normal = -normal;
    }
    // hit is written only from here on; a miss leaves the caller's value untouched.
    hit.collider = this;
    hit.point = ray.GetPoint(local.distance);
    hit.normal = normal;
    hit.distance = local.distance;
    hit.textureCoord = local.textureCoord;
    hit.triangleIndex = local.triangleIndex;
    hit.barycentricCoordinate = local.barycentric;
    return true;
}

void Collider::Fields(FieldVisitor& visitor) {
    visitor.Field("enabled", enabled_);
}
