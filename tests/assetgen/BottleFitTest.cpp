#include "PropModels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

// The bottle in the colouring panel keeps one cap object and swaps the glass and polish meshes
// of the chosen brand under it, with any of the eleven caps on top. Every pairing must leave
// the cap resting on the neck: not above its lip (floating) and not down in the shoulder.
namespace {

constexpr float kEps = 1e-4f;

float Radius(Vector3 p) {
    return std::hypot(p.x, p.z);
}

float MinY(const Mesh& m) {
    float y = std::numeric_limits<float>::max();
    for (const Vector3& p : m.vertices()) {
        y = std::min(y, p.y);
    }
    return y;
}

float MaxY(const Mesh& m) {
    float y = std::numeric_limits<float>::lowest();
    for (const Vector3& p : m.vertices()) {
        y = std::max(y, p.y);
    }
    return y;
}

// Widest radius among the vertices whose height lies in [from, to].
float WidestBetween(const Mesh& m, float from, float to) {
    float r = 0;
    for (const Vector3& p : m.vertices()) {
        if (p.y >= from - kEps && p.y <= to + kEps) {
            r = std::max(r, Radius(p));
        }
    }
    return r;
}

struct Neck {
    float top;    // the lip
    float radius; // at the lip
    float base;   // where the straight neck meets the shoulder
};

Neck NeckOf(const Mesh& glass) {
    Neck n{MaxY(glass), 0, 0};
    n.radius = WidestBetween(glass, n.top, n.top);
    n.base = n.top;
    for (const Vector3& p : glass.vertices()) {
        if (std::fabs(Radius(p) - n.radius) < kEps) {
            n.base = std::min(n.base, p.y);
        }
    }
    return n;
}

TEST(BottleFitTest, EveryBrandsNeckEndsAtTheHeightTheCapsArePlacedAt) {
    const Neck first = NeckOf(*BuildBottleGlass(0));
    EXPECT_NEAR(first.top, kBottleNeckTop, kEps);
    for (int shape = 0; shape < static_cast<int>(BottleShapes().size()); ++shape) {
        const std::string& key = BottleShapes()[static_cast<std::size_t>(shape)].key;
        const Neck neck = NeckOf(*BuildBottleGlass(shape));
        EXPECT_NEAR(neck.top, first.top, kEps) << key;
        EXPECT_NEAR(neck.radius, first.radius, kEps) << key;
        EXPECT_LT(MaxY(*BuildBottlePolish(shape)), neck.base) << key << ": polish in the neck";
    }
}

TEST(BottleFitTest, EveryCapSeatsOnEveryNeck) {
    for (int cap = 1; cap <= 11; ++cap) {
        const auto mesh = BuildCap(cap);
        // Placed with its origin on the neck top, as every bottle places its cap.
        const float seat = kBottleNeckTop + MinY(*mesh);
        const float skirtRadius = WidestBetween(*mesh, MinY(*mesh), MinY(*mesh) + 0.03f);
        for (int shape = 0; shape < static_cast<int>(BottleShapes().size()); ++shape) {
            const Neck neck = NeckOf(*BuildBottleGlass(shape));
            const std::string pair =
                BottleShapes()[static_cast<std::size_t>(shape)].key + " + " + mesh->name;
            EXPECT_LT(seat, neck.top) << pair << ": the cap floats above the lip";
            EXPECT_GE(seat, neck.base) << pair << ": the cap sinks into the shoulder";
            EXPECT_GT(skirtRadius, neck.radius) << pair << ": the neck pokes through the cap";
        }
    }
}

} // namespace
