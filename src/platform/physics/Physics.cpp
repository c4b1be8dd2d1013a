/*
 * Answers ray queries by walking every registered collider in turn, dropping those that fail one
 * shared eligibility test and letting the others intersect the ray themselves. The single-hit
 * overloads all end in one loop that narrows its range as it goes, while RaycastAll keeps the full
 * range and sorts what it collects.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/LayerMask.h"

#include <algorithm>

namespace {

bool TakesPart(const Collider& c, int layerMask) {
    const GameObject& go = c.gameObject();
    return c.enabled() && LayerMask(layerMask).Contains(go.layer()) && go.scene() != nullptr &&
           go.activeInHierarchy();
}

} // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    if (ray.direction == Vector3::zero()) {
        return false;
    }
    bool found = false;
    // Colliders write here first, so the caller's hit stays untouched unless a hit is accepted.
    RaycastHit candidate;
    for (Collider* c : Collider::all()) {
        // Each accepted hit shortens the search for the rest.
        if (TakesPart(*c, layerMask) && c->Raycast(ray, candidate, maxDistance) &&
            (!found || candidate.distance < hit.distance)) {
            hit = candidate;
            // After a hit at 5, a collider 8 away is asked only for hits within 5.
            maxDistance = candidate.distance;
            found = true;
        }
    }
    return found;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    RaycastHit ignored;
    return Raycast(ray, ignored, maxDistance, layerMask);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    if (ray.direction == Vector3::zero()) {
        return hits;
    }
    for (Collider* c : Collider::all()) {
        RaycastHit hit;
        if (TakesPart(*c, layerMask) && c->Raycast(ray, hit, maxDistance)) {
            hits.push_back(hit);
        }
    }
    // Being stable, the sort leaves equally distant hits in Collider::all() order.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
    return hits;
}
