/*
 * Pins down the binary mesh format from both ends: what EncodeMesh writes must come back unchanged
 * from DecodeMesh, and damaged bytes must give null plus a reason. TwoPartMesh and SkinnedMesh are
 * the shared inputs, and the byte offsets below are worked out from their exact sizes, so a change
 * to either mesh or to the layout has to be carried into those constants. The corruption tests
 * encode a fresh mesh, patch it at known offsets and compare the full error text. The last test
 * goes through real files and Resources, whose search roots and cache outlive a single call.
 */
#include "platform/render/MeshFile.h"

#include "platform/io/Resources.h"
#include "platform/log/Debug.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>

namespace {

// Vertices come first, and the sub-mesh count before the second index list, because Mesh refuses
// indices that point past its vertices and lists for a sub-mesh it doesn't have. The last tangent
// has w = -1 while the others have 1, so a lost or reordered w shows up in a comparison.
Mesh TwoPartMesh() {
    Mesh m("quad");
    m.SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    m.SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    m.SetUV({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    m.SetTangents({{1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, -1}});
    m.SetSubMeshCount(2);
    m.SetTriangles({0, 2, 1}, 0);
    m.SetTriangles({0, 3, 2}, 1);
    return m;
}

// TwoPartMesh bound to two bones: vertex 2 shared between them.
Mesh SkinnedMesh() {
    Mesh m = TwoPartMesh();
    const std::vector<BoneWeight> weights = {{{0, 0, 0, 0}, {1, 0, 0, 0}},
                                             {{1, 0, 0, 0}, {1, 0, 0, 0}},
                                             {{0, 1, 0, 0}, {0.25f, 0.75f, 0, 0}},
                                             {{1, 0, 0, 0}, {1, 0, 0, 0}}};
    m.SetSkin(weights, {Matrix4x4::identity(), Matrix4x4::Translate({0, -1, 0})},
              {"Root", "Tip_R"});
    return m;
}

// Offsets into an encoded TwoPartMesh: 8 magic, 1 version, 1 flags, 2 reserved, 4 vertex
// count, 4 sub-mesh count, 2 x 4 index counts, then 4 x (3 + 3 + 2 + 4) floats, then indices.
constexpr std::size_t kVersionAt = 8;
constexpr std::size_t kVertexCountAt = 12;
constexpr std::size_t kFirstIndexCountAt = 20;
constexpr std::size_t kFloatsAt = 28;
// 28 + 192 = 220: four vertices of 12 floats, 4 bytes each. Six 4-byte indices then end the plain
// file at byte 244.
constexpr std::size_t kIndicesAt = kFloatsAt + 4 * 12 * 4;
// In an encoded SkinnedMesh the header has 8 more bytes (bone count, name bytes); the skin
// follows the 6 indices: 4 x (4 u16 bones + 4 f32 weights), 2 bind poses, then "Root\0Tip_R\0".
constexpr std::size_t kBoneCountAt = kFloatsAt;
// 220 + 8 + 24 = 252: the longer header moves all that follows it back by 8 bytes, and the indices
// take 24.
constexpr std::size_t kSkinAt = kIndicesAt + 8 + 6 * 4;
constexpr std::size_t kBindposesAt = kSkinAt + 4 * 24;
// The skin records take 4 x 24 = 96 bytes, so the bind poses start at 348; two matrices of 64
// bytes put the names at 476.
constexpr std::size_t kNamesAt = kBindposesAt + 2 * 64;

// Overwrites four bytes in place with no bounds check, so at + 4 must not exceed b.size(). memcpy
// copes with an unaligned offset and writes in the host's byte order.
void PutU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    std::memcpy(&b[at], &v, 4);
}

} // namespace

TEST(MeshFileTest, RoundTripKeepsEveryChannelAndSubMesh) {
    const Mesh original = TwoPartMesh();
    std::string error;
    const auto decoded = DecodeMesh(EncodeMesh(original), &error);
    ASSERT_NE(decoded, nullptr) << error;
    EXPECT_EQ(decoded->vertices(), original.vertices());
    EXPECT_EQ(decoded->normals(), original.normals());
    EXPECT_EQ(decoded->uv(), original.uv());
    EXPECT_EQ(decoded->tangents(), original.tangents());
    ASSERT_EQ(decoded->subMeshCount(), 2);
    EXPECT_EQ(decoded->GetTriangles(0), original.GetTriangles(0));
    EXPECT_EQ(decoded->GetTriangles(1), original.GetTriangles(1));
    // The layout has no field for bounds, so this shows that the decoded mesh has them worked out
    // again from its data.
    EXPECT_EQ(decoded->bounds().size(), original.bounds().size());
}

TEST(MeshFileTest, RoundTripKeepsTheSkin) {
    const Mesh original = SkinnedMesh();
    const auto bytes = EncodeMesh(original);
    // 476 + 11 = 487: the two names take 4 and 5 characters, plus a zero byte after each.
    EXPECT_EQ(bytes.size(), kNamesAt + 11);
    std::string error;
    const auto decoded = DecodeMesh(bytes, &error);
    ASSERT_NE(decoded, nullptr) << error;
    EXPECT_EQ(decoded->boneWeights(), original.boneWeights());
    EXPECT_EQ(decoded->bindposes(), original.bindposes());
    EXPECT_EQ(decoded->boneNames(), (std::vector<std::string>{"Root", "Tip_R"}));
    EXPECT_EQ(decoded->vertices(), original.vertices());
    EXPECT_EQ(decoded->GetTriangles(1), original.GetTriangles(1));
    // Without skin the file is exactly what it was before skins existed.
    EXPECT_EQ(EncodeMesh(TwoPartMesh()).size(), kIndicesAt + 6 * 4);
    EXPECT_FALSE(DecodeMesh(EncodeMesh(TwoPartMesh()))->hasSkin());
}

TEST(MeshFileTest, RoundTripKeepsVertexColours) {
    Mesh original = TwoPartMesh();
    original.SetColors({{1, 0.5f, 0.25f, 1}, {0, 0, 0, 0}, {0.1f, 0.2f, 0.3f, 0.4f}, {1, 1, 1, 1}});
    // Colours add 4 x 16 = 64 bytes, which takes the encoded size from 244 to 308.
    const auto bytes = EncodeMesh(original);
    // Four floats a vertex after the tangents, before the indices.
    EXPECT_EQ(bytes.size(), kIndicesAt + 4 * 4 * 4 + 6 * 4);
    std::string error;
    const auto decoded = DecodeMesh(bytes, &error);
    ASSERT_NE(decoded, nullptr) << error;
    EXPECT_EQ(decoded->colors(), original.colors());
    EXPECT_EQ(decoded->tangents(), original.tangents());
    EXPECT_EQ(decoded->GetTriangles(1), original.GetTriangles(1));
    EXPECT_TRUE(DecodeMesh(EncodeMesh(TwoPartMesh()))->colors().empty());
}

TEST(MeshFileTest, OptionalChannelsMayBeMissing) {
    Mesh m;
    m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    m.SetTriangles({0, 1, 2});
    const auto decoded = DecodeMesh(EncodeMesh(m));
    ASSERT_NE(decoded, nullptr);
    // A channel that was never set decodes as an empty array, not as one zero per vertex.
    EXPECT_TRUE(decoded->normals().empty());
    EXPECT_TRUE(decoded->uv().empty());
    EXPECT_EQ(decoded->GetTriangles(0), (std::vector<int>{0, 1, 2}));
}

TEST(MeshFileTest, EveryTruncationIsAnError) {
    for (const Mesh& mesh : {TwoPartMesh(), SkinnedMesh()}) {
        const auto bytes = EncodeMesh(mesh);
        // Tries each shorter prefix, from 0 bytes to one byte less than the whole file, so cuts
        // fall inside header fields, floats and names alike. The bound must stay exclusive, since
        // the complete file decodes.
        for (std::size_t size = 0; size < bytes.size(); ++size) {
            std::string error;
            const std::vector<std::uint8_t> cut(bytes.begin(),
                                                bytes.begin() + static_cast<long>(size));
            EXPECT_EQ(DecodeMesh(cut, &error), nullptr) << "size " << size;
            EXPECT_FALSE(error.empty()) << "size " << size;
        }
    }
}

TEST(MeshFileTest, CorruptFilesGiveTheirReason) {
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        const char* reason;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Index count 4 is no multiple of 3, whereas 3000 is, so the latter gets past the triangle
    // check and fails on length instead. Index 4 is the first value past vertices 0 to 3. The NaN
    // lands 4 bytes into the floats, on the y of vertex 0.
    const Case cases[] = {
        {"magic", [](auto& b) { b[0] = 'X'; }, "mesh file: not a mesh file (bad magic)"},
        {"version", [](auto& b) { b[kVersionAt] = 2; }, "mesh file: unsupported version 2"},
        {"flags", [](auto& b) { b[kVersionAt + 1] |= 0x80; }, "mesh file: unknown flags"},
        {"huge vertex count", [](auto& b) { PutU32(b, kVertexCountAt, 0xFFFFFFFFu); },
         "mesh file: vertex or sub-mesh count out of range"},
        {"no sub-meshes", [](auto& b) { PutU32(b, kVertexCountAt + 4, 0); },
         "mesh file: vertex or sub-mesh count out of range"},
        {"partial triangle", [](auto& b) { PutU32(b, kFirstIndexCountAt, 4); },
         "mesh file: a sub-mesh holds a partial triangle"},
        {"count larger than the file", [](auto& b) { PutU32(b, kFirstIndexCountAt, 3000); },
         "mesh file: truncated"},
        {"trailing bytes", [](auto& b) { b.push_back(0); }, "mesh file: trailing bytes"},
        {"index past the vertices", [](auto& b) { PutU32(b, kIndicesAt, 4); },
         "mesh file: an index addresses no vertex"},
        {"not a number", [nan](auto& b) { std::memcpy(&b[kFloatsAt + 4], &nan, 4); },
         "mesh file: a number in the positions is not finite"},
    };
    for (const auto& c : cases) {
        // Encoding again for each case keeps the damage of one from reaching the next.
        auto bytes = EncodeMesh(TwoPartMesh());
        c.damage(bytes);
        std::string error;
        EXPECT_EQ(DecodeMesh(bytes, &error), nullptr) << c.what;
        EXPECT_EQ(error, c.reason) << c.what;
    }
}

TEST(MeshFileTest, BadSkinDataGivesItsReason) {
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        const char* reason;
    };
    const auto putU16 = [](std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
        std::memcpy(&b[at], &v, 2);
    };
    const auto putF32 = [](std::vector<std::uint8_t>& b, std::size_t at, float v) {
        std::memcpy(&b[at], &v, 4);
    };
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Vertex 2's record: bones at kSkinAt + 48, weights at kSkinAt + 56.
    const std::size_t shared = kSkinAt + 2 * 24;
    // From shared, +2 is the second bone index, and +8 and +12 are the weights 0.25 and 0.75. Bone
    // index 2 is one past the valid 0 and 1. A bone count of 3 asks for 64 more bytes of bind pose
    // than were written, hence the truncation error. A zero at kNamesAt + 2 splits "Root" into
    // "Ro" and "t", which makes three names for two bones.
    const Case cases[] = {
        {"bone index past the bones", [&](auto& b) { putU16(b, shared + 2, 2); },
         "mesh file: a bone index addresses no bone"},
        {"negative weight", [&](auto& b) { putF32(b, shared + 8, -0.25f); },
         "mesh file: a bone weight is negative or not finite"},
        {"weight not a number", [&](auto& b) { putF32(b, shared + 12, nan); },
         "mesh file: a bone weight is negative or not finite"},
        {"infinite weight", [&](auto& b) { putF32(b, shared + 8, inf); },
         "mesh file: a bone weight is negative or not finite"},
        {"vertex without weight",
         [&](auto& b) {
             // The vertex's other two weights are already 0, so clearing these two leaves it with
             // no weight at all.
             putF32(b, shared + 8, 0);
             putF32(b, shared + 12, 0);
         },
         "mesh file: a vertex has no bone weight"},
        {"bind pose not finite", [&](auto& b) { putF32(b, kBindposesAt + 64 + 52, inf); },
         "mesh file: a number in the bind poses is not finite"},
        {"no bones", [](auto& b) { PutU32(b, kBoneCountAt, 0); },
         "mesh file: bone count out of range"},
        {"more bones than the file holds", [](auto& b) { PutU32(b, kBoneCountAt, 3); },
         "mesh file: truncated"},
        {"a name without its end", [](auto& b) { b.back() = 'x'; },
         "mesh file: the bone names do not match the bone count"},
        {"one name too many", [](auto& b) { b[kNamesAt + 2] = 0; },
         "mesh file: the bone names do not match the bone count"},
        {"skin flag without skin data",
         [](auto& b) {
             // Starts over from a file without skin and then sets the skin bit. The bone count is
             // now read from byte 28, where this file has the x of vertex 0. That is 0.0f, four
             // zero bytes, so the count comes out as 0 and is rejected as out of range.
             b = EncodeMesh(TwoPartMesh());
             b[kVersionAt + 1] |= 8;
         },
         "mesh file: bone count out of range"},
    };
    for (const auto& c : cases) {
        auto bytes = EncodeMesh(SkinnedMesh());
        c.damage(bytes);
        std::string error;
        EXPECT_EQ(DecodeMesh(bytes, &error), nullptr) << c.what;
        EXPECT_EQ(error, c.reason) << c.what;
    }
}

