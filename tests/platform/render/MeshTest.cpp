/*
 * Checks the rules Mesh keeps between its arrays: indices stay within the vertices, per-vertex
 * channels match the vertex count, and a refused change logs an error and leaves the mesh as it
 * was. Quad() supplies a known starting state from which the expected normals, tangents and bounds
 * can be worked out by hand. The version number is tested as a cache key: it has to move on
 * accepted changes and on assignment, and stay put on a refusal.
 */
#include "platform/render/Mesh.h"

#include "platform/log/Debug.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

void ExpectVertexNear(Vector3 a, Vector3 b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// The runtime's built-in quad: 1 x 1 in the xy plane, facing -z, u along +x and v along +y.
Mesh Quad() {
    Mesh m("Quad");
    m.SetVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}});
    m.SetUV({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    // The order 0, 3, 1 gives Cross((1, 1, 0), (1, 0, 0)) = (0, 0, -1), which is what makes the
    // face point to -z. The vertices must already be set, or these indices would be refused as out
    // of bounds.
    m.SetTriangles({0, 3, 1, 3, 0, 2});
    return m;
}

TEST(MeshTest, QuadGetsTheRuntimesNormalsTangentsAndBounds) {
    Mesh m = Quad();
    // Normals come first because the sign in a tangent's w is defined relative to the normal.
    m.RecalculateNormals();
    m.RecalculateTangents();
    ASSERT_EQ(m.normals().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        ExpectVertexNear(m.normals()[i], {0, 0, -1});
        ExpectVertexNear(m.tangents()[i].xyz(), {1, 0, 0});
        // Cross(normal, tangent) * w must be the v direction, +y.
        EXPECT_EQ(m.tangents()[i].w, -1.0f);
    }
    EXPECT_EQ(m.bounds().center, Vector3::zero()); // SetTriangles recalculated them
    EXPECT_EQ(m.bounds().size(), Vector3(1, 1, 0));
}

TEST(MeshTest, SmoothNormalsWeighFacesByArea) {
    // Vertex 0 is shared by a big face in the xy plane (area 2, normal -z) and a small one in
    // the xz plane (area 0.5, normal -y): the sum of the cross products is (0, -1, -4).
    Mesh m;
    m.SetVertices({{0, 0, 0}, {0, 2, 0}, {2, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    m.SetTriangles({0, 1, 2, 0, 3, 4});
    m.RecalculateNormals();
    // The cross products are (0, 0, -4) and (0, -1, 0), so the unit normal is about (0, -0.243,
    // -0.970). Equal weights for both faces would give (0, -0.707, -0.707).
    ExpectVertexNear(m.normals()[0], Vector3(0, -1, -4).normalized());
    // Vertices 1 and 4 belong to one face each and take its normal unchanged.
    ExpectVertexNear(m.normals()[1], {0, 0, -1});
    ExpectVertexNear(m.normals()[4], {0, -1, 0});
}

TEST(MeshTest, TangentHandednessFollowsMirroredTextureMapping) {
    Mesh m = Quad();
    m.SetUV({{1, 0}, {0, 0}, {1, 1}, {0, 1}}); // u now runs along -x
    m.RecalculateNormals();
    m.RecalculateTangents();
    ExpectVertexNear(m.tangents()[0].xyz(), {-1, 0, 0});
    // Cross((0, 0, -1), (-1, 0, 0)) is already +y, the direction of v, so w is +1 where the
    // unmirrored quad has -1.
    EXPECT_EQ(m.tangents()[0].w, 1.0f);
}

TEST(MeshTest, ChangesThatWouldBreakTheMeshAreRefused) {
    struct Case {
        const char* what;
        std::function<void(Mesh&)> change;
        std::string error;
    };
    // The quad has 4 vertices and one sub-mesh, so 4 is the first bad vertex index and 1 the first
    // bad sub-mesh index.
    const std::vector<Case> cases = {
        {"index past the vertices",
         [](Mesh& m) {
             m.SetTriangles({0, 1, 4});
         },
         "Failed setting triangles. Some indices are referencing out of bounds vertices. "
         "IndexCount: 3, VertexCount: 4"},
        {"negative index",
         [](Mesh& m) {
             m.SetTriangles({0, -1, 2});
         },
         "Failed setting triangles. Some indices are referencing out of bounds vertices. "
         "IndexCount: 3, VertexCount: 4"},
        {"incomplete triangle",
         [](Mesh& m) {
             m.SetTriangles({0, 1});
         },
         "Failed setting triangles. The number of supplied triangle indices must be a multiple "
         "of 3."},
        {"unknown sub-mesh",
         [](Mesh& m) {
             m.SetTriangles({0, 1, 2}, 1);
         },
         "Failed setting triangles. Submesh index is out of bounds."},
        {"fewer vertices than the triangles use",
         [](Mesh& m) {
             // The triangles refer to vertex 3, so fewer than 4 vertices would leave indices
             // pointing at nothing.
             m.SetVertices({{0, 0, 0}});
         },
         "Mesh.vertices is too small. The supplied vertex array has less vertices than are "
         "referenced by the triangles array."},
        {"uv of another length",
         [](Mesh& m) {
             m.SetUV({{0, 0}});
         },
         "Mesh.uv is out of bounds. The supplied array needs to be the same size as the "
         "Mesh.vertices array."},
        {"normals of another length",
         [](Mesh& m) {
             m.SetNormals({{0, 0, 1}});
         },
         "Mesh.normals is out of bounds. The supplied array needs to be the same size as the "
         "Mesh.vertices array."},
        {"bone weights of another length",
         [](Mesh& m) { m.SetSkin({BoneWeight{}}, {Matrix4x4::identity()}, {"A"}); },
         "Mesh.SetSkin: the mesh needs one bone weight per vertex and one name per bind pose."},
        {"a bind pose without a name",
         [](Mesh& m) { m.SetSkin(std::vector<BoneWeight>(4), {Matrix4x4::identity()}, {}); },
         "Mesh.SetSkin: the mesh needs one bone weight per vertex and one name per bind pose."},
        {"weight on a bone that is not there",
         [](Mesh& m) {
             std::vector<BoneWeight> w(4);
             // One bind pose means bone 0 is the only bone. The entries left at their default are
             // valid, so vertex 2 alone causes the error.
             w[2] = {{0, 1, 0, 0}, {0.5f, 0.5f, 0, 0}};
             m.SetSkin(w, {Matrix4x4::identity()}, {"A"});
         },
         "Mesh.SetSkin: a bone index addresses no bone."},
        {"negative weight",
         [](Mesh& m) {
             std::vector<BoneWeight> w(4);
             // The weights still add up to 1.5 - 0.5 = 1, so a check of the sum alone would let
             // this through.
             w[1].weight = {1.5f, -0.5f, 0, 0};
             m.SetSkin(w, {Matrix4x4::identity()}, {"A"});
         },
         "Mesh.SetSkin: a bone weight is negative or not finite."},
        {"vertex without weight",
         [](Mesh& m) {
             std::vector<BoneWeight> w(4);
             w[3].weight = {0, 0, 0, 0};
             m.SetSkin(w, {Matrix4x4::identity()}, {"A"});
         },
         "Mesh.SetSkin: a vertex has no bone weight."},
        {"bind pose not finite",
         [](Mesh& m) {
             Matrix4x4 pose = Matrix4x4::identity();
             pose.m[13] = std::numeric_limits<float>::infinity();
             m.SetSkin(std::vector<BoneWeight>(4), {pose}, {"A"});
         },
         "Mesh.SetSkin: a bind pose is not finite."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mesh m = Quad();
        // Read after Quad() has finished, since building the quad makes changes of its own.
        const auto version = m.version();
        LogCapture cap;
        c.change(m);
        EXPECT_TRUE(cap.Contains(LogType::Error, c.error));
        // A refusal is all or nothing: the version stays, so a cache keyed by it remains valid,
        // and the arrays below must be just as they were before the call.
        EXPECT_EQ(m.version(), version);
        EXPECT_EQ(m.vertexCount(), 4);
        EXPECT_EQ(m.uv().size(), 4u);
        EXPECT_EQ(m.triangles(), (std::vector<int>{0, 3, 1, 3, 0, 2}));
        EXPECT_FALSE(m.hasSkin());
    }
}

TEST(MeshTest, GrowingTheVerticesKeepsChannelsInStep) {
    Mesh m = Quad();
    std::vector<Vector3> more = m.vertices();
    more.push_back({0, 0, 1});
    m.SetVertices(more);
    EXPECT_EQ(m.uv().size(), 5u);
    EXPECT_EQ(m.uv()[4], Vector2::zero());
    EXPECT_TRUE(m.normals().empty()); // unused channels stay unused

    // These weights all sit on bone 1, so the default given to the sixth vertex, bone 0, can't be
    // mistaken for a copy of its neighbour's.
    std::vector<BoneWeight> weights(5, BoneWeight{{1, 0, 0, 0}, {1, 0, 0, 0}});
    m.SetSkin(weights, {Matrix4x4::identity(), Matrix4x4::identity()}, {"A", "B"});
    more.push_back({0, 1, 1});
    m.SetVertices(more);
    ASSERT_EQ(m.boneWeights().size(), 6u);
    EXPECT_EQ(m.boneWeights()[4], weights[4]);
    EXPECT_EQ(m.boneWeights()[5], BoneWeight{}) << "new vertices follow bone 0";
    m.Clear();
    EXPECT_FALSE(m.hasSkin());
    EXPECT_EQ(m.boneCount(), 0);
}

TEST(MeshTest, SubMeshesAreKeptApartAndListedTogether) {
    Mesh m = Quad();
    m.SetSubMeshCount(2);
    m.SetTriangles({0, 3, 1}, 0);
    m.SetTriangles({3, 0, 2}, 1);
    EXPECT_EQ(m.GetTriangles(1), (std::vector<int>{3, 0, 2}));
    EXPECT_EQ(m.triangles(), (std::vector<int>{0, 3, 1, 3, 0, 2}));
    LogCapture cap;
    // Sub-meshes 0 and 1 exist; asking for 2 gives an empty list and an error in the log.
    EXPECT_TRUE(m.GetTriangles(2).empty());
    EXPECT_TRUE(
        cap.Contains(LogType::Error, "Failed getting triangles. Submesh index is out of bounds."));
    m.SetTriangles({0, 1, 2}); // one list replaces every sub-mesh
    EXPECT_EQ(m.subMeshCount(), 1);
}

TEST(MeshTest, EveryChangeBumpsTheVersion) {
    Mesh m = Quad();
    // The lambdas capture m by reference, so the changes build up on one mesh. Clear must stay
    // last: SetColors needs exactly 4 vertices, and the checks after the loop expect an empty
    // mesh. Setting the same vertices again, or the sub-mesh count it already has, still counts as
    // a change.
    const std::vector<std::function<void()>> changes = {
        [&] { m.SetVertices(m.vertices()); },
        [&] { m.SetUV(m.uv()); },
        [&] { m.SetColors(std::vector<Color>(4)); },
        [&] { m.RecalculateNormals(); },
        [&] { m.RecalculateTangents(); },
        [&] { m.RecalculateBounds(); },
        [&] { m.SetBounds(Bounds()); },
        [&] { m.SetSubMeshCount(1); },
        [&] { m.Clear(); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const auto before = m.version();
        changes[i]();
        EXPECT_GT(m.version(), before) << "change " << i;
    }
    EXPECT_EQ(m.vertexCount(), 0);
    EXPECT_TRUE(m.triangles().empty());
}

// A cache keys its copy by (mesh, version): assigning another mesh over this one must not leave
// a number the cache has already seen, even when both meshes had as many changes.
TEST(MeshTest, AssigningOverAMeshGivesItAFreshVersion) {
    // Both meshes go through the same steps, so a plain change counter in each mesh would give
    // them equal versions and hide the assignment.
    Mesh target = Quad();
    Mesh other = Quad();
    other.SetColors(std::vector<Color>(4, Color::red()));
    target.SetColors(std::vector<Color>(4, Color::black()));

    // The order matters: the first assignment turns target from black to red, and the
    // self-assignment must keep that red. The move takes its data from a temporary copy, so other
    // stays intact for the comparisons.
    const std::vector<std::pair<const char*, std::function<void()>>> assignments = {
        {"copy", [&] { target = other; }},
        {"move", [&] { target = Mesh(other); }},
        {"self", [&] { target = static_cast<const Mesh&>(target); }},
    };
    for (const auto& [kind, assign] : assignments) {
        // Taken just before the assignment, this is the number a cache would hold for the old
        // contents.
        const auto cached = target.version();
        assign();
        EXPECT_NE(target.version(), cached) << kind;
        EXPECT_NE(target.version(), other.version()) << kind;
        EXPECT_EQ(target.colors()[0], Color::red()) << kind;
    }
    // Copy construction also takes a new number, even though the contents are equal.
    const Mesh copy(other);
    EXPECT_NE(copy.version(), other.version());
}

} // namespace
