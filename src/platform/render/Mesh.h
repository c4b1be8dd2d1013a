#pragma once

#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"
#include "platform/render/ResourceVersion.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// How one vertex follows the bones of a skinned mesh: up to four bones (indices into the mesh's
// bind poses and bone names) with non-negative weights, meant to sum to 1 (skinning divides by
// their sum all the same); unused slots weigh 0 and their index is ignored.
struct BoneWeight {
    std::array<int, 4> boneIndex{};
    std::array<float, 4> weight{1.0f, 0.0f, 0.0f, 0.0f};

    bool operator==(const BoneWeight&) const = default;
};

// Why a bone weight is unusable with boneCount bones, or null when it is fine. Shared by the
// mesh's setter and the mesh file reader so both refuse the same data.
const char* BoneWeightProblem(const BoneWeight& weight, int boneCount);

// Triangle geometry, shared as std::shared_ptr<Mesh> by filters and colliders.
//
// Invariants the setters keep (a call that would break one logs an error and changes nothing):
// every non-empty vertex channel (normals, uv, tangents, colors, bone weights) has one entry per
// vertex, every triangle index addresses a vertex and every weighted bone index a bone. Build a
// mesh as vertices first, then the other channels, skin and triangles; to shrink it, Clear() it
// first.
//
// Every change, and every assignment over the mesh, gives version() a fresh process-wide number,
// so caches built from the mesh (GPU buffers, collider trees) know when to rebuild.
class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name_) : name(std::move(name_)) {}

    std::string name;

    const std::vector<Vector3>& vertices() const { return vertices_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    // A new vertex count resizes the other channels that are in use (new entries zero; new
    // colours white; new bone weights all on bone 0).
    void SetVertices(std::vector<Vector3> vertices);

    // Exchanges the positions, normals and tangents with the given ones, which must keep the
    // vertex count (normals and tangents may be empty): the mesh takes them and hands its old
    // ones back, so code that rewrites a mesh every frame reuses its buffers. Refused with an
    // error (nothing swapped) on a size mismatch.
    void SwapVertexChannels(std::vector<Vector3>& vertices, std::vector<Vector3>& normals,
                            std::vector<Vector4>& tangents);

    const std::vector<Vector3>& normals() const { return normals_; }
    void SetNormals(std::vector<Vector3> normals);
    const std::vector<Vector2>& uv() const { return uv_; }
    void SetUV(std::vector<Vector2> uv);
    // xyz the tangent, w the handedness (+1 or -1): bitangent = Cross(normal, xyz) * w.
    const std::vector<Vector4>& tangents() const { return tangents_; }
    void SetTangents(std::vector<Vector4> tangents);
    const std::vector<Color>& colors() const { return colors_; }
    void SetColors(std::vector<Color> colors);

    // Skin: per-vertex bone weights, and per bone its bind pose (the inverse of the bone's matrix
    // in this mesh's space when the mesh was bound) and its name (how a skinned renderer finds
    // the bone's transform). Empty on a rigid mesh.
    const std::vector<BoneWeight>& boneWeights() const { return boneWeights_; }
    const std::vector<Matrix4x4>& bindposes() const { return bindposes_; }
    const std::vector<std::string>& boneNames() const { return boneNames_; }
    int boneCount() const { return static_cast<int>(bindposes_.size()); }
    bool hasSkin() const { return !boneWeights_.empty(); }
    // All three empty makes the mesh rigid again. Otherwise there is one weight per vertex, one
    // name per bind pose, every bind pose is finite and every weight passes BoneWeightProblem.
    void SetSkin(std::vector<BoneWeight> weights, std::vector<Matrix4x4> bindposes,
                 std::vector<std::string> boneNames);

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    // Extra sub-meshes start empty; dropped ones lose their triangles.
    void SetSubMeshCount(int count);
    // The indices of every sub-mesh, one after another.
    std::vector<int> triangles() const;
    // Replaces all sub-meshes with one.
    void SetTriangles(std::vector<int> triangles);
    void SetTriangles(std::vector<int> triangles, int subMesh, bool calculateBounds = true);
    // An unknown sub-mesh logs an error and gives no triangles.
    std::vector<int> GetTriangles(int subMesh) const;

    const Bounds& bounds() const { return bounds_; }
    void SetBounds(const Bounds& bounds);
    void RecalculateBounds();
    // Smooth normals: each vertex gets the area-weighted mean of the faces that use it.
    // Vertices that are split at seams stay split (their normals are computed separately).
    void RecalculateNormals();
    // Needs texture coordinates; uses the normals, computing face normals when there are none.
    void RecalculateTangents();

    void Clear();

    std::uint64_t version() const { return version_.value(); }

private:
    bool ChannelSizeOk(std::size_t size, const char* channel) const;
    bool TrianglesOk(const std::vector<int>& triangles) const;
    bool SkinOk(const std::vector<BoneWeight>& weights, const std::vector<Matrix4x4>& bindposes,
                const std::vector<std::string>& boneNames) const;
    std::vector<Vector3> AccumulatedFaceNormals() const;
    void Touch() { version_.Bump(); }

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Vector4> tangents_;
    std::vector<Color> colors_;
    std::vector<BoneWeight> boneWeights_;
    std::vector<Matrix4x4> bindposes_;
    std::vector<std::string> boneNames_;
    std::vector<std::vector<int>> subMeshes_{1};
    Bounds bounds_;
    ResourceVersion version_;
};
