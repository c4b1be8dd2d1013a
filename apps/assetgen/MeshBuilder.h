#pragma once

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Mesh.h"

#include <memory>
#include <vector>

// Collects vertices and triangles for one generated mesh. Triangles follow the runtime's
// winding: Cross(b - a, c - a) points out of the surface.
class MeshBuilder {
public:
    explicit MeshBuilder(int subMeshes = 1) : subMeshes_(static_cast<std::size_t>(subMeshes)) {}

    int AddVertex(Vector3 position, Vector3 normal, Vector2 uv);
    void AddTriangle(int a, int b, int c, int subMesh = 0);
    // Two triangles (a, b, c) and (a, c, d), wound like AddTriangle.
    void AddQuad(int a, int b, int c, int d, int subMesh = 0);
    // Appends another builder's geometry into sub-mesh subMesh.
    void Append(const MeshBuilder& other, int subMesh);
    void Transform(Vector3 scale, Vector3 offset);

    int vertexCount() const { return static_cast<int>(positions_.size()); }
    int triangleCount() const;
    std::vector<Vector3>& positions() { return positions_; }
    std::vector<Vector3>& normals() { return normals_; }
    std::vector<Vector2>& uvs() { return uvs_; }
    std::vector<std::vector<int>>& subMeshes() { return subMeshes_; }
    const std::vector<std::vector<int>>& subMeshes() const { return subMeshes_; }

    // The finished mesh, with tangents computed from the uvs.
    std::shared_ptr<Mesh> Build(const std::string& name) const;

private:
    std::vector<Vector3> positions_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uvs_;
    std::vector<std::vector<int>> subMeshes_;
};

// A surface of revolution about +y. profile holds (radius, height) points from bottom to top;
// a radius of 0 closes the surface at that end. Normals point away from the axis side the
// profile faces (outward for a profile walked bottom to top on the outside). v runs along the
// profile, u around.
void AddLathe(MeshBuilder& builder, const std::vector<Vector2>& profile, int segments,
              int subMesh = 0, bool inward = false);
