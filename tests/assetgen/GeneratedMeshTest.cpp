/*
 * Reads the meshes the build generated and checks their geometry with no renderer. The first test
 * runs the whole list through topology, winding, uv and size checks; the other two look at how the
 * uv layout sits on the nails and on the hand and foot skin. They share one loader that gives null
 * for a missing file, so each test asserts on the pointer before using the mesh. Triangles are
 * flat index lists read three at a time, which is why the loops step by 3.
 */
#include "platform/io/File.h"
#include "platform/render/MeshFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <sstream>
#include <tuple>

namespace {

// The path is relative to the generated Resources folder and has no extension. The budget is an
// exclusive limit: a mesh with exactly that many triangles fails.
struct MeshCase {
    std::string path;
    int triangleBudget;
    bool inward = false; // the background sphere is seen from inside
};

// The fixed models, 11 nails with 11 caps, 10 bottles in two parts, 6 rhinestones and 4 rings make
// 56 cases. A newly generated mesh is not checked until its name is added here.
std::vector<MeshCase> Cases() {
    std::vector<MeshCase> cases = {{"Models/Hand/femaleHand", 40000},
                                   {"Models/Foot/Foot02", 40000},
                                   {"Models/Foot/ToeNail", 2000},
                                   {"Models/WorldSphere", 8000, true}};
    for (int i = 1; i <= 11; ++i) {
        cases.push_back({"Models/Nails/New" + std::to_string(i), 2000});
        cases.push_back({"Models/Caps/poklopac_" + std::to_string(i), 8000});
    }
    for (const char* b : {"Amberlyn", "Bellweth", "Corvina", "Dunmore", "Elsmere", "Fenwick",
                          "Galloway", "Harwell", "Islay", "L"}) {
        cases.push_back({std::string("Models/Bottles/") + b + "Staklo", 8000});
        cases.push_back({std::string("Models/Bottles/") + b + "Lak", 8000});
    }
    for (const char* g : {"Round", "Oval", "Pear", "Heart", "Square", "Marquise"}) {
        cases.push_back({std::string("Models/Rhinestones/Rhinestone_") + g, 2000});
    }
    for (const char* r : {"Solitaire", "Halo", "Twist", "Signet"}) {
        cases.push_back({std::string("Models/Rings/Ring_") + r, 8000});
    }
    return cases;
}

// A file that cannot be read gives null without a failure of its own, so the caller has to assert.
// A file that is there but does not decode records the decoder's message here first.
std::shared_ptr<Mesh> Load(const std::string& path) {
    const auto bytes =
        File::ReadAllBytes(std::string(NA_GENERATED_DIR) + "/Resources/" + path + ".mesh");
    if (!bytes)
        return nullptr;
    std::string error;
    std::shared_ptr<Mesh> m = DecodeMesh(*bytes, &error);
    EXPECT_NE(m, nullptr) << path << ": " << error;
    return m;
}

using Key = std::tuple<long, long, long>;

// Rounds to steps of 1e-4 so that positions can be compared exactly as map keys: 0.12344 becomes
// 1234 and 0.12346 becomes 1235.
Key Quantise(Vector3 p) {
    return {std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)};
}

// Each directed edge once and its reverse once: a closed, consistently wound surface (after
// welding vertices that are split only for normals or uvs).
int OpenOrMisWoundEdges(const Mesh& m) {
    std::map<Key, int> ids;
    std::vector<int> weld(m.vertices().size());
    for (std::size_t i = 0; i < weld.size(); ++i) {
        // emplace keeps an existing entry, so a later vertex at the same position gets the id of
        // the first one. New positions are numbered 0, 1, 2 and so on, because the size is taken
        // before the insertion.
        weld[i] =
            ids.emplace(Quantise(m.vertices()[i]), static_cast<int>(ids.size())).first->second;
    }
    std::map<std::pair<int, int>, int> edges;
    const auto tris = m.triangles();
    for (std::size_t t = 0; t < tris.size(); t += 3) {
        for (int e = 0; e < 3; ++e) {
            // The modulo closes the loop: corners 0, 1, 2 give the edges 0-1, 1-2 and 2-0 in
            // winding order.
            ++edges[{weld[tris[t + e]], weld[tris[t + (e + 1) % 3]]}];
        }
    }
    int bad = 0;
    for (const auto& [edge, count] : edges) {
        const auto reverse = edges.find({edge.second, edge.first});
        // A hole leaves an edge without its reverse, and a neighbour wound the wrong way makes the
        // same directed edge count 2. The sum is over directed edges, so one faulty place can add
        // more than 1; only zero means closed.
        bad += (count != 1 || reverse == edges.end() || reverse->second != 1) ? 1 : 0;
    }
    return bad;
}

} // namespace

