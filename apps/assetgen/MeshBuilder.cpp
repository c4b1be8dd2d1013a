/*
 * Gathers vertices in three parallel arrays (position, normal, uv) and triangles as one index list
 * per sub-mesh. Callers add vertices first, keep the returned indices and pass them to the
 * triangle calls; neither indices nor sub-mesh numbers are range-checked here. Build passes it all
 * to a new Mesh and leaves the builder unchanged. AddLathe works only through the public calls, so
 * it can add to a builder that already holds geometry.
 */
#include "MeshBuilder.h"

#include <cmath>
#include <numbers>

int MeshBuilder::AddVertex(Vector3 position, Vector3 normal, Vector2 uv) {
    positions_.push_back(position);
    normals_.push_back(normal.normalized());
    uvs_.push_back(uv);
    return static_cast<int>(positions_.size()) - 1;
}

void MeshBuilder::AddTriangle(int a, int b, int c, int subMesh) {
    auto& list = subMeshes_[static_cast<std::size_t>(subMesh)];
    list.insert(list.end(), {a, b, c});
}

void MeshBuilder::AddQuad(int a, int b, int c, int d, int subMesh) {
    AddTriangle(a, b, c, subMesh);
    AddTriangle(a, c, d, subMesh);
}

// Flattens all of the other builder's sub-meshes into one. base is read before the insertions
// because the copied vertices land behind the existing ones: with 10 vertices present, source
// index 3 becomes 13.
void MeshBuilder::Append(const MeshBuilder& other, int subMesh) {
    const int base = vertexCount();
    positions_.insert(positions_.end(), other.positions_.begin(), other.positions_.end());
    normals_.insert(normals_.end(), other.normals_.begin(), other.normals_.end());
    uvs_.insert(uvs_.end(), other.uvs_.begin(), other.uvs_.end());
    auto& list = subMeshes_[static_cast<std::size_t>(subMesh)];
    for (const auto& src : other.subMeshes_) {
        for (int i : src) {
            list.push_back(base + i);
        }
    }
}

void MeshBuilder::Transform(Vector3 scale, Vector3 offset) {
    for (auto& p : positions_) {
        p = Vector3::Scale(p, scale) + offset;
    }
    // Normals divide by the scale so they stay perpendicular to the stretched surface: under scale
    // (2, 1, 1) a normal along (1, 1, 0) turns to (0.5, 1, 0) before normalizing. No scale
    // component may be zero.
    for (auto& n : normals_) {
        n = Vector3(n.x / scale.x, n.y / scale.y, n.z / scale.z).normalized();
    }
}

int MeshBuilder::triangleCount() const {
    std::size_t n = 0;
    for (const auto& s : subMeshes_) {
        n += s.size();
    }
    return static_cast<int>(n / 3);
}

std::shared_ptr<Mesh> MeshBuilder::Build(const std::string& name) const {
    auto mesh = std::make_shared<Mesh>(name);
    mesh->SetVertices(positions_);
    mesh->SetNormals(normals_);
    mesh->SetUV(uvs_);
    mesh->SetSubMeshCount(static_cast<int>(subMeshes_.size()));
    for (std::size_t s = 0; s < subMeshes_.size(); ++s) {
        mesh->SetTriangles(subMeshes_[s], static_cast<int>(s), false);
    }
    mesh->RecalculateBounds();
    mesh->RecalculateTangents();
    return mesh;
}

// Needs at least one profile point and one segment.
void AddLathe(MeshBuilder& builder, const std::vector<Vector2>& profile, int segments, int subMesh,
              bool inward) {
    const int rows = static_cast<int>(profile.size());
    std::vector<float> along(profile.size(), 0.0f);
    for (int j = 1; j < rows; ++j) {
        along[j] = along[j - 1] + (profile[j] - profile[j - 1]).magnitude();
    }
    // v is the distance walked along the profile: (0, 0), (3, 4), (3, 9) gives 0, 5, 10 and so v
    // 0, 0.5, 1. A profile of no length divides by 1 instead of 0.
    const float total = along.back() > 0 ? along.back() : 1.0f;
    const int base = builder.vertexCount();
    for (int j = 0; j < rows; ++j) {
        // Profile tangent, for the normal; ends use their one neighbour.
        const Vector2 prev = profile[j > 0 ? j - 1 : j];
        const Vector2 next = profile[j + 1 < rows ? j + 1 : j];
        // Spanning both neighbours smooths the shading across a bend. Giving a point twice makes a
        // hard edge, as each copy then sees only its own side.
        Vector2 t = next - prev;
        // Outward in the (radius, height) plane is (t.y, -t.x) for a profile walked upwards.
        Vector2 n2(t.y, -t.x);
        if (inward) {
            n2 = Vector2(-n2.x, -n2.y);
        }
        for (int i = 0; i <= segments; ++i) {
            // The seam column repeats column 0 exactly (it differs only in u).
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i % segments) /
                            static_cast<float>(segments);
            const float c = std::cos(a), s = std::sin(a);
            const Vector3 p(profile[j].x * c, profile[j].y, profile[j].x * s);
            const Vector3 n(n2.x * c, n2.y, n2.x * s);
            builder.AddVertex(
                p, n,
                Vector2(static_cast<float>(i) / static_cast<float>(segments), along[j] / total));
        }
    }
    const int stride = segments + 1;
    for (int j = 0; j + 1 < rows; ++j) {
        for (int i = 0; i < segments; ++i) {
            // Corners run a, b along row j and d, c above them. With 8 segments the stride is 9,
            // so row 2, column 3 gives base + 21, 22, 31 and 30.
            const int a = base + j * stride + i;
            const int b = a + 1;
            const int c = a + stride + 1;
            const int d = a + stride;
            // Skip the collapsed triangle where the profile meets the axis.
            const bool bottomPole = profile[j].x <= 0.0f;
            const bool topPole = profile[j + 1].x <= 0.0f;
            if (inward) {
                if (!bottomPole)
                    builder.AddTriangle(a, b, c, subMesh);
                if (!topPole)
                    builder.AddTriangle(a, c, d, subMesh);
            } else {
                if (!bottomPole)
                    builder.AddTriangle(a, c, b, subMesh);
                if (!topPole)
                    builder.AddTriangle(a, d, c, subMesh);
            }
        }
    }
}
