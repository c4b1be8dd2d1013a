#include "platform/physics/MeshCollider.h"

#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/FieldVisitor.h"

void MeshCollider::Fields(FieldVisitor& visitor) {
    Collider::Fields(visitor);
    visitor.Field("sharedMesh", sharedMesh);
}

void MeshCollider::Awake() {
    Collider::Awake();
    if (sharedMesh == nullptr) {
        if (const MeshFilter* filter = GetComponent<MeshFilter>()) {
            sharedMesh = filter->sharedMesh;
        }
    }
    // Build now, while the scene loads, rather than stall the first touch.
    Tree();
}

const TriangleBvh* MeshCollider::Tree() {
    if (sharedMesh == nullptr) {
        return nullptr;
    }
    // Compared by owner, not address: a new mesh may reuse a freed one's address.
    const bool sameMesh = !builtFrom_.expired() && !builtFrom_.owner_before(sharedMesh) &&
                          !sharedMesh.owner_before(builtFrom_);
    if (!sameMesh || builtVersion_ != sharedMesh->version()) {
        triangles_ = sharedMesh->triangles();
        tree_ = TriangleBvh(sharedMesh->vertices(), triangles_);
        builtFrom_ = sharedMesh;
        builtVersion_ = sharedMesh->version();
    }
    return &tree_;
}

bool MeshCollider::RaycastLocal(Vector3 origin, Vector3 direction, float maxDistance,
                                LocalHit& hit) {
    const TriangleBvh* tree = Tree();
    BvhHit found;
    if (tree == nullptr ||
        !tree->Raycast(origin, direction, maxDistance, TriangleSides::Front, found)) {
        return false;
    }
    const Mesh& mesh = *sharedMesh;
    const std::size_t k = static_cast<std::size_t>(found.triangle) * 3;
    const int corners[3] = {triangles_[k], triangles_[k + 1], triangles_[k + 2]};
    const float w0 = 1.0f - found.u - found.v;
    const auto& vertices = mesh.vertices();
    hit.distance = found.distance;
    hit.normal = Vector3::Cross(vertices[corners[1]] - vertices[corners[0]],
                                vertices[corners[2]] - vertices[corners[0]]);
    hit.triangleIndex = found.triangle;
    hit.barycentric = {w0, found.u, found.v};
    const auto& uv = mesh.uv();
    if (!uv.empty()) {
        hit.textureCoord =
            uv[corners[0]] * w0 + uv[corners[1]] * found.u + uv[corners[2]] * found.v;
    }
    return true;
}