TEST(GeneratedMeshTest, EveryMeshIsClosedOutwardMappedAndWithinBudget) {
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.path);
        const auto m = Load(c.path);
        ASSERT_NE(m, nullptr) << "not generated";
        const auto& v = m->vertices();
        ASSERT_EQ(m->normals().size(), v.size());
        ASSERT_EQ(m->uv().size(), v.size());
        ASSERT_EQ(m->tangents().size(), v.size());
        const auto tris = m->triangles();
        EXPECT_LT(static_cast<int>(tris.size() / 3), c.triangleBudget);
        EXPECT_EQ(OpenOrMisWoundEdges(*m), 0);

        for (auto uv : m->uv()) {
            ASSERT_TRUE(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1) << uv.x << ", " << uv.y;
        }
        const float scale = m->bounds().size().magnitude();
        double volume = 0;
        int degenerate = 0, againstNormals = 0;
        for (std::size_t t = 0; t < tris.size(); t += 3) {
            const Vector3 a = v[tris[t]], b = v[tris[t + 1]], c3 = v[tris[t + 2]];
            const Vector3 face = Vector3::Cross(b - a, c3 - a);
            // The cross product's length is twice the triangle's area and grows with the square of
            // the model's size, so the limit does too: a bounds diagonal of 2 gives 4e-9.
            degenerate += face.magnitude() <= 1e-9f * scale * scale ? 1 : 0;
            // The sum is left unnormalised because only the sign of its dot product with the face
            // matters.
            const Vector3 n =
                m->normals()[tris[t]] + m->normals()[tris[t + 1]] + m->normals()[tris[t + 2]];
            againstNormals += Vector3::Dot(face, n) < 0 ? 1 : 0;
            // Signed volume of the tetrahedron from the origin to this face. Over a closed surface
            // the parts outside the body cancel, leaving a positive total for outward winding and
            // a negative one for inward, wherever the origin lies. That is why the edge check
            // above matters to this result.
            volume += Vector3::Dot(a, Vector3::Cross(b, c3)) / 6.0;
        }
        EXPECT_EQ(degenerate, 0);
        EXPECT_EQ(againstNormals, 0) << "faces wound against their vertex normals";
        if (c.inward) {
            EXPECT_LT(volume, 0) << "should face inwards";
        } else {
            EXPECT_GT(volume, 0) << "faces point inwards";
        }
    }
}

namespace {

// Top-surface triangles of a nail shape (facing out of the nail, -z).
std::vector<std::array<int, 3>> TopTriangles(const Mesh& m) {
    std::vector<std::array<int, 3>> top;
    const auto t = m.triangles();
    const auto& v = m.vertices();
    for (std::size_t i = 0; i < t.size(); i += 3) {
        const Vector3 n = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]).normalized();
        // A unit normal with z below -0.3 lies within about 72 degrees of -z, which keeps the
        // curved top and drops the underside and steep side walls.
        if (n.z < -0.3f)
            top.push_back({t[i], t[i + 1], t[i + 2]});
    }
    return top;
}

} // namespace

TEST(GeneratedMeshTest, NailShapesSpreadThePaintingTextureEvenly) {
    // Texel size along each direction of every top triangle, against the shape's mean texel
    // size: painting must not smear more than 1.5 times in any direction.
    for (int i = 1; i <= 11; ++i) {
        SCOPED_TRACE("New" + std::to_string(i));
        const auto m = Load("Models/Nails/New" + std::to_string(i));
        ASSERT_NE(m, nullptr);
        const auto& v = m->vertices();
        const auto& uv = m->uv();
        const auto top = TopTriangles(*m);
        double area3 = 0, areaUv = 0;
        for (const auto& t : top) {
            area3 += Vector3::Cross(v[t[1]] - v[t[0]], v[t[2]] - v[t[0]]).magnitude() / 2;
            const Vector2 a = uv[t[1]] - uv[t[0]], b = uv[t[2]] - uv[t[0]];
            areaUv += std::fabs(a.x * b.y - a.y * b.x) / 2;
        }
        // Model length per unit of uv, averaged over the top: an area of 4 painted from a uv area
        // of 0.25 gives sqrt(16) = 4. Dividing by it makes the test independent of the nail's
        // size.
        const double mean = std::sqrt(area3 / areaUv);
        double worst = 1;
        for (const auto& t : top) {
            // Jacobian of uv -> position: columns dP/du, dP/dv.
            const Vector2 e1 = uv[t[1]] - uv[t[0]], e2 = uv[t[2]] - uv[t[0]];
            const Vector3 p1 = v[t[1]] - v[t[0]], p2 = v[t[2]] - v[t[0]];
            // Twice the signed uv area, and the divisor that inverts the uv edge matrix. With e1 =
            // (0.5, 0) and e2 = (0, 0.5) it is 0.25, so du becomes p1 * 0.5 / 0.25 = 2 * p1.
            const double det = e1.x * e2.y - e1.y * e2.x;
            const Vector3 du = (p1 * e2.y - p2 * e1.y) * static_cast<float>(1 / det);
            const Vector3 dv = (p2 * e1.x - p1 * e2.x) * static_cast<float>(1 / det);
            const double a = Vector3::Dot(du, du), b = Vector3::Dot(du, dv),
                         c = Vector3::Dot(dv, dv);
            // The largest and smallest stretch are the square roots of the eigenvalues of the
            // matrix a, b, b, c. For a = 4, b = 0, c = 1 the root is 3, which gives stretches of 2
            // and 1 before the division by the mean.
            const double root = std::sqrt((a - c) * (a - c) + 4 * b * b);
            const double big = std::sqrt((a + c + root) / 2) / mean;
            // Rounding can push the smaller eigenvalue just below zero, where sqrt would give NaN.
            const double small = std::sqrt(std::max(0.0, (a + c - root) / 2)) / mean;
            // The reciprocal makes squeezing count like stretching: a smallest stretch of 0.5
            // scores 2.
            worst = std::max({worst, big, 1 / small});
        }
        EXPECT_LE(worst, 1.5);
        // The 2-texel margin keeps every coordinate off the texture's edge.
        for (auto c : uv) {
            EXPECT_TRUE(c.x >= 2.0f / 512 - 1e-6f && c.x <= 510.0f / 512 + 1e-6f);
            EXPECT_TRUE(c.y >= 2.0f / 512 - 1e-6f && c.y <= 510.0f / 512 + 1e-6f);
        }
    }
}

