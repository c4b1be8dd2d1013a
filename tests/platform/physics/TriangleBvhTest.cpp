/*
 * Tests the triangle tree against a slow reference and probes edge cases with small hand-made
 * meshes. A generated sphere and a fixed number sequence supply geometry and rays; tree and
 * reference must agree on hit or miss and nearly on the distance. An agreed hit is then checked
 * again from its own triangle number and weights. The later tests use meshes whose answers are
 * known beforehand.
 */
#include "platform/physics/TriangleBvh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace {

constexpr float kPi = 3.14159265f;

struct Soup {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
};

// A UV sphere whose front faces point outwards (Cross(b - a, c - a) away from the centre).
Soup Sphere(float radius, int rings, int segments) {
    Soup s;
    for (int r = 0; r <= rings; ++r) {
        const float theta = kPi * r / rings;
        // k runs up to segments inclusive, so the seam column is stored twice, at phi 0 and 2 pi,
        // and the index loop needs no wrap-around.
        for (int k = 0; k <= segments; ++k) {
            const float phi = 2.0f * kPi * k / segments;
            s.vertices.push_back({radius * std::sin(theta) * std::cos(phi),
                                  radius * std::cos(theta),
                                  radius * std::sin(theta) * std::sin(phi)});
        }
    }
    const int row = segments + 1;
    for (int r = 0; r < rings; ++r) {
        for (int k = 0; k < segments; ++k) {
            const int a = r * row + k;
            const int b = a + row;
            // Two triangles per cell, so 50 rings of 50 segments give 5000. In ring 0 the corners
            // a and a + 1 are the same pole point, so the first triangle there has zero area, yet
            // it counts towards the 5000.
            s.indices.insert(s.indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    }
    return s;
}

// Deterministic on every standard library.
class Lcg {
public:
    float Next(float lo, float hi) {
        // Unsigned overflow wraps modulo 2^64 by definition. The top 24 bits fit a float exactly,
        // so unit lies in [0, 1).
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        const float unit = static_cast<float>(state_ >> 40) / static_cast<float>(1ull << 24);
        return lo + (hi - lo) * unit;
    }
    // A braced list is evaluated left to right, so x, y and z take their draws in a fixed order;
    // plain call arguments would not.
    Vector3 InBox(float h) { return {Next(-h, h), Next(-h, h), Next(-h, h)}; }

private:
    std::uint64_t state_ = 12345;
};

// The plain answer: every triangle, by plane intersection and edge sides.
std::optional<float> BruteForce(const Soup& s, Vector3 o, Vector3 d, float maxDistance,
                                TriangleSides sides) {
    std::optional<float> best;
    for (std::size_t k = 0; k + 2 < s.indices.size(); k += 3) {
        const Vector3 a = s.vertices[s.indices[k]];
        const Vector3 b = s.vertices[s.indices[k + 1]];
        const Vector3 c = s.vertices[s.indices[k + 2]];
        const Vector3 n = Vector3::Cross(b - a, c - a);
        // Negative when the ray meets the front face, since n points out of it. Zero means a
        // parallel ray or a zero-area triangle, skipped before it can divide t.
        const float facing = Vector3::Dot(n, d);
        if (facing == 0.0f || (sides == TriangleSides::Front && facing > 0.0f) ||
            (sides == TriangleSides::Back && facing < 0.0f)) {
            continue;
        }
        const float t = Vector3::Dot(n, a - o) / facing;
        const Vector3 p = o + d * t;
        // Inside means on the inner side of all three edges; >= lets points on an edge count.
        const bool inside = Vector3::Dot(Vector3::Cross(b - a, p - a), n) >= 0.0f &&
                            Vector3::Dot(Vector3::Cross(c - b, p - b), n) >= 0.0f &&
                            Vector3::Dot(Vector3::Cross(a - c, p - c), n) >= 0.0f;
        if (inside && t >= 0.0f && t <= maxDistance && (!best || t < *best)) {
            best = t;
        }
    }
    return best;
}

// Builds the hit point twice, from the corner weights and from the distance along the ray, and
// expects both to meet. u weighs the second corner, v the third, and the first gets the rest.
void ExpectHitConsistent(const Soup& s, Vector3 o, Vector3 d, const BvhHit& hit) {
    const int k = hit.triangle * 3;
    const Vector3 a = s.vertices[s.indices[k]];
    const Vector3 b = s.vertices[s.indices[k + 1]];
    const Vector3 c = s.vertices[s.indices[k + 2]];
    const Vector3 fromWeights = a * (1.0f - hit.u - hit.v) + b * hit.u + c * hit.v;
    const Vector3 alongRay = o + d * hit.distance;
    EXPECT_NEAR(fromWeights.x, alongRay.x, 1e-4f);
    EXPECT_NEAR(fromWeights.y, alongRay.y, 1e-4f);
    EXPECT_NEAR(fromWeights.z, alongRay.z, 1e-4f);
}

TEST(TriangleBvhTest, AgreesWithBruteForceOnRandomRays) {
    const Soup sphere = Sphere(1.0f, 50, 50); // 5000 triangles
    const TriangleBvh bvh(sphere.vertices, sphere.indices);
    ASSERT_EQ(bvh.triangleCount(), 5000);
    Lcg rng;
    int hits = 0;
    for (int i = 0; i < 400; ++i) {
        const Vector3 o = rng.InBox(3.0f);
        const Vector3 target = rng.InBox(1.2f);
        // Unnormalised on purpose: distances are in the direction's lengths.
        const Vector3 d = (target - o) * 0.5f;
        // The cycles of 3 and 4 share no factor, so every side setting runs both with and without
        // the distance limit.
        const TriangleSides sides = i % 3 == 0   ? TriangleSides::Front
                                    : i % 3 == 1 ? TriangleSides::Back
                                                 : TriangleSides::Both;
        // d is half the way to the target, so the target lies at distance 2 and this limit ends
        // the ray there.
        const float maxDistance = i % 4 == 0 ? 2.0f : std::numeric_limits<float>::infinity();
        const std::optional<float> expected = BruteForce(sphere, o, d, maxDistance, sides);
        BvhHit hit;
        const bool found = bvh.Raycast(o, d, maxDistance, sides, hit);
        ASSERT_EQ(found, expected.has_value()) << "ray " << i;
        if (found) {
            ++hits;
            EXPECT_NEAR(hit.distance, *expected, 1e-4f) << "ray " << i;
            ExpectHitConsistent(sphere, o, d, hit);
        }
    }
    EXPECT_GT(hits, 100); // the sample must exercise hits, not only misses
}

TEST(TriangleBvhTest, SidesDecideWhichShellAnInnerRayMeets) {
    const Soup sphere = Sphere(1.0f, 20, 20);
    const TriangleBvh bvh(sphere.vertices, sphere.indices);
    const Vector3 o{0.1f, 0.05f, 0.0f};
    const Vector3 d{0.3f, 0.2f, 1.0f};
    BvhHit hit;
    EXPECT_FALSE(bvh.Raycast(o, d, 100.0f, TriangleSides::Front, hit)); // sees only back faces
    ASSERT_TRUE(bvh.Raycast(o, d, 100.0f, TriangleSides::Back, hit));
    // 20 segments span 18 degrees each, so a flat's middle lies at cos 9 = 0.988 of the radius;
    // the rings add cos 4.5 = 0.997. Together that is about 0.985, within the 0.02.
    EXPECT_NEAR((o + d * hit.distance).magnitude(), 1.0f, 0.02f); // faceted: flats sit inside
}

TEST(TriangleBvhTest, SkipsInvalidTrianglesButKeepsTheirNumbers) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Triangle 0 addresses a missing vertex, 1 has a NaN corner, 2 is real (facing -z).
    const std::vector<Vector3> v{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {nan, 0, 0}};
    const std::vector<int> idx{0, 1, 9, 3, 1, 2, 0, 1, 2};
    const TriangleBvh bvh(v, idx);
    EXPECT_EQ(bvh.triangleCount(), 1);
    BvhHit hit;
    ASSERT_TRUE(bvh.Raycast({0.25f, 0.25f, -1.0f}, {0, 0, 1}, 10.0f, TriangleSides::Front, hit));
    // The number is the triangle's place in the index list, so it is 2 although just one triangle
    // was kept.
    EXPECT_EQ(hit.triangle, 2);
    EXPECT_FLOAT_EQ(hit.distance, 1.0f);
    EXPECT_NEAR(hit.u, 0.25f, 1e-6f); // weight of (0, 1, 0)
    EXPECT_NEAR(hit.v, 0.25f, 1e-6f); // weight of (1, 0, 0)
}

TEST(TriangleBvhTest, DistanceLimitIsInclusive) {
    const std::vector<Vector3> v{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    const TriangleBvh bvh(v, {0, 1, 2});
    BvhHit hit;
    const Vector3 o{0.2f, 0.2f, -2.0f};
    // The triangle is exactly 2 away: 1.999 falls short, 2.0 still reaches it, and a negative
    // limit finds nothing.
    EXPECT_FALSE(bvh.Raycast(o, {0, 0, 1}, 1.999f, TriangleSides::Front, hit));
    EXPECT_TRUE(bvh.Raycast(o, {0, 0, 1}, 2.0f, TriangleSides::Front, hit));
    EXPECT_FALSE(bvh.Raycast(o, {0, 0, 1}, -1.0f, TriangleSides::Front, hit));
}

TEST(TriangleBvhTest, CoincidentTrianglesStillBuild) {
    // Many copies of one triangle: no split plane separates them, yet the build must end with
    // small leaves and a traversal that finds them.
    std::vector<int> idx;
    for (int i = 0; i < 1000; ++i) {
        idx.insert(idx.end(), {0, 1, 2});
    }
    const TriangleBvh bvh({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, idx);
    EXPECT_EQ(bvh.triangleCount(), 1000);
    BvhHit hit;
    ASSERT_TRUE(bvh.Raycast({0.2f, 0.2f, -1.0f}, {0, 0, 1}, 5.0f, TriangleSides::Both, hit));
    EXPECT_FLOAT_EQ(hit.distance, 1.0f);
}

TEST(TriangleBvhTest, RayAlongAnAxisThroughASharedEdgeIsNotLost) {
    // Two triangles of a unit quad share the diagonal; a ray exactly on it must hit one.
    const std::vector<Vector3> v{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    const TriangleBvh bvh(v, {0, 1, 2, 0, 2, 3});
    BvhHit hit;
    EXPECT_TRUE(bvh.Raycast({0.5f, 0.5f, -1.0f}, {0, 0, 1}, 5.0f, TriangleSides::Front, hit));
    // This ray meets the corner both triangles share and runs along the border of the quad's
    // bounds, with two zero direction components.
    EXPECT_TRUE(bvh.Raycast({0.0f, 0.0f, -1.0f}, {0, 0, 1}, 5.0f, TriangleSides::Front, hit));
}

} // namespace