TEST(MeshFileTest, ResourcesLoadMeshesFromASearchRoot) {
    TempDir dir;
    std::filesystem::create_directories(dir / "Resources/Models");
    const auto good = EncodeMesh(TwoPartMesh());
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before Resources opens it.
    std::ofstream(dir / "Resources/Models/Quad.mesh", std::ios::binary)
        .write(reinterpret_cast<const char*>(good.data()), static_cast<long>(good.size()));
    // Seven characters, one short of the 8-byte magic. Such a short file is reported as bad magic,
    // not as truncated.
    std::ofstream(dir / "Resources/Models/Broken.mesh", std::ios::binary) << "NAMESH1";
    Resources::AddSearchRoot(dir.Path().string());
    // Drops meshes cached by earlier tests, which could otherwise answer for the same resource
    // path.
    ResourceMeshes::ClearCache();

    const auto mesh = Resources::Load<Mesh>("Models/Quad");
    ASSERT_NE(mesh, nullptr);
    // The mesh was encoded under the name "quad", so the capital shows that the name comes from
    // the resource path.
    EXPECT_EQ(mesh->name, "Quad");
    EXPECT_EQ(mesh->vertexCount(), 4);
    EXPECT_EQ(Resources::Load<Mesh>("Models/Quad"), mesh) << "loaded once, then shared";

    LogCapture cap;
    EXPECT_EQ(Resources::Load<Mesh>("Models/Broken"), nullptr);
    const std::string file = (dir / "Resources/Models/Broken.mesh").string();
    EXPECT_TRUE(cap.Contains(LogType::Error,
                             "Resources: " + file + ": mesh file: not a mesh file (bad magic)"));
    EXPECT_EQ(Resources::Load<Mesh>("Models/Missing"), nullptr);
    // Search roots and cache are shared by the whole process; left in place, they would point
    // later tests at a temporary directory.
    Resources::ClearSearchRoots();
    ResourceMeshes::ClearCache();
}
