#include "NailShapes.h"

#include "MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace {

constexpr float kThickness = 0.06f;
constexpr float kCuticleDive = 0.035f;
constexpr int kRays = 64;
constexpr int kRings = 7;
constexpr float kMargin = 2.0f / 512.0f;
constexpr float kRimOpen = 0.55f;

float EdgeSmoothstep(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// The free edge of a rectangle of half width hw ending at length l, corners rounded by r.
float RoundedTip(float x, float hw, float l, float r) {
    const float ax = std::fabs(x);
    const float start = hw - r;
    if (ax <= start) {
        return l;
    }
    const float dx = std::min(ax - start, r);
    return l - r + std::sqrt(std::max(0.0f, r * r - dx * dx));
}

float Ellipse(float x, float a, float b, float centre) {
    const float t = std::clamp(x / a, -1.0f, 1.0f);
    return centre + b * std::sqrt(1.0f - t * t);
}

struct Outline {
    float length;
    std::function<float(float)> halfWidth; // of y
    std::function<float(float)> tip;       // largest y at x
    float ridge = 0;                       // extra thickness along the middle (edge shape)
};

Outline MakeOutline(int index) {
    auto constantWidth = [](float hw) { return [hw](float) { return hw; }; };
    switch (index) {
    case 0: // square
        return {1.3f, constantWidth(0.5f),
                [](float x) { return RoundedTip(x, 0.5f, 1.3f, 0.07f); }};
    case 1: // squoval
        return {1.35f, constantWidth(0.5f),
                [](float x) { return RoundedTip(x, 0.5f, 1.35f, 0.22f); }};
    case 2: // round
        return {1.38f, constantWidth(0.5f),
                [](float x) { return RoundedTip(x, 0.5f, 1.38f, 0.5f); }};
    case 3: // oval
        return {1.5f, [](float y) { return 0.5f - 0.04f * EdgeSmoothstep(0.6f, 1.5f, y); },
                [](float x) { return Ellipse(x, 0.48f, 0.6f, 0.9f); }};
    case 4: // almond
        return {1.55f, [](float y) { return 0.5f - 0.12f * EdgeSmoothstep(0.5f, 1.55f, y); },
                [](float x) { return Ellipse(x, 0.43f, 0.8f, 0.75f); }};
    case 5: // stiletto
        return {1.6f,
                [](float y) {
                    const float t = std::clamp((y - 0.55f) / 1.05f, 0.0f, 1.0f);
                    return 0.5f * (1.0f - std::pow(t, 1.15f)) + 0.004f;
                },
                [](float) { return 1.6f; }};
    case 6: // coffin
        return {1.55f,
                [](float y) { return 0.5f - 0.17f * std::clamp((y - 0.55f) / 1.0f, 0.0f, 1.0f); },
                [](float x) { return RoundedTip(x, 0.33f, 1.55f, 0.05f); }};
    case 7: // lipstick: one long slanted cut
        return {1.5f, [](float y) { return 0.5f - 0.02f * EdgeSmoothstep(0.6f, 1.5f, y); },
                [](float x) { return 1.5f - 0.45f * (0.5f - x); }};
    case 8: // edge: tapered with a raised centre line
        return {1.6f,
                [](float y) {
                    const float t = std::clamp((y - 0.5f) / 1.1f, 0.0f, 1.0f);
                    return 0.5f * (1.0f - std::pow(t, 1.6f)) + 0.004f;
                },
                [](float) { return 1.6f; }, 0.08f};
    case 9: // flare
        return {1.45f,
                [](float y) {
                    const float t = std::clamp((y - 0.6f) / 0.85f, 0.0f, 1.0f);
                    return 0.5f + 0.17f * std::pow(t, 1.5f);
                },
                [](float x) { return RoundedTip(x, 0.67f, 1.45f, 0.05f); }};
    default: // short natural
        return {1.1f, constantWidth(0.5f),
                [](float x) { return RoundedTip(x, 0.5f, 1.1f, 0.35f); }};
    }
}

// The proximal edge: a soft U, as the cuticle curves round the nail.
float Cuticle(float x) {
    const float t = std::clamp(x / 0.5f, -1.0f, 1.0f);
    return 0.12f * (1.0f - std::sqrt(1.0f - t * t));
}

bool Inside(const Outline& o, float x, float y) {
    return y >= Cuticle(x) && std::fabs(x) <= o.halfWidth(y) && y <= o.tip(x);
}

// The underside: a finger's cross curve (the plate's C-curve) and a gentle lengthwise curve.
// Just past the cuticle the plate dives into the skin, so the cuticle fold closes over its base.
float Underside(float x, float y) {
    const float dive = kCuticleDive * (1.0f - EdgeSmoothstep(0.0f, 0.12f, y));
    return 0.9f * x * x + 0.05f * y * y + dive;
}

// The plate is thickest over the middle of the bed and thins out towards the free edge and
// its sides, and where it slides under the cuticle.
float Thickness(const Outline& o, float x, float y) {
    const float hw = std::max(o.halfWidth(y), 0.05f);
    const float along = (0.45f + 0.55f * EdgeSmoothstep(0.0f, 0.3f, y)) *
                        (1.0f - 0.5f * EdgeSmoothstep(0.75f, o.length, y));
    // Measured against at least a third of the bed's width, so pointed tips do not turn steep.
    const float across =
        1.0f - 0.6f * EdgeSmoothstep(0.55f, 1.0f, std::fabs(x) / std::max(hw, 0.33f));
    return kThickness * along * across;
}

float Top(const Outline& o, float x, float y) {
    float z = Underside(x, y) - Thickness(o, x, y);
    if (o.ridge > 0) {
        const float hw = std::max(o.halfWidth(y), 0.05f);
        z -= o.ridge * std::max(0.0f, 1.0f - std::fabs(x) / hw) * EdgeSmoothstep(0.3f, 1.2f, y);
    }
    return z;
}

// Baked into the vertex colour: r, how open the plate is to the light (it darkens where it
// slides under the cuticle and towards the side walls); g, how much of the bed lies under it (1
// over the bed, 0 past the fingertip, where the free edge shows pale); b, the distance past the
// bed's end, 0.5 on the smile line and rising 1.25 per width towards the tip. b is linear in
// nail space, so the shader draws a clean smile line from it however large the triangles are.
Color NailShading(float x, float y) {
    const float cuticle = EdgeSmoothstep(0.0f, 0.14f, y);
    const float side = 1.0f - 0.4f * EdgeSmoothstep(0.38f, 0.5f, std::fabs(x));
    const float open = 0.45f + 0.55f * cuticle * side;
    // The bed ends in a smile line, reaching further along at the sides.
    const float end = 0.82f + 0.1f * std::min(1.0f, 4.0f * x * x);
    const float bed = 1.0f - EdgeSmoothstep(end - 0.05f, end + 0.05f, y);
    const float past = std::clamp(0.5f + 1.25f * (y - end), 0.0f, 1.0f);
    return Color(open, bed, past, 1.0f);
}

Vector3 SurfaceNormal(const std::function<float(float, float)>& z, float x, float y, float sign) {
    const float h = 1e-3f;
    const float dx = (z(x + h, y) - z(x - h, y)) / (2 * h);
    const float dy = (z(x, y + h) - z(x, y - h)) / (2 * h);
    return (Vector3(dx, dy, -1.0f) * sign).normalized();
}

std::vector<Vector2> BoundaryPoints(const Outline& o, Vector2 centre) {
    std::vector<Vector2> points;
    for (int i = 0; i < kRays; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kRays;
        const Vector2 dir(std::cos(a), std::sin(a));
        float r0 = 0.0f, r1 = 3.0f;
        for (int k = 0; k < 40; ++k) {
            const float rm = 0.5f * (r0 + r1);
            const Vector2 p = centre + dir * rm;
            (Inside(o, p.x, p.y) ? r0 : r1) = rm;
        }
        points.push_back(centre + dir * r0);
    }
    return points;
}

} // namespace

