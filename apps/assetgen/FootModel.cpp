#include "FootModel.h"

#include "NailFold.h"
#include "Occlusion.h"
#include "RingFit.h"
#include "SdfPrimitives.h"
#include "SurfaceNets.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

struct ToeSpec {
    const char* name;
    Vector3 base; // joint with the foot
    Vector3 tip;  // centre of the tip's rounding
    float radius;
};

const std::array<ToeSpec, 5> kToes = {{
    {"Thumb", {0.50f, 0.30f, -0.95f}, {0.58f, 0.27f, -1.58f}, 0.215f},
    {"Index", {0.18f, 0.27f, -0.92f}, {0.204f, 0.22f, -1.6f}, 0.125f},
    {"Middle", {-0.04f, 0.26f, -0.85f}, {-0.02f, 0.2f, -1.48f}, 0.118f},
    {"Ring", {-0.25f, 0.25f, -0.76f}, {-0.27f, 0.19f, -1.33f}, 0.112f},
    {"Pinky", {-0.44f, 0.24f, -0.62f}, {-0.478f, 0.18f, -1.12f}, 0.105f},
}};

Vector3 ToeJoint(const ToeSpec& t) {
    return Vector3::Lerp(t.base, t.tip, 0.55f) + Vector3(0, 0.02f, 0);
}

float Toe(Vector3 p, const ToeSpec& t) {
    const Vector3 q = p;
    const Vector3 joint = ToeJoint(t);
    float d = sdf::RoundCone(q, t.base, joint, t.radius * 1.08f, t.radius);
    d = sdf::SmoothMin(d, sdf::RoundCone(q, joint, t.tip, t.radius, t.radius * 0.96f), 0.04f);
    return d;
}

using ToeNailBeds = std::array<NailBed, 5>;

// The foot; with the toenails' beds, the toes' skin swells into the folds round each nail.
float FootField(Vector3 p, const ToeNailBeds* beds = nullptr) {
    float d = sdf::Ellipsoid(p, {0.05f, 0.42f, 0.35f}, {0.6f, 0.42f, 1.35f});
    d = sdf::SmoothMin(d, sdf::Ellipsoid(p, {0.06f, 0.3f, -0.7f}, {0.72f, 0.3f, 0.5f}), 0.3f);
    d = sdf::SmoothMin(d, sdf::Ellipsoid(p, {0.03f, 0.4f, 1.55f}, {0.44f, 0.42f, 0.52f}), 0.3f);
    d = sdf::SmoothMin(
        d, sdf::RoundCone(p, {0.05f, 0.55f, -0.35f}, {0.04f, 1.05f, 1.05f}, 0.36f, 0.46f), 0.35f);
    d = sdf::SmoothMin(d, sdf::RoundCone(p, {0.04f, 0.95f, 1.3f}, {0.06f, 3.9f, 1.5f}, 0.46f, 0.5f),
                       0.35f);
    // Ankle bones.
    d = sdf::SmoothMin(d, sdf::Ellipsoid(p, {0.42f, 1.05f, 1.25f}, {0.12f, 0.14f, 0.14f}), 0.12f);
    d = sdf::SmoothMin(d, sdf::Ellipsoid(p, {-0.38f, 0.98f, 1.35f}, {0.12f, 0.14f, 0.14f}), 0.12f);
    for (std::size_t i = 0; i < kToes.size(); ++i) {
        const float toe = Toe(p, kToes[i]);
        const float shaped =
            beds ? NailBedClip((*beds)[i], p, toe) - NailFoldLift((*beds)[i], p) : toe;
        d = sdf::SmoothMin(d, shaped, 0.1f);
    }
    // Flat sole.
    return sdf::SmoothMax(d, -p.y, 0.05f);
}

Quaternion Frame(Vector3 along, Vector3 out) {
    const Vector3 forward = (Vector3::zero() - out).normalized();
    const Vector3 up = (along - forward * Vector3::Dot(along, forward)).normalized();
    return Quaternion::LookRotation(forward, up);
}

ModelNode Node(const std::string& name, const std::string& parent, Vector3 worldPos,
               Quaternion worldRot, Vector3 parentPos, Quaternion parentRot, Vector3 scale,
               std::string mesh) {
    const Quaternion inv = Quaternion::Inverse(parentRot);
    return ModelNode{
        name,  parent,         inv * (worldPos - parentPos), (inv * worldRot).normalized(),
        scale, std::move(mesh)};
}

// The top of the toe straight above (x, z), where its nail lies.
Vector3 SurfaceFromAbove(float x, float z) {
    float y0 = 1.0f, y1 = 0.1f;
    for (int i = 0; i < 40; ++i) {
        const float ym = 0.5f * (y0 + y1);
        (FootField(Vector3(x, ym, z)) > 0 ? y0 : y1) = ym;
    }
    return Vector3(x, 0.5f * (y0 + y1), z);
}