TEST(GeneratedMeshTest, TattooCellsLieOnTheSkinTheTattooCameraSees) {
    struct Anchor {
        const char* mesh;
        int x, y, size;
        Vector3 facing; // the side the tattoo view looks at
    };
    // Lower-left pixel of each cell on the 1024 skin texture, its mirror column, and its size.
    const Anchor anchors[] = {
        {"Models/Hand/femaleHand", 480, 580, 128, {0, 0, -1}},
        {"Models/Hand/femaleHand", 1024 - 480 - 128, 580, 128, {0, 0, -1}},
        {"Models/Hand/femaleHand", 390, 440, 256, {0, 0, -1}},
        {"Models/Hand/femaleHand", 1024 - 390 - 256, 440, 256, {0, 0, -1}},
        {"Models/Foot/Foot02", 590, 20, 128, {1, 0, 0}},
        {"Models/Foot/Foot02", 500, 20, 256, {1, 0, 0}},
    };
    for (const auto& a : anchors) {
        SCOPED_TRACE(std::string(a.mesh) + " at " + std::to_string(a.x) + ", " +
                     std::to_string(a.y));
        const auto m = Load(a.mesh);
        ASSERT_NE(m, nullptr);
        const auto t = m->triangles();
        const auto& v = m->vertices();
        const auto& uv = m->uv();
        // The cell's corners and centre must each land on skin facing the view.
        for (auto [fx, fy] :
             {std::pair{0.1f, 0.1f}, {0.9f, 0.1f}, {0.1f, 0.9f}, {0.9f, 0.9f}, {0.5f, 0.5f}}) {
            // Samples sit a tenth of the cell in from its border: x = 480, size 128 and fx = 0.1
            // give 492.8 / 1024 = 0.48125.
            const Vector2 p((a.x + fx * a.size) / 1024.0f, (a.y + fy * a.size) / 1024.0f);
            bool onFacingSkin = false;
            for (std::size_t i = 0; i < t.size() && !onFacingSkin; i += 3) {
                const Vector2 A = uv[t[i]], B = uv[t[i + 1]], C = uv[t[i + 2]];
                auto side = [](Vector2 o, Vector2 q, Vector2 r) {
                    return (q.x - o.x) * (r.y - o.y) - (q.y - o.y) * (r.x - o.x);
                };
                const float s1 = side(A, B, p), s2 = side(B, C, p), s3 = side(C, A, p);
                // Both signs are accepted so that triangles mirrored in uv space count as well,
                // and a zero lets a point on a shared edge belong to either triangle.
                const bool inside =
                    (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
                if (!inside)
                    continue;
                const Vector3 n =
                    Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]).normalized();
                // A dot product above 0.5 means within 60 degrees of the view's axis. A covering
                // triangle that fails this does not end the search; a later one over the same uv
                // point may still pass.
                onFacingSkin = std::fabs(Vector3::Dot(n, a.facing)) > 0.5f;
            }
            EXPECT_TRUE(onFacingSkin) << "cell point " << fx << ", " << fy;
        }
    }
}
