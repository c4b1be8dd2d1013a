/*
 * Builds the quad, cube and sphere meshes and checks their index counts, size, normals and
 * winding. The quad and cube go through one shared helper, which asks a callback for the direction
 * expected at a triangle's centre and compares both the winding and the stored normals with it.
 * The sphere has curved faces, so its test compares signs and radii instead.
 */
#include "platform/render/PrimitiveMeshes.h"

#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

bool Near(Vector3 a, Vector3 b) {
    return std::abs(a.x - b.x) < 1e-5f && std::abs(a.y - b.y) < 1e-5f &&
           std::abs(a.z - b.z) < 1e-5f;
}

// Every triangle faces `outward(centroid)` by its winding (clockwise seen from the front, so
// Cross(b - a, c - a) points out), and every vertex normal agrees with its face.
template <class Outward>
void ExpectFacesPointOut(const Mesh& mesh, Outward outward) {
    const auto& v = mesh.vertices();
    const auto tris = mesh.triangles();
    // A failed ASSERT returns from this helper alone, so the calling test goes on, but the loop
    // below never reads past a broken triple.
    ASSERT_EQ(tris.size() % 3, 0u);
    for (std::size_t i = 0; i < tris.size(); i += 3) {
        SCOPED_TRACE("triangle " + std::to_string(i / 3));
        const Vector3 a = v[tris[i]], b = v[tris[i + 1]], c = v[tris[i + 2]];
        // For corners (0,0,0), (0,1,0), (1,0,0) this is (0,1,0) x (1,0,0) = (0,0,-1), the
        // direction the quad must face.
        const Vector3 face = Vector3::Cross(b - a, c - a).normalized();
        const Vector3 expected = outward((a + b + c) * (1.0f / 3.0f));
        EXPECT_TRUE(Near(face, expected));
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_TRUE(Near(mesh.normals()[tris[i + k]], expected));
        }
    }
}

TEST(PrimitiveMeshesTest, QuadFacesMinusZAcrossTheUnitSquare) {
    const auto quad = PrimitiveMeshes::Quad();
    ASSERT_EQ(quad->vertexCount(), 4);
    EXPECT_EQ(quad->triangles().size(), 6u);
    ExpectFacesPointOut(*quad, [](Vector3) { return Vector3{0, 0, -1}; });
    for (std::size_t i = 0; i < 4; ++i) {
        // uv runs with x and y, so painting pixel (0, 0) is the bottom-left corner.
        EXPECT_FLOAT_EQ(quad->uv()[i].x, quad->vertices()[i].x + 0.5f);
        EXPECT_FLOAT_EQ(quad->uv()[i].y, quad->vertices()[i].y + 0.5f);
    }
    EXPECT_TRUE(Near(quad->bounds().extents, {0.5f, 0.5f, 0}));
}

TEST(PrimitiveMeshesTest, CubeHasSixOutwardFacesOfItsOwn) {
    const auto cube = PrimitiveMeshes::Cube();
    // Six faces with four corners each give 24 vertices: a corner is stored once per face because
    // it needs a different normal there. The indices are 6 faces * 2 triangles * 3 = 36.
    EXPECT_EQ(cube->vertexCount(), 24);
    EXPECT_EQ(cube->triangles().size(), 36u);
    // A face's centroid lies on its plane at 0.5 along the face's axis.
    ExpectFacesPointOut(*cube, [](Vector3 p) {
        // The largest component names the face. A triangle on the +x face has its centroid at x =
        // 0.5 and y, z at 1/6 or -1/6, so there is no tie.
        const Vector3 a{std::abs(p.x), std::abs(p.y), std::abs(p.z)};
        if (a.x > a.y && a.x > a.z) {
            return Vector3{p.x > 0 ? 1.0f : -1.0f, 0, 0};
        }
        if (a.y > a.z) {
            return Vector3{0, p.y > 0 ? 1.0f : -1.0f, 0};
        }
        return Vector3{0, 0, p.z > 0 ? 1.0f : -1.0f};
    });
    EXPECT_TRUE(Near(cube->bounds().extents, {0.5f, 0.5f, 0.5f}));
}

TEST(PrimitiveMeshesTest, ByNameKnowsQuadAndCubeOnly) {
    EXPECT_EQ(PrimitiveMeshes::ByName("Quad")->vertexCount(), 4);
    EXPECT_EQ(PrimitiveMeshes::ByName("Cube")->vertexCount(), 24);
    EXPECT_EQ(PrimitiveMeshes::ByName("Sphere"), nullptr);
    EXPECT_EQ(PrimitiveMeshes::ByName("quad"), nullptr);
}

} // namespace

TEST(PrimitiveMeshesTest, SphereHasItsWeightAndWindsOutward) {
    const auto sphere = PrimitiveMeshes::Sphere(8, 2.0f);
    EXPECT_EQ(sphere->triangles().size(), 3u * 4 * 8 * 8);
    const auto& v = sphere->vertices();
    for (const Vector3& p : v) {
        EXPECT_NEAR(p.magnitude(), 2.0f, 1e-4f);
    }
    const auto tris = sphere->triangles();
    for (std::size_t i = 0; i < tris.size(); i += 3) {
        const Vector3 a = v[tris[i]], b = v[tris[i + 1]], c = v[tris[i + 2]];
        const Vector3 cross = Vector3::Cross(b - a, c - a);
        if (cross.magnitude() > 1e-6f) { // the rows at the poles hold zero-area triangles
            // The sum is three times the centroid seen from the sphere's centre, and only the sign
            // of the product matters, so neither vector needs normalizing.
            EXPECT_GT(Vector3::Dot(cross, a + b + c), 0.0f) << "triangle " << i / 3;
        }
    }
}