// The toenail: cuticle a nail's length back from the tip, lying along the top of the toe (the
// line between the skin at the cuticle and near the free edge), so the toe's rise towards the
// foot does not tip it into the skin. Placed on the foot without the folds.
NailBed PlaceToeNail(const ToeSpec& t) {
    const Vector3 along = (t.tip - t.base).normalized();
    const float width = t.radius * 1.3f;
    const Vector3 cuticle = t.tip - along * (0.55f * width);
    const Vector3 front = cuticle + along * (0.8f * width);
    const Vector3 back = SurfaceFromAbove(cuticle.x, cuticle.z);
    const Vector3 ahead = SurfaceFromAbove(front.x, front.z);
    const Vector3 lie = (ahead - back).normalized();
    // Rolled to the skin across the nail too, so neither side dips into the toe.
    const Vector3 middle = Vector3::Lerp(back, ahead, 0.5f);
    const Vector3 side = Vector3::Cross(Vector3(0, 1, 0), lie).normalized() * (0.45f * width);
    const Vector3 left = SurfaceFromAbove(middle.x - side.x, middle.z - side.z);
    const Vector3 right = SurfaceFromAbove(middle.x + side.x, middle.z + side.z);
    Vector3 up = Vector3::Cross(right - left, lie).normalized();
    if (up.y < 0) {
        up = Vector3::zero() - up;
    }
    up = (up - lie * Vector3::Dot(up, lie)).normalized();
    return NailBed{back + up * (0.05f * width), Frame(lie, up), width};
}

ToeNailBeds PlaceToeNails() {
    ToeNailBeds beds;
    for (std::size_t i = 0; i < kToes.size(); ++i) {
        beds[i] = PlaceToeNail(kToes[i]);
    }
    return beds;
}

struct ToeRing {
    Vector3 at;
    float r;
};

// A toe ring sits where the toe first comes free of the forefoot (its proximal part is buried
// in the ball of the foot), sized to the widest skin round the toe there. The slot's scale is
// the band's inner radius; the band is 0.13 of it thick.
ToeRing FitToeRing(const ToeSpec& t, const DistanceField& field) {
    const Vector3 along = (t.tip - t.base).normalized();
    const float length = Vector3::Distance(t.base, t.tip);
    // Never onto the nail: its cuticle lies 0.7 radii behind the tip.
    const float last = 1.0f - (0.9f * t.radius) / length;
    for (float s = 0.4f; s <= last; s += 0.01f) {
        const Vector3 at = Vector3::Lerp(t.base, t.tip, s);
        if (const auto outer = RingFit::OuterRadius(field, at, along, 1.3f * t.radius)) {
            return {at, *outer * 1.02f};
        }
    }
    const Vector3 at = Vector3::Lerp(t.base, t.tip, last);
    return {at, t.radius * 1.12f};
}

} // namespace

Vector2 FootSkinUV(Vector3 p) {
    // The sole (never in view) shares the bottom row, so the tattoo rows start on the side.
    return Vector2(0.5f + (p.z - 0.2f) / 4.6f, std::max(0.0f, (p.y - 0.12f) / 3.85f));
}

GeneratedModel BuildFoot() {
    const ToeNailBeds beds = PlaceToeNails();
    const DistanceField bare = [](Vector3 p) { return FootField(p); };
    const DistanceField field = [&beds](Vector3 p) { return FootField(p, &beds); };
    SurfaceNetsOptions options;
    options.boundsMin = Vector3(-1.0f, -0.1f, -1.9f);
    options.boundsMax = Vector3(1.1f, 3.75f, 2.3f);
    options.cellSize = 0.04f;
    // The leg reaches past the top of the bounds; cap it there so the surface stays closed.
    const DistanceField capped = [&field](Vector3 p) {
        return sdf::SmoothMax(field(p), p.y - 3.6f, 0.05f);
    };
    MeshBuilder skin = PolygoniseField(capped, options);
    for (std::size_t i = 0; i < skin.positions().size(); ++i) {
        skin.uvs()[i] = FootSkinUV(skin.positions()[i]);
    }
    GeneratedModel model;
    model.skin = skin.Build("Foot02");
    BakeOcclusion(*model.skin, capped, 0.05f);
    auto& nodes = model.nodes;
    const Quaternion id = Quaternion::identity();
    nodes.push_back({"RoomFoot", "", {}, id, Vector3::one(), ""});
    nodes.push_back({"Foot02", "RoomFoot", {}, id, Vector3::one(), ""});
    nodes.push_back({"LookAt", "Foot02", {0.05f, 0.35f, -1.15f}, id, Vector3::one(), ""});
    nodes.push_back({"LookAtSide", "Foot02", {0.05f, 0.6f, 0.3f}, id, Vector3::one(), ""});
    nodes.push_back({"Mesh", "Foot02", {}, id, Vector3::one(), "Models/Foot/Foot02"});
    for (std::size_t i = 0; i < kToes.size(); ++i) {
        const auto& t = kToes[i];
        const std::string base = std::string("Leg_Toe_") + t.name;
        const Vector3 along = (t.tip - t.base).normalized();
        const Quaternion rot = Frame(along, Vector3(0, 1, 0));
        nodes.push_back(Node(base + "01_R", "Foot02", t.base, rot, {}, id, Vector3::one(), ""));
        const Vector3 joint = ToeJoint(t);
        nodes.push_back(
            Node(base + "02_R", base + "01_R", joint, rot, t.base, rot, Vector3::one(), ""));
        if (i > 0) {
            const ToeRing ring = FitToeRing(t, bare);
            nodes.push_back(Node("RingInstancaFoot_" + std::to_string(i - 1), base + "01_R",
                                 ring.at, rot, t.base, rot, Vector3(ring.r, ring.r, ring.r), ""));
        }
        const NailBed& bed = beds[i];
        nodes.push_back(Node("Mesh", base + "02_R", bed.origin, bed.rotation, joint, rot,
                             Vector3(bed.width, bed.width, bed.width), "Models/Nails/New11"));
    }
    return model;
}
