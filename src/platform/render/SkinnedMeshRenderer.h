#pragma once

#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"
#include "platform/render/Renderer.h"
#include "platform/scene/ObjectRef.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class Mesh;
class Transform;

// Positions, normals and tangents of a skinned mesh, and the positions' bounds. Kept between
// frames so skinning again reuses the buffers.
struct SkinnedVertices {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector4> tangents;
    Bounds bounds;
};

// Linear blend skinning on the CPU: each of source's vertices moved by the weighted sum of
// skinMatrices[bone] over its bone weights (one matrix per bone of source, taking a bind-pose
// point of the mesh's space to its posed place in the same space). Normals and tangents are
// renormalised and tangent handedness is kept. False (out untouched) when the counts disagree.
bool SkinVertices(const Mesh& source, std::span<const Matrix4x4> skinMatrices,
                  SkinnedVertices& out);
// The same into target, a copy of source: its positions, normals, tangents and bounds.
void ApplySkin(const Mesh& source, std::span<const Matrix4x4> skinMatrices, Mesh& target);

// Draws sharedMesh deformed by bones, like a MeshRenderer draws its filter's mesh (the same
// materials per sub-mesh, sorting and culling). The bones are the transforms named by the mesh's
// bone names, found once among rootBone and its descendants (this object's when rootBone is
// null), and again when the mesh or rootBone changes; a name that matches nothing logs one
// warning and leaves that bone at its bind pose.
//
// The deformed mesh is this renderer's own copy and is recomputed only when some bone's matrix
// relative to this object changed since it was last computed; while every bone is at its bind
// pose (or the mesh has no skin) the renderer draws sharedMesh itself.
class SkinnedMeshRenderer : public Renderer {
public:
    SkinnedMeshRenderer() = default;

    std::shared_ptr<Mesh> sharedMesh;
    ObjectRef<Transform> rootBone;

    // One entry per bone of sharedMesh; null where no transform of that name was found.
    const std::vector<ObjectRef<Transform>>& bones();
    // The mesh as the bones pose it now, in this object's space; null without a mesh.
    std::shared_ptr<const Mesh> GetSkinnedMesh();

    void Fields(FieldVisitor& visitor) override;

private:
    bool BoundToCurrentMesh() const;
    void Bind();
    std::vector<Matrix4x4> BonePoses() const;

    // What the bones were resolved for.
    std::weak_ptr<const Mesh> boundMesh_;
    std::uint64_t boundVersion_ = 0;
    ObjectRef<Transform> boundRoot_;
    bool bound_ = false;

    std::vector<ObjectRef<Transform>> bones_;
    std::vector<Matrix4x4> lastPoses_; // each bone relative to this object, when last skinned
    std::shared_ptr<Mesh> skinned_;
    SkinnedVertices scratch_;  // last-but-one frame's channels, overwritten by the next skinning
    bool drawSkinned_ = false; // false: every bone at its bind pose, sharedMesh is drawn
};
