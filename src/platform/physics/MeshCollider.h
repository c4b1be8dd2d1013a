#pragma once

#include "platform/physics/Collider.h"
#include "platform/physics/MeshTree.h"

#include <cstdint>
#include <memory>

class Mesh;

// The triangles of a mesh as a collider, one-sided like the runtime's: a ray hits a triangle
// only from its front (the side Cross(b - a, c - a) points to, where the corners turn
// clockwise); rays meeting a back face pass through. The test runs in local space, so under a
// mirroring scale the front stays on the side the transformed normal points to, the side the
// renderer shows.
//
// The collider keeps a BVH over the mesh's triangles in local space (shared with the other
// colliders of the same mesh, see MeshTree), taken when it wakes (or on the first ray cast after
// that) and taken again on the next ray cast after sharedMesh is replaced or the mesh's
// version() changes.
class MeshCollider : public Collider {
public:
    MeshCollider() = default;

    // When added without a mesh, the collider takes the one of the object's MeshFilter.
    std::shared_ptr<Mesh> sharedMesh;

    void Fields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    bool RaycastLocal(Vector3 origin, Vector3 direction, float maxDistance, LocalHit& hit) override;

private:
    // The tree for the current mesh, rebuilt first if it is stale; null without a mesh.
    const MeshTree* Tree();

    std::shared_ptr<const MeshTree> tree_;
    std::weak_ptr<const Mesh> builtFrom_;
    std::uint64_t builtVersion_ = 0;
};
