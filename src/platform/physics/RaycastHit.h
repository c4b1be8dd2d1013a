#pragma once

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/ObjectRef.h"

class Collider;
class GameObject;
class Transform;

// What a ray cast met. A default hit has no collider.
struct RaycastHit {
    ObjectRef<Collider> collider;
    // World space; the normal is the surface's (a mesh's face normal), facing the ray.
    Vector3 point;
    Vector3 normal;
    // World units from the ray's origin.
    float distance = 0.0f;
    // The mesh's uv at the point, from the triangle's corners by barycentric weights; (0, 0) for
    // other colliders and meshes without texture coordinates.
    Vector2 textureCoord;
    // The triangle (index into the mesh's triangles / 3); -1 for other colliders.
    int triangleIndex = -1;
    // Weights of the triangle's three corners, in their order; zero for other colliders.
    Vector3 barycentricCoordinate;

    // The collider's object and transform; null without a collider (or once it is destroyed).
    GameObject* gameObject() const;
    Transform* transform() const;
};