const std::vector<NailShapeInfo>& NailShapes() {
    static const std::vector<NailShapeInfo> shapes = {
        {"New1", "square"}, {"New2", "squoval"},  {"New3", "round"},         {"New4", "oval"},
        {"New5", "almond"}, {"New6", "stiletto"}, {"New7", "coffin"},        {"New8", "lipstick"},
        {"New9", "edge"},   {"New10", "flare"},   {"New11", "short natural"}};
    return shapes;
}

std::shared_ptr<Mesh> BuildNailShape(int index) {
    const Outline o = MakeOutline(index);
    const Vector2 centre(0.0f, 0.45f * o.length);
    const auto boundary = BoundaryPoints(o, centre);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (auto p : boundary) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    auto uvOf = [&](Vector2 p) {
        const float span = 1.0f - 2.0f * kMargin;
        return Vector2(kMargin + span * (p.x - minX) / (maxX - minX),
                       kMargin + span * (p.y - minY) / (maxY - minY));
    };
    const std::function<float(float, float)> top = [&o](float x, float y) { return Top(o, x, y); };
    const std::function<float(float, float)> under = [](float x, float y) {
        return Underside(x, y);
    };

    MeshBuilder b;
    // Top (sign -1: faces -z) and underside as fans of rings round the centre.
    for (int side = 0; side < 2; ++side) {
        const auto& z = side == 0 ? top : under;
        const float sign = side == 0 ? 1.0f : -1.0f;
        const int centreIndex =
            b.AddVertex(Vector3(centre.x, centre.y, z(centre.x, centre.y)),
                        SurfaceNormal(z, centre.x, centre.y, sign), uvOf(centre));
        const int first = b.vertexCount();
        for (int k = 1; k <= kRings; ++k) {
            const float t = static_cast<float>(k) / kRings;
            for (int i = 0; i < kRays; ++i) {
                // The outer ring is the boundary itself, so the rim shares its positions.
                const Vector2 p = k == kRings ? boundary[i] : centre + (boundary[i] - centre) * t;
                b.AddVertex(Vector3(p.x, p.y, z(p.x, p.y)), SurfaceNormal(z, p.x, p.y, sign),
                            uvOf(p));
            }
        }
        auto at = [&](int k, int i) { return first + (k - 1) * kRays + (i % kRays); };
        for (int i = 0; i < kRays; ++i) {
            if (side == 0) {
                b.AddTriangle(centreIndex, at(1, i + 1), at(1, i));
            } else {
                b.AddTriangle(centreIndex, at(1, i), at(1, i + 1));
            }
            for (int k = 1; k < kRings; ++k) {
                if (side == 0) {
                    b.AddQuad(at(k, i), at(k, i + 1), at(k + 1, i + 1), at(k + 1, i));
                } else {
                    b.AddQuad(at(k, i), at(k + 1, i), at(k + 1, i + 1), at(k, i + 1));
                }
            }
        }
    }
    // The rim joining the two edges, with normals out of the outline.
    const int rim = b.vertexCount();
    for (int i = 0; i < kRays; ++i) {
        const Vector2 prev = boundary[(i + kRays - 1) % kRays];
        const Vector2 next = boundary[(i + 1) % kRays];
        const Vector2 t = next - prev;
        const Vector3 n(t.y, -t.x, 0.0f);
        const Vector2 p = boundary[i];
        // Normals leaning well towards the faces beside the thin rim round its edges off, so
        // at grazing angles the rim does not catch the light as a bright line of its own.
        const Vector3 out = n.normalized() * 0.6f;
        b.AddVertex(Vector3(p.x, p.y, Top(o, p.x, p.y)), out + SurfaceNormal(top, p.x, p.y, 1.0f),
                    uvOf(p));
        b.AddVertex(Vector3(p.x, p.y, Underside(p.x, p.y)),
                    out + SurfaceNormal(under, p.x, p.y, -1.0f), uvOf(p));
    }
    for (int i = 0; i < kRays; ++i) {
        const int j = (i + 1) % kRays;
        b.AddQuad(rim + 2 * i, rim + 2 * j, rim + 2 * j + 1, rim + 2 * i + 1);
    }
    auto mesh = b.Build(NailShapes()[static_cast<std::size_t>(index)].name);
    std::vector<Color> shading;
    shading.reserve(b.positions().size());
    for (const Vector3& p : b.positions()) {
        shading.push_back(NailShading(p.x, p.y));
    }
    // Along the bed the rim lies in the groove between plate and skin, mostly in shade; the
    // free edge's rim stands in the open.
    for (std::size_t i = static_cast<std::size_t>(rim); i < shading.size(); ++i) {
        shading[i].r *= 1.0f - (1.0f - kRimOpen) * shading[i].g;
    }
    mesh->SetColors(std::move(shading));
    return mesh;
}
