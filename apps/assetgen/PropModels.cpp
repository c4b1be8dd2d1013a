#include "PropModels.h"

#include "MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kPiF = std::numbers::pi_v<float>;

struct BottleProfile {
    // The neck runs from the top of the body up to kBottleNeckTop, so a brand's character lies
    // in its neck length and body radii (as functions of height t in [0, 1] of the body).
    float neckLength;
    float baseRadius;
    float midRadius;
    float topRadius;
    float bulge; // where the widest point is, 0..1
    float bodyHeight() const { return kBottleNeckTop - neckLength; }
};

const std::vector<BottleProfile>& Profiles() {
    static const std::vector<BottleProfile> p = {
        {0.28f, 0.62f, 0.70f, 0.45f, 0.40f}, // Amberlyn: rounded barrel
        {0.14f, 0.44f, 0.44f, 0.42f, 0.50f}, // Bellweth: tall cylinder
        {0.40f, 0.80f, 0.72f, 0.30f, 0.20f}, // Corvina: cone
        {0.22f, 0.60f, 0.42f, 0.58f, 0.50f}, // Dunmore: hourglass
        {0.50f, 0.45f, 0.80f, 0.30f, 0.55f}, // Elsmere: globe
        {0.24f, 0.55f, 0.60f, 0.55f, 0.45f}, // Fenwick: classic
        {0.30f, 0.70f, 0.62f, 0.50f, 0.10f}, // Galloway: flat-shouldered
        {0.20f, 0.40f, 0.66f, 0.36f, 0.70f}, // Harwell: teardrop
        {0.45f, 0.80f, 0.84f, 0.78f, 0.50f}, // Islay: squat jar
        {0.34f, 0.52f, 0.56f, 0.30f, 0.30f}, // L: bell
    };
    return p;
}

float BodyRadius(const BottleProfile& b, float t) {
    // A smooth curve through base, widest and top radii.
    const float lower = b.baseRadius + (b.midRadius - b.baseRadius) *
                                           std::sin(0.5f * kPiF * std::min(t / b.bulge, 1.0f));
    if (t <= b.bulge) {
        return lower;
    }
    const float u = (t - b.bulge) / (1.0f - b.bulge);
    return b.midRadius + (b.topRadius - b.midRadius) * (1.0f - std::cos(0.5f * kPiF * u));
}

// The glass outline from the centre of the base, round the foot, up the body, shoulder and
// neck, to the centre of the lip. scale < 1 gives the polish inside, up to fill.
std::vector<Vector2> BottleOutline(const BottleProfile& b, float scale, float fill) {
    std::vector<Vector2> pts;
    const float body = b.bodyHeight();
    const float wall = 1.0f - scale;
    const float bottom = wall * 1.6f;
    const float top = fill < 1 ? body * fill : kBottleNeckTop;
    pts.push_back({0.0f, bottom});
    const float foot = 0.06f;
    // Rounded foot.
    for (int i = 0; i <= 4; ++i) {
        const float a = 0.5f * kPiF * static_cast<float>(i) / 4.0f;
        const float r0 = BodyRadius(b, 0) * scale;
        pts.push_back({r0 - foot + foot * std::sin(a), bottom + foot - foot * std::cos(a)});
    }
    const int rows = 22;
    const float start = bottom + foot;
    for (int i = 1; i <= rows; ++i) {
        const float y = start + static_cast<float>(i) / rows * (body - 0.08f - start);
        if (y >= top) {
            break;
        }
        pts.push_back({BodyRadius(b, y / body) * scale, y});
    }
    if (fill < 1) {
        pts.push_back({BodyRadius(b, std::min(top / body, 1.0f)) * scale, top});
        pts.push_back({0.0f, top});
        return pts;
    }
    // Shoulder round into the neck.
    const float rTop = b.topRadius;
    for (int i = 1; i <= 5; ++i) {
        const float a = 0.5f * kPiF * static_cast<float>(i) / 5.0f;
        pts.push_back({kBottleNeckRadius + (rTop - kBottleNeckRadius) * std::cos(a),
                       body - 0.08f + 0.08f * std::sin(a)});
    }
    pts.push_back({kBottleNeckRadius, kBottleNeckTop});
    pts.push_back({0.0f, kBottleNeckTop});
    return pts;
}

struct CapProfile {
    float height, bottomRadius, topRadius, dome;
};

