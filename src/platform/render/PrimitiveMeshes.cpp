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
        const Vector3 b = Vector3::Cross(n, a);
        const int base = static_cast<int>(vertices.size());
        for (const auto& [s, t] :
             std::array<std::pair<float, float>, 4>{{{-1, -1}, {-1, 1}, {1, -1}, {1, 1}}}) {
            vertices.push_back(n * 0.5f + a * (0.5f * s) + b * (0.5f * t));
            uv.push_back({(s + 1) / 2, (t + 1) / 2});
        }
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
