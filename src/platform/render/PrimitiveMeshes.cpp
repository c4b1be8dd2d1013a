/*
 * Builds vertex, uv and index lists in code and moves them into a new Mesh. Normals are
 * recalculated last, once vertices and triangles are in place. The triangles wind clockwise seen
 * from the side meant to be visible, so a change of vertex order must keep that. Each call makes a
 * separate mesh, so editing one result leaves the others alone.
 */
#include "platform/render/PrimitiveMeshes.h"

#include "platform/render/Mesh.h"

#include <array>
#include <cmath>
#include <utility>
#include <vector>

std::shared_ptr<Mesh> PrimitiveMeshes::Quad() {
    auto mesh = std::make_shared<Mesh>("Quad");
    mesh->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}});
    mesh->SetUV({{0, 0}, {0, 1}, {1, 0}, {1, 1}});
    mesh->SetTriangles({0, 1, 2, 1, 3, 2}); // clockwise seen from -z
    mesh->RecalculateNormals();
    return mesh;
}

std::shared_ptr<Mesh> PrimitiveMeshes::Cube() {
    auto mesh = std::make_shared<Mesh>("Cube");
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    const std::array<Vector3, 6> normals = {Vector3{1, 0, 0}, {-1, 0, 0}, {0, 1, 0},
                                            {0, -1, 0},       {0, 0, 1},  {0, 0, -1}};
    for (const Vector3 n : normals) {
        // Two axes across the face, chosen so the triangles wind clockwise seen from outside.
        const Vector3 a = std::abs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
        // For the top face, a along y would be parallel to n and the cross product zero,
        // collapsing the face to a line; hence the x axis there. For n = (1, 0, 0), a is y and b
        // is z, so the first corner is (0.5, -0.5, -0.5).
        const Vector3 b = Vector3::Cross(n, a);
        const int base = static_cast<int>(vertices.size());
        for (const auto& [s, t] :
             std::array<std::pair<float, float>, 4>{{{-1, -1}, {-1, 1}, {1, -1}, {1, 1}}}) {
            vertices.push_back(n * 0.5f + a * (0.5f * s) + b * (0.5f * t));
            uv.push_back({(s + 1) / 2, (t + 1) / 2});
        }
        // The indices start at base because each face adds four vertices of its own: the third
        // face uses 8 to 11.
        triangles.insert(triangles.end(), {base, base + 2, base + 1, base + 1, base + 2, base + 3});
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    return mesh;
}

std::shared_ptr<Mesh> PrimitiveMeshes::ByName(std::string_view name) {
    if (name == "Quad") {
        return Quad();
    }
    if (name == "Cube") {
        return Cube();
    }
    return nullptr;
}

// rings must be at least 1, as it divides the angles. Each row has columns + 1 vertices: the last
// repeats the position of the first but has u = 1 instead of 0, so the texture does not run
// backwards across the seam. With rings = 2 there are 4 columns, 15 vertices and 16 triangles.
std::shared_ptr<Mesh> PrimitiveMeshes::Sphere(int rings, float radius) {
    auto mesh = std::make_shared<Mesh>("Sphere");
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    const int columns = rings * 2;
    for (int j = 0; j <= rings; ++j) {
        for (int i = 0; i <= columns; ++i) {
            const float theta = 3.14159265f * float(j) / float(rings);
            const float phi = 6.2831853f * float(i) / float(columns);
            vertices.push_back({radius * std::sin(theta) * std::cos(phi), radius * std::cos(theta),
                                radius * std::sin(theta) * std::sin(phi)});
            uv.push_back({float(i) / float(columns), 1.0f - float(j) / float(rings)});
        }
    }
    for (int j = 0; j < rings; ++j) {
        for (int i = 0; i < columns; ++i) {
            // a is a cell's corner in row j and c the one below it in row j + 1. With rings = 2, j
            // = 1 and i = 2, a is 7 and c is 12, giving triangles 7, 8, 13 and 7, 13, 12.
            const int a = j * (columns + 1) + i;
            const int c = a + columns + 1;
            triangles.insert(triangles.end(), {a, a + 1, c + 1, a, c + 1, c});
        }
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    return mesh;
}