const std::vector<CapProfile>& CapProfiles() {
    static const std::vector<CapProfile> c = {
        {0.95f, 0.24f, 0.22f, 0.05f}, {1.20f, 0.22f, 0.16f, 0.04f}, {0.70f, 0.30f, 0.30f, 0.10f},
        {1.05f, 0.26f, 0.10f, 0.08f}, {0.85f, 0.23f, 0.27f, 0.03f}, {1.10f, 0.25f, 0.25f, 0.25f},
        {0.60f, 0.34f, 0.28f, 0.12f}, {1.30f, 0.20f, 0.20f, 0.20f}, {0.90f, 0.28f, 0.18f, 0.18f},
        {0.75f, 0.27f, 0.32f, 0.06f}, {1.00f, 0.23f, 0.23f, 0.12f}};
    return c;
}

void FlatTriangle(MeshBuilder& b, Vector3 p0, Vector3 p1, Vector3 p2, int subMesh) {
    // The facet lists run the other way round, so swap the last two corners.
    std::swap(p1, p2);
    const Vector3 n = Vector3::Cross(p1 - p0, p2 - p0).normalized();
    auto uv = [](Vector3 p) {
        return Vector2(0.5f + 0.5f * std::clamp(p.x, -1.0f, 1.0f),
                       0.5f + 0.5f * std::clamp(p.y, -1.0f, 1.0f));
    };
    const int a = b.AddVertex(p0, n, uv(p0));
    const int c1 = b.AddVertex(p1, n, uv(p1));
    const int c2 = b.AddVertex(p2, n, uv(p2));
    b.AddTriangle(a, c1, c2, subMesh);
}

// Girdle outline radius of each cut at angle a (girdle about 1 unit across).
float CutRadius(int cut, float a) {
    const float c = std::cos(a), s = std::sin(a);
    switch (cut) {
    case 1: // oval
        return 0.5f / std::sqrt(c * c / 1.0f + s * s / 0.56f);
    case 2: { // pear: round at -y, pointed at +y
        const float k = 0.5f * (1.0f + s);
        return 0.5f * (0.78f + 0.3f * k * k * k) / std::sqrt(c * c * (1.0f + 1.2f * k) + s * s);
    }
    case 3: { // heart, lobes at +y, point at -y
        const float t = a - 0.5f * kPiF;
        const float r = 0.5f * (1.0f - 0.28f * std::cos(2.0f * t) + 0.1f * std::cos(t)) -
                        0.12f * std::exp(-8.0f * t * t);
        return std::max(r * 1.05f, 0.2f);
    }
    case 4: // square with small corners
        return 0.5f /
               std::pow(std::pow(std::fabs(c), 8.0f) + std::pow(std::fabs(s), 8.0f), 1.0f / 8.0f) *
               0.9f;
    case 5: // marquise: pointed at both ends of y
        return 0.5f * 0.55f / std::sqrt(c * c + s * s * 0.3025f) *
               (1.0f - 0.3f * std::pow(std::fabs(s), 6.0f));
    default:
        return 0.5f;
    }
}

// A brilliant: table, crown, girdle, pavilion, culet; flat facets.
MeshBuilder Stone(int cut, int facets, float scale, int subMesh, Vector3 offset) {
    MeshBuilder b(subMesh + 1);
    const float tableZ = -0.32f, crownZ = -0.12f, girdleTop = -0.05f, girdleBottom = 0.0f,
                culetZ = 0.48f;
    auto ring = [&](float radius, float z, float shift) {
        std::vector<Vector3> pts;
        for (int i = 0; i < facets; ++i) {
            const float a =
                2.0f * kPiF * (static_cast<float>(i) + shift) / static_cast<float>(facets);
            const float r = CutRadius(cut, a) * radius;
            pts.push_back(Vector3(r * std::cos(a), r * std::sin(a), z) * scale + offset);
        }
        return pts;
    };
    const auto table = ring(0.56f, tableZ, 0.0f);
    const auto crown = ring(0.82f, crownZ, 0.5f);
    const auto g0 = ring(1.0f, girdleTop, 0.0f);
    const auto g1 = ring(1.0f, girdleBottom, 0.0f);
    const Vector3 tableCentre = Vector3(0, 0, tableZ) * scale + offset;
    const Vector3 culet = Vector3(0, 0, culetZ) * scale + offset;
    for (int i = 0; i < facets; ++i) {
        const int j = (i + 1) % facets;
        FlatTriangle(b, tableCentre, table[i], table[j], subMesh);
        FlatTriangle(b, table[i], crown[i], table[j], subMesh);
        FlatTriangle(b, table[j], crown[i], g0[j], subMesh);
        FlatTriangle(b, crown[i], g0[i], g0[j], subMesh);
        FlatTriangle(b, crown[i], table[i], g0[i], subMesh);
        FlatTriangle(b, g0[i], g1[i], g1[j], subMesh);
        FlatTriangle(b, g0[i], g1[j], g0[j], subMesh);
        FlatTriangle(b, g1[i], culet, g1[j], subMesh);
    }
    return b;
}

