#include "HandModel.h"

#include "NailFold.h"
#include "Occlusion.h"
#include "SdfPrimitives.h"
#include "SurfaceNets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>

namespace {

constexpr float kAxisZ = 0.25f;
constexpr float kFingerSquash = 1.18f;
constexpr float kTipReach = 0.3f; // nail widths

struct FingerSpec {
    const char* name;            // "Index" -> "IndexFinger1_R"
    const char* nailName;        // nail object
    Vector3 base;                // knuckle (thumb: its root on the palm)
    Vector3 nailCenter;          // middle of the nail bed, as the finger views aim at it
    std::array<float, 4> radii;  // knuckle, middle joint, last joint, tip
    std::array<float, 2> joints; // joint positions as fractions of the finger's length
};

// Knuckles across the top of the palm and nail centres where the finger views look.
const std::array<FingerSpec, 5> kFingers = {{
    {"Thumb",
     "1ThumbEdgeNAIL_OBJ",
     {-1.45f, -2.45f, kAxisZ},
     {-2.613155f, -1.362409f, 0},
     {0.345f, 0.305f, 0.278f, 0.236f},
     {0.40f, 0.72f}},
    {"Index",
     "2IndexEdgeNAIL_OBJ",
     {-1.2f, -1.25f, kAxisZ},
     {-1.739086f, 0.8391604f, 0},
     {0.286f, 0.244f, 0.221f, 0.193f},
     {0.45f, 0.73f}},
    {"Middle",
     "3MiddleEdgeNAIL_OBJ",
     {-0.38f, -1.05f, kAxisZ},
     {-0.568215f, 1.287473f, 0},
     {0.297f, 0.253f, 0.227f, 0.199f},
     {0.45f, 0.73f}},
    {"Ring",
     "4RingEdgeNAIL_OBJ",
     {0.42f, -1.2f, kAxisZ},
     {1.04478f, 0.9587517f, 0},
     {0.274f, 0.233f, 0.211f, 0.186f},
     {0.45f, 0.73f}},
    {"Pinky",
     "5PinkyEdgeNAIL_OBJ",
     {1.12f, -1.52f, kAxisZ},
     {2.203501f, 0.2333763f, 0},
     {0.237f, 0.204f, 0.183f, 0.164f},
     {0.45f, 0.73f}},
}};

struct FingerBones {
    std::array<Vector3, 4> points; // knuckle, joint, joint, tip centre
    Vector3 dir;
    float length = 0;
    float nailDistance = 0;
};

float NailWidth(const FingerSpec& f) {
    return f.radii[2] * 1.55f;
}

FingerBones Bones(const FingerSpec& f) {
    FingerBones b;
    Vector3 nail = f.nailCenter;
    nail.z = kAxisZ;
    const Vector3 d = nail - f.base;
    b.dir = d.normalized();
    // The finger ends a little over half a nail width past the nail's middle, so long shapes
    // overhang the fingertip the way real free edges do.
    b.nailDistance = d.magnitude();
    b.length = b.nailDistance + 0.55f * NailWidth(f);
    b.points[0] = f.base;
    b.points[1] = f.base + b.dir * (b.length * f.joints[0]);
    b.points[2] = f.base + b.dir * (b.length * f.joints[1]);
    // The last phalanx reaches on past the finger's length, so the fingertip lies under most
    // of the nail: a nail bed about as long as it is wide.
    b.points[3] = f.base + b.dir * (b.length + kTipReach * NailWidth(f) - f.radii[3]);
    // A relaxed hand: each joint a little bent towards the palm (+z).
    b.points[2].z += 0.02f;
    b.points[3].z += 0.05f;
    return b;
}

float Finger(Vector3 p, const FingerSpec& f, const FingerBones& b) {
    const Vector3 q = sdf::SquashZ(p, kAxisZ, kFingerSquash);
    float d = sdf::RoundCone(q, b.points[0], b.points[1], f.radii[0], f.radii[1]);
    // The phalanges share their joint spheres, so a plain union joins them without a seam; a
    // smooth one would swell every joint into a ring under the salon light.
    d = std::min(d, sdf::RoundCone(q, b.points[1], b.points[2], f.radii[1], f.radii[2]));
    d = std::min(d, sdf::RoundCone(q, b.points[2], b.points[3], f.radii[2], f.radii[3]));
    // Fingertip pad: fuller on the palm side, under the nail.
    const Vector3 pad = b.points[3] - b.dir * (f.radii[3] * 1.2f) + Vector3(0, 0, 0.06f);
    d = sdf::SmoothMin(
        d, sdf::Ellipsoid(q, pad, Vector3(f.radii[3], f.radii[3] * 1.5f, f.radii[3] * 0.9f)),
        0.06f);
    // A soft knuckle on the back of the middle joint (the last joint stays clear of the nail);
    // the thumb's would stand out as a lump in its side view.
    if (&f == &kFingers[0]) {
        return d;
    }
    const Vector3 k = b.points[1] + Vector3(0, 0, -0.02f);
    d = sdf::SmoothMin(
        d, sdf::Ellipsoid(q, k, Vector3(f.radii[1] * 0.85f, f.radii[1] * 1.3f, f.radii[1] * 0.9f)),
        0.1f);
    return d;
}

NailBed PlaceNail(const FingerSpec& f, const FingerBones& b, const DistanceField& field);

// The hand's distance field. The nails are placed on the field without their folds (so they sit
// where the finger views look), then the folds swell the skin round them.
struct HandField {
    std::array<FingerBones, 5> bones;
    std::array<NailBed, 5> beds;
    bool folds = false;

