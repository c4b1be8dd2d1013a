#pragma once

#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"
#include "platform/render/ResourceVersion.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Triangle geometry, shared as std::shared_ptr<Mesh> by filters and colliders.
//
// Invariants the setters keep (a call that would break one logs an error and changes nothing):
// every non-empty vertex channel (normals, uv, tangents, colors) has one entry per vertex, and
// every triangle index addresses a vertex. Build a mesh as vertices first, then the other
// channels and triangles; to shrink it, Clear() it first.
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
    // colours white).
    void SetVertices(std::vector<Vector3> vertices);

    const std::vector<Vector3>& normals() const { return normals_; }
    void SetNormals(std::vector<Vector3> normals);
    const std::vector<Vector2>& uv() const { return uv_; }
    void SetUV(std::vector<Vector2> uv);
    // xyz the tangent, w the handedness (+1 or -1): bitangent = Cross(normal, xyz) * w.
    const std::vector<Vector4>& tangents() const { return tangents_; }
    void SetTangents(std::vector<Vector4> tangents);
    const std::vector<Color>& colors() const { return colors_; }
    void SetColors(std::vector<Color> colors);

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
    std::vector<Vector3> AccumulatedFaceNormals() const;
    void Touch() { version_.Bump(); }

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Vector4> tangents_;
    std::vector<Color> colors_;
    std::vector<std::vector<int>> subMeshes_{1};
    Bounds bounds_;
    ResourceVersion version_;
};
