/*
 * Tests rays against a mesh through a cached triangle tree. Awake settles which mesh to use and
 * builds the tree early; RaycastLocal asks Tree() again on each cast, so a replaced or changed
 * mesh is picked up there. The hit triangle's index and its u, v weights then yield the normal,
 * barycentric and texture coordinates.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/FieldVisitor.h"

void MeshCollider::Fields(FieldVisitor& visitor) {
    Collider::Fields(visitor);
    visitor.Field("sharedMesh", sharedMesh);
}

void MeshCollider::Awake() {
    // The base class registers the collider for ray casts; without this call it would not be in
    // the list.
    Collider::Awake();
    // A mesh that was assigned beforehand takes precedence over the MeshFilter's.
    if (sharedMesh == nullptr) {
        if (const MeshFilter* filter = GetComponent<MeshFilter>()) {
            sharedMesh = filter->sharedMesh;
        }
    }
    // Build now, while the scene loads, rather than stall the first touch.
    Tree();
}

const MeshTree* MeshCollider::Tree() {
    if (sharedMesh == nullptr) {
        return nullptr;
    }
    // Compared by owner, not address: a new mesh may reuse a freed one's address.
    const bool sameMesh = !builtFrom_.expired() && !builtFrom_.owner_before(sharedMesh) &&
                          !sharedMesh.owner_before(builtFrom_);
    if (tree_ == nullptr || !sameMesh || builtVersion_ != sharedMesh->version()) {
        tree_ = MeshTree::Of(sharedMesh);
        // Held weakly, so remembering the mesh does not keep it alive after sharedMesh is
        // replaced.
        builtFrom_ = sharedMesh;
        builtVersion_ = sharedMesh->version();
    }
    // tree_ keeps ownership; the pointer is good until a later call replaces the tree.
    return tree_.get();
}

bool MeshCollider::RaycastLocal(Vector3 origin, Vector3 direction, float maxDistance,
                                LocalHit& hit) {
    // Must come before the mesh is read: the indices below come from the tree but the vertices
    // from the mesh, and this call matches their versions.
    const MeshTree* tree = Tree();
    BvhHit found;
    if (tree == nullptr ||
        !tree->bvh.Raycast(origin, direction, maxDistance, TriangleSides::Front, found)) {
        return false;
    }
    const Mesh& mesh = *sharedMesh;
    // Three indices per triangle: triangle 5 starts at 15.
    const std::size_t k = static_cast<std::size_t>(found.triangle) * 3;
    const std::vector<int>& triangles = tree->triangles;
    const int corners[3] = {triangles[k], triangles[k + 1], triangles[k + 2]};
    // u and v weight the second and third corners; the first gets the rest, so the three sum to 1.
    const float w0 = 1.0f - found.u - found.v;
    const auto& vertices = mesh.vertices();
    hit.distance = found.distance;
    // Left at its raw length, because Collider::Raycast normalises it after the transform to world
    // space.
    hit.normal = Vector3::Cross(vertices[corners[1]] - vertices[corners[0]],
                                vertices[corners[2]] - vertices[corners[0]]);
    hit.triangleIndex = found.triangle;
    hit.barycentric = {w0, found.u, found.v};
    const auto& uv = mesh.uv();
    // A mesh without texture coordinates leaves textureCoord at its default of zero.
    if (!uv.empty()) {
        hit.textureCoord =
            uv[corners[0]] * w0 + uv[corners[1]] * found.u + uv[corners[2]] * found.v;
    }
    return true;
}