    explicit HandField(bool withFolds = true) {
        for (std::size_t i = 0; i < kFingers.size(); ++i) {
            bones[i] = Bones(kFingers[i]);
        }
        if (withFolds) {
            const HandField bare(false);
            const DistanceField field = [&bare](Vector3 p) { return bare(p); };
            for (std::size_t i = 0; i < kFingers.size(); ++i) {
                beds[i] = PlaceNail(kFingers[i], bones[i], field);
            }
            folds = true;
        }
    }

    float Palm(Vector3 p) const {
        const Vector3 q = sdf::SquashZ(p, kAxisZ + 0.05f, 1.55f);
        const std::array<Vector3, 4> roots = {{{-0.62f, -3.15f, kAxisZ},
                                               {-0.22f, -3.25f, kAxisZ},
                                               {0.2f, -3.25f, kAxisZ},
                                               {0.55f, -3.1f, kAxisZ}}};
        float d = 1e9f;
        for (int i = 0; i < 4; ++i) {
            const Vector3 top =
                kFingers[static_cast<std::size_t>(i + 1)].base + Vector3(0, -0.1f, 0);
            d = sdf::SmoothMin(d, sdf::RoundCone(q, roots[i], top, 0.46f, 0.34f), 0.5f);
        }
        // The knuckle line: fills the valleys between the finger roots on the back of the hand,
        // which the salon light turned into dark hollows.
        d = sdf::SmoothMin(d,
                           sdf::RoundCone(q, kFingers[1].base + Vector3(0.05f, -0.08f, 0),
                                          kFingers[4].base + Vector3(-0.05f, -0.08f, 0), 0.24f,
                                          0.21f),
                           0.35f);
        // Wrist and the start of the forearm.
        d = sdf::SmoothMin(
            d, sdf::RoundCone(q, {0.0f, -3.4f, kAxisZ}, {0.15f, -6.2f, kAxisZ}, 0.78f, 0.86f),
            0.5f);
        return d;
    }

    float Thenar(Vector3 p) const {
        const Vector3 q = sdf::SquashZ(p, kAxisZ + 0.1f, 1.35f);
        return sdf::RoundCone(q, {-0.45f, -3.2f, kAxisZ + 0.05f}, kFingers[0].base, 0.5f, 0.34f);
    }

    float operator()(Vector3 p) const {
        float d = sdf::SmoothMin(Palm(p), Thenar(p), 0.35f);
        for (std::size_t i = 0; i < kFingers.size(); ++i) {
            const float k = i == 0 ? 0.3f : 0.22f;
            d = sdf::SmoothMin(d, FingerWithFolds(p, i), k);
        }
        return d;
    }

