#pragma once

#include "platform/math/Mathf.h"
#include "platform/math/Ray.h"
#include "platform/physics/RaycastHit.h"

#include <vector>

// Ray casts against the colliders of the loaded scenes. A collider takes part when it is
// enabled, its object is active and in a scene, and its object's layer bit is in layerMask.
// Distances are world units from the ray's origin.
class Physics {
public:
    static constexpr int AllLayers = -1;
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    // Everything but the "Ignore Raycast" layer, the runtime's default.
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;

    // The nearest hit within maxDistance; among equally near hits the collider that woke first.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers);
    static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers);
    // direction need not be normalised; a zero direction hits nothing.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers);
    // The nearest hit on each collider the ray meets, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                              int layerMask = DefaultRaycastLayers);
};