// Points of a lathe about +y turned so its axis points along -z (towards the back of the
// finger), lifted to sit on the band.
void TurnToBack(MeshBuilder& b, int from, float lift) {
    for (int i = from; i < b.vertexCount(); ++i) {
        auto& p = b.positions()[static_cast<std::size_t>(i)];
        auto& n = b.normals()[static_cast<std::size_t>(i)];
        p = Vector3(p.x, p.z, -p.y - lift);
        n = Vector3(n.x, n.z, -n.y);
    }
}

std::vector<Vector2> BandProfile(float inner, float thickness, float width, float round) {
    std::vector<Vector2> pts;
    const float outer = inner + thickness;
    const int arc = 6;
    // Walk the cross-section: up the outside, in over the top, down the inside, out under.
    for (int i = 0; i <= arc; ++i) {
        const float a = -0.5f * kPiF + kPiF * static_cast<float>(i) / arc;
        pts.push_back({outer - round + round * std::cos(a), width * 0.5f * std::sin(a)});
    }
    pts.push_back({inner + 0.01f, width * 0.5f});
    pts.push_back({inner, width * 0.4f});
    pts.push_back({inner, -width * 0.4f});
    pts.push_back({inner + 0.01f, -width * 0.5f});
    pts.push_back(pts.front());
    return pts;
}

} // namespace

const std::vector<BottleShape>& BottleShapes() {
    static const std::vector<BottleShape> shapes = [] {
        const char* keys[] = {"Amberlyn", "Bellweth", "Corvina", "Dunmore", "Elsmere",
                              "Fenwick",  "Galloway", "Harwell", "Islay"};
        std::vector<BottleShape> s;
        for (int i = 0; i < 9; ++i) {
            s.push_back({keys[i], std::string(keys[i]) + "Staklo", std::string(keys[i]) + "Lak"});
        }
        s.push_back({"JuniperPolish_1", "LStaklo", "LLak"});
        s.push_back({"JuniperPolish_2", "LStaklo", "LLak"});
        return s;
    }();
    return shapes;
}

std::shared_ptr<Mesh> BuildBottleGlass(int shape) {
    const int profile = std::min(shape, 9);
    MeshBuilder b;
    AddLathe(b, BottleOutline(Profiles()[static_cast<std::size_t>(profile)], 1.0f, 1.0f), 48);
    return b.Build(BottleShapes()[static_cast<std::size_t>(shape)].glass);
}

std::shared_ptr<Mesh> BuildBottlePolish(int shape) {
    const int profile = std::min(shape, 9);
    MeshBuilder b;
    AddLathe(b, BottleOutline(Profiles()[static_cast<std::size_t>(profile)], 0.9f, 0.78f), 48);
    return b.Build(BottleShapes()[static_cast<std::size_t>(shape)].polish);
}

std::shared_ptr<Mesh> BuildCap(int number) {
    const auto& c = CapProfiles()[static_cast<std::size_t>(number - 1)];
    // The skirt starts kCapSkirt below the origin (the neck top it sits on), so the neck's lip
    // lies inside the cap.
    const float base = -kCapSkirt;
    std::vector<Vector2> pts = {
        {0.0f, base}, {c.bottomRadius - 0.02f, base}, {c.bottomRadius, base + 0.02f}};
    const int rows = 10;
    for (int i = 1; i <= rows; ++i) {
        const float t = static_cast<float>(i) / rows;
        pts.push_back({c.bottomRadius + (c.topRadius - c.bottomRadius) * t,
                       base + 0.02f + t * (c.height - c.dome)});
    }
    for (int i = 1; i <= 6; ++i) {
        const float a = 0.5f * kPiF * static_cast<float>(i) / 6.0f;
        pts.push_back(
            {c.topRadius * std::cos(a), base + 0.02f + c.height - c.dome + c.dome * std::sin(a)});
    }
    pts.back().x = 0.0f;
    MeshBuilder b;
    AddLathe(b, pts, 40);
    return b.Build("poklopac_" + std::to_string(number));
}