    float FingerWithFolds(Vector3 p, std::size_t i) const {
        const float d = Finger(p, kFingers[i], bones[i]);
        return folds ? NailBedClip(beds[i], p, d) - NailFoldLift(beds[i], p) : d;
    }
};

// The skin surface point straight behind (x, y) seen from the camera side, and its normal.
Vector3 SurfaceFromFront(const DistanceField& field, float x, float y) {
    float z0 = -1.5f, z1 = kAxisZ;
    for (int i = 0; i < 40; ++i) {
        const float zm = 0.5f * (z0 + z1);
        (field(Vector3(x, y, zm)) > 0 ? z0 : z1) = zm;
    }
    return Vector3(x, y, 0.5f * (z0 + z1));
}

// Right-handed frame as a rotation: +y along dir, -z along out (the back of the finger).
Quaternion HandFrame(Vector3 dir, Vector3 out) {
    const Vector3 forward = (Vector3::zero() - out).normalized();
    const Vector3 up = (dir - forward * Vector3::Dot(dir, forward)).normalized();
    return Quaternion::LookRotation(forward, up);
}

struct WorldNode {
    ModelNode node;
    Vector3 position;
    Quaternion rotation;
};

ModelNode ToLocal(const std::string& name, const WorldNode& parent, Vector3 position,
                  Quaternion rotation, Vector3 scale, std::string mesh) {
    ModelNode n;
    n.name = name;
    n.parent = parent.node.name;
    const Quaternion inv = Quaternion::Inverse(parent.rotation);
    n.localPosition = inv * (position - parent.position);
    n.localRotation = (inv * rotation).normalized();
    n.localScale = scale;
    n.mesh = std::move(mesh);
    return n;
}

// The nail bed: its width follows the last phalanx; the shell's origin is the cuticle.
NailBed PlaceNail(const FingerSpec& f, const FingerBones& b, const DistanceField& field) {
    const float width = NailWidth(f);
    const Vector3 centre = b.points[0] + b.dir * b.nailDistance;
    const Vector3 cuticle = centre - b.dir * (0.5f * width);
    const Vector3 onSkin = SurfaceFromFront(field, cuticle.x, cuticle.y);
    const Vector3 normal = FieldNormal(field, onSkin, 0.01f);
    // Sink the shell's underside a little into the bed so no skin shows beneath it.
    const Vector3 at = onSkin - normal * (0.035f * width);
    const Vector3 dir = (b.points[3] - b.points[2]).normalized();
    return NailBed{at, HandFrame(dir, normal), width};
}

void AddFingerNodes(const FingerSpec& f, const FingerBones& b, const HandField& hand,
                    const WorldNode& palm, int fingerIndex, std::vector<ModelNode>& nodes) {
    WorldNode parent = palm;
    for (int j = 0; j < 3; ++j) {
        const std::string name = std::string(f.name) + "Finger" + std::to_string(j + 1) + "_R";
        const Vector3 dir = (b.points[j + 1] - b.points[j]).normalized();
        const Quaternion rot = HandFrame(dir, Vector3(0, 0, -1));
        nodes.push_back(ToLocal(name, parent, b.points[j], rot, Vector3::one(), ""));
        WorldNode next{nodes.back(), b.points[j], rot};
        if (j == 0 && fingerIndex > 0) {
            // Ring slot halfway along the first phalanx, scaled to the finger's radius.
            const Vector3 at = Vector3::Lerp(b.points[0], b.points[1], 0.55f);
            const float r = 0.5f * (f.radii[0] + f.radii[1]) * 1.03f;
            nodes.push_back(ToLocal("RingInstanca_" + std::to_string(fingerIndex - 1), next, at,
                                    rot, Vector3(r, r, r), ""));
        }
        parent = next;
    }
    const NailBed& bed = hand.beds[static_cast<std::size_t>(fingerIndex)];
    nodes.push_back(ToLocal(f.nailName, parent, bed.origin, bed.rotation,
                            Vector3(bed.width, bed.width, bed.width), ""));
}

// ---- skin weights ----

constexpr std::size_t kWristBone = 0;
constexpr std::size_t kPalmBone = 1;
constexpr std::size_t kBoneCount = 2 + 3 * kFingers.size();

std::size_t PhalanxBone(std::size_t finger, std::size_t phalanx) {
    return 2 + 3 * finger + phalanx;
}

std::vector<std::string> HandBoneNames() {
    std::vector<std::string> names = {"Wrist_R", "Palm_R"};
    for (const auto& f : kFingers) {
        for (int j = 1; j <= 3; ++j) {
            names.push_back(std::string(f.name) + "Finger" + std::to_string(j) + "_R");
        }
    }
    return names;
}

// 0 below -1, 1 above 1, smooth in between.
float SmoothBlend(float x) {
    const float t = std::clamp(0.5f * (x + 1.0f), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// 0 up to from, 1 from to on, smooth in between.
float SmoothBlend(float x, float from, float to) {
    return SmoothBlend(2.0f * (x - from) / (to - from) - 1.0f);
}

// Where the wrist bends: the forearm below it follows Wrist_R, the hand above it Palm_R.
constexpr float kWristBendY = -3.45f;
constexpr float kWristBlendHalfWidth = 0.45f;
// How far on either side of a joint the skin blends between its two bones, per joint radius.
constexpr float kKnuckleBlend = 0.7f;
constexpr float kJointBlend = 0.65f;
// How far before the cuticle the last joint's blend ends.
constexpr float kCuticleClearance = 0.03f;
// Parts whose distance is this much worse than the nearest part's get no weight.
constexpr float kPartBlend = 0.12f;

using BoneSplit = std::array<float, kBoneCount>;

BoneSplit PalmSplit(Vector3 p) {
    BoneSplit w{};
    const float palm = SmoothBlend((p.y - kWristBendY) / kWristBlendHalfWidth);
    w[kPalmBone] = palm;
    w[kWristBone] = 1.0f - palm;
    return w;
}

// Along a finger: the palm before the knuckle, then each phalanx, blending across each joint's
// plane (the bisector of the bones meeting there) over about the joint's radius. The last
// joint's blend ends before the nail's cuticle, so the skin under the nail moves with the nail
// (the thumb's nail starts close behind its joint).
BoneSplit FingerSplit(Vector3 p, std::size_t finger, const FingerBones& b) {
    const FingerSpec& f = kFingers[finger];
    const Vector3 cuticle = b.points[0] + b.dir * (b.nailDistance - 0.5f * NailWidth(f));
    std::array<float, 3> past{}; // how far p is past joint k, 0 ... 1, never more than k - 1
    for (std::size_t k = 0; k < 3; ++k) {
        const Vector3 into = (b.points[k + 1] - b.points[k]).normalized();
        const Vector3 normal =
            k == 0 ? into : (into + (b.points[k] - b.points[k - 1]).normalized()).normalized();
        const float halfWidth = f.radii[k] * (k == 0 ? kKnuckleBlend : kJointBlend);
        float distalEnd = halfWidth;
        if (k == 2) {
            distalEnd = std::min(halfWidth,
                                 Vector3::Dot(cuticle - b.points[k], normal) - kCuticleClearance);
        }
        past[k] = SmoothBlend(Vector3::Dot(p - b.points[k], normal), -halfWidth, distalEnd);
        if (k > 0) {
            past[k] = std::min(past[k], past[k - 1]);
        }
    }
    BoneSplit w{};
    w[kPalmBone] = 1.0f - past[0];
    w[PhalanxBone(finger, 0)] = past[0] - past[1];
    w[PhalanxBone(finger, 1)] = past[1] - past[2];
    w[PhalanxBone(finger, 2)] = past[2];
    return w;
}

// The four strongest bones, renormalised; tiny weights are dropped.
BoneWeight StrongestFour(const BoneSplit& split) {
    std::array<std::size_t, kBoneCount> order;
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(),
                     [&split](std::size_t a, std::size_t c) { return split[a] > split[c]; });
    BoneWeight out;
    float total = 0.0f;
    for (std::size_t i = 0; i < 4; ++i) {
        const float w = split[order[i]] >= 1e-3f ? split[order[i]] : 0.0f;
        out.boneIndex[i] = w > 0.0f ? static_cast<int>(order[i]) : 0;
        out.weight[i] = w;
        total += w;
    }
    for (float& w : out.weight) {
        w /= total;
    }
    return out;
}

// Each skin vertex shares itself among the parts it is nearest to (the palm with the wrist and
// the five fingers, by the distance fields that shaped them), then each part splits its share
// among its bones by where the vertex lies along it.
BoneWeight HandBoneWeight(Vector3 p, const HandField& hand) {
    std::array<float, kFingers.size() + 1> distance{};
    distance[0] = sdf::SmoothMin(hand.Palm(p), hand.Thenar(p), 0.35f);
    for (std::size_t i = 0; i < kFingers.size(); ++i) {
        distance[i + 1] = hand.FingerWithFolds(p, i);
    }
    const float nearest = *std::min_element(distance.begin(), distance.end());
    BoneSplit total{};
    for (std::size_t part = 0; part < distance.size(); ++part) {
        const float share = SmoothBlend(1.0f - 2.0f * (distance[part] - nearest) / kPartBlend);
        if (share <= 0.0f) {
            continue;
        }
        const BoneSplit split =
            part == 0 ? PalmSplit(p) : FingerSplit(p, part - 1, hand.bones[part - 1]);
        for (std::size_t b = 0; b < kBoneCount; ++b) {
            total[b] += share * split[b];
        }
    }
    return StrongestFour(total);
}

// A node's matrix in the space of the node named space (one of its ancestors).
Matrix4x4 NodeMatrixIn(const std::vector<ModelNode>& nodes, const std::string& name,
                       const std::string& space) {
    std::map<std::string, const ModelNode*> byName;
    for (const auto& n : nodes) {
        byName.emplace(n.name, &n);
    }
    Matrix4x4 m = Matrix4x4::identity();
    for (const ModelNode* n = byName.at(name); n->name != space; n = byName.at(n->parent)) {
        m = Matrix4x4::TRS(n->localPosition, n->localRotation, n->localScale) * m;
    }
    return m;
}

void AddSkin(Mesh& skin, const HandField& hand, const std::vector<ModelNode>& nodes) {
    std::vector<BoneWeight> weights;
    weights.reserve(skin.vertices().size());
    for (const Vector3& p : skin.vertices()) {
        weights.push_back(HandBoneWeight(p, hand));
    }
    std::vector<std::string> names = HandBoneNames();
    std::vector<Matrix4x4> bindposes;
    for (const auto& name : names) {
        bindposes.push_back(NodeMatrixIn(nodes, name, "femaleHand").inverse());
    }
    skin.SetSkin(std::move(weights), std::move(bindposes), std::move(names));
}

} // namespace

Vector2 HandSkinUV(Vector3 p) {
    constexpr float kScale = 1.0f / 9.6f;
    // Narrower across than along, so the tattoo cells fit between the wrist's sides.
    return Vector2(0.5f + p.x / 7.0f, (p.y + 7.9f) * kScale);
}

std::vector<SkinCrease> HandSkinCreases() {
    std::vector<SkinCrease> creases;
    for (const auto& f : kFingers) {
        const FingerBones b = Bones(f);
        const Vector3 across(b.dir.y, -b.dir.x, 0);
        for (int j = 1; j <= 2; ++j) {
            const float r = f.radii[static_cast<std::size_t>(j)] * 0.8f;
            creases.push_back(
                {HandSkinUV(b.points[j] - across * r), HandSkinUV(b.points[j] + across * r)});
        }
    }
    return creases;
}

GeneratedModel BuildHand() {
    const HandField hand;
    const DistanceField field = [&hand](Vector3 p) { return hand(p); };
    SurfaceNetsOptions options;
    options.boundsMin = Vector3(-3.7f, -7.15f, -0.6f);
    options.boundsMax = Vector3(3.4f, 1.9f, 1.2f);
    options.cellSize = 0.058f;
    MeshBuilder skin = PolygoniseField(field, options);
    for (std::size_t i = 0; i < skin.positions().size(); ++i) {
        skin.uvs()[i] = HandSkinUV(skin.positions()[i]);
    }
    GeneratedModel model;
    model.skin = skin.Build("femaleHand");
    BakeOcclusion(*model.skin, field, 0.12f);

    auto& nodes = model.nodes;
    nodes.push_back(ModelNode{"3DHand", "", {}, Quaternion::identity(), Vector3::one(), ""});
    const Vector3 pivot(-0.2f, -2.2f, kAxisZ);
    nodes.push_back(
        ModelNode{"femaleHandNUL", "3DHand", pivot, Quaternion::identity(), Vector3::one(), ""});
    nodes.push_back(ModelNode{"femaleHand", "femaleHandNUL", Vector3::zero() - pivot,
                              Quaternion::identity(), Vector3::one(), "Models/Hand/femaleHand"});
    const Vector3 wrist(0.05f, -3.4f, kAxisZ);
    nodes.push_back(
        ModelNode{"Wrist_R", "femaleHand", wrist, Quaternion::identity(), Vector3::one(), ""});
    const Vector3 palmAt(-0.2f, -2.3f, kAxisZ);
    nodes.push_back(
        ModelNode{"Palm_R", "Wrist_R", palmAt - wrist, Quaternion::identity(), Vector3::one(), ""});
    const WorldNode palm{nodes.back(), palmAt, Quaternion::identity()};
    for (std::size_t i = 0; i < kFingers.size(); ++i) {
        AddFingerNodes(kFingers[i], hand.bones[i], hand, palm, static_cast<int>(i), nodes);
    }
    AddSkin(*model.skin, hand, nodes);
    return model;
}