const std::vector<std::string>& RhinestoneNames() {
    static const std::vector<std::string> names = {"Rhinestone_Round",  "Rhinestone_Oval",
                                                   "Rhinestone_Pear",   "Rhinestone_Heart",
                                                   "Rhinestone_Square", "Rhinestone_Marquise"};
    return names;
}

std::shared_ptr<Mesh> BuildRhinestone(int cut) {
    const int facets = cut == 4 ? 16 : 24;
    return Stone(cut, facets, 1.0f, 0, Vector3::zero())
        .Build(RhinestoneNames()[static_cast<std::size_t>(cut)]);
}

const std::vector<std::string>& RingNames() {
    static const std::vector<std::string> names = {"Ring_Solitaire", "Ring_Halo", "Ring_Twist",
                                                   "Ring_Signet"};
    return names;
}

std::shared_ptr<Mesh> BuildRing(int style) {
    MeshBuilder b(3);
    const float width = style == 3 ? 0.5f : 0.32f;
    AddLathe(b, BandProfile(1.0f, 0.13f, width, 0.065f), 64, 0);
    // The head: a cup of metal on the back of the band.
    int from = b.vertexCount();
    std::vector<Vector2> head;
    switch (style) {
    case 0:
        head = {{0, 0}, {0.12f, 0}, {0.22f, 0.12f}, {0.28f, 0.28f}, {0.2f, 0.3f}, {0, 0.3f}};
        break;
    case 1:
        head = {{0, 0}, {0.3f, 0}, {0.42f, 0.12f}, {0.44f, 0.2f}, {0.3f, 0.22f}, {0, 0.22f}};
        break;
    case 2:
        head = {{0, 0}, {0.16f, 0}, {0.2f, 0.2f}, {0.26f, 0.34f}, {0.18f, 0.36f}, {0, 0.36f}};
        break;
    default:
        head = {{0, 0}, {0.38f, 0}, {0.4f, 0.1f}, {0.36f, 0.14f}, {0, 0.14f}};
        break;
    }
    AddLathe(b, head, 32, 1);
    TurnToBack(b, from, 1.08f);
    // Accents: small stones along the band beside the head.
    const int count = style == 3 ? 0 : (style == 1 ? 10 : 4);
    for (int i = 0; i < count; ++i) {
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        const float step = static_cast<float>(i / 2 + 1);
        const float a = 0.5f * kPiF + side * (style == 1 ? 0.2f : 0.28f) * step;
        // Around the band (finger along y), at the band's outer surface.
        const float r = 1.14f;
        MeshBuilder stone = Stone(0, 12, 0.1f, 2, Vector3::zero());
        for (auto& p : stone.positions()) {
            // Stone's -z (table) turned to face outwards at angle a round the y axis.
            const Vector3 outward(std::cos(a), 0, -std::sin(a));
            const Vector3 side3(std::sin(a), 0, std::cos(a));
            p = side3 * p.x + Vector3(0, p.y, 0) - outward * p.z + outward * r;
        }
        for (auto& n : stone.normals()) {
            const Vector3 outward(std::cos(a), 0, -std::sin(a));
            const Vector3 side3(std::sin(a), 0, std::cos(a));
            n = (side3 * n.x + Vector3(0, n.y, 0) - outward * n.z).normalized();
        }
        b.Append(stone, 2);
    }
    if (style == 3) {
        // The signet's accent is its polished face plate.
        from = b.vertexCount();
        AddLathe(b, {{0, 0.14f}, {0.3f, 0.14f}, {0.3f, 0.16f}, {0, 0.16f}}, 32, 2);
        TurnToBack(b, from, 1.08f);
    }
    return b.Build(RingNames()[static_cast<std::size_t>(style)]);
}

std::shared_ptr<Mesh> BuildWorldSphere() {
    std::vector<Vector2> pts;
    const int rows = 32;
    for (int i = 0; i <= rows; ++i) {
        const float phi = kPiF * static_cast<float>(i) / rows;
        pts.push_back({50.0f * std::sin(phi), -50.0f * std::cos(phi)});
    }
    pts.front().x = 0.0f;
    pts.back().x = 0.0f;
    MeshBuilder b;
    AddLathe(b, pts, 64, 0, true);
    return b.Build("WorldSphere");
}
