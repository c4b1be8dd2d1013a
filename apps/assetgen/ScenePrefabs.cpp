#include "ScenePrefabs.h"

#include "AssetWriter.h"
#include "NailShapes.h"
#include "PrefabXml.h"
#include "PropModels.h"

#include "platform/math/Matrix4x4.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>

namespace {

using namespace PrefabLayers;

constexpr std::string_view kNailMaterial = "Material/Nail";
constexpr std::string_view kGemMaterial = "Material/Gem";
constexpr std::string_view kRingMaterial = "Material/Ring_Gold";
constexpr std::string_view kPatternMaterial = "Material/MeshPattern";
constexpr std::string_view kFootNailShape = "New11";
constexpr std::string_view kToeNailMesh = "Models/Foot/ToeNail";
// Half the 0.002 sticker offset keeps the stencil preview off the nail's surface.
constexpr float kPatternLift = -0.004f;
// How far behind the toes' joints with the foot its drag box begins.
constexpr float kToeJointMargin = 0.25f;
// How far the hand's drag box reaches past the index knuckle towards the thumb.
constexpr float kThumbSideMargin = 0.3f;

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

const ModelNode* FindNode(const std::vector<ModelNode>& nodes, std::string_view name) {
    for (const ModelNode& n : nodes) {
        if (n.name == name) {
            return &n;
        }
    }
    return nullptr;
}

// The first child of node (by parent name) whose name passes the test.
template <class Test>
const ModelNode* ChildOf(const std::vector<ModelNode>& nodes, std::string_view parent, Test test) {
    for (const ModelNode& n : nodes) {
        if (n.parent == parent && test(n.name)) {
            return &n;
        }
    }
    return nullptr;
}

Matrix4x4 LocalMatrix(const ModelNode& n) {
    return Matrix4x4::TRS(n.localPosition, n.localRotation, n.localScale);
}

// World matrices by node index; a parent is the closest earlier node of that name.
std::vector<Matrix4x4> WorldMatrices(const std::vector<ModelNode>& nodes) {
    std::vector<Matrix4x4> world(nodes.size());
    std::map<std::string, std::size_t> latest;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const auto parent = latest.find(nodes[i].parent);
        world[i] = parent != latest.end() ? world[parent->second] * LocalMatrix(nodes[i])
                                          : LocalMatrix(nodes[i]);
        latest[nodes[i].name] = i;
    }
    return world;
}

pugi::xml_node AddNode(pugi::xml_node parent, const ModelNode& n, int layer = 0) {
    pugi::xml_node object = PrefabXml::Object(parent, n.name, layer);
    PrefabXml::SetTransform(object, n.localPosition, n.localRotation, n.localScale);
    return object;
}

// The decoration holders' scales: what a sticker's or stone's own scale is measured in. The
// game gives new stickers 0.38 on the hand and 0.038 on the foot and lets stones range over
// 0.12 ... 0.38 (hand) and 0.016 ... 0.05 (foot); these make a new sticker about half a nail
// wide and a stone of the middle of its range about a third, on both models.
struct HolderScales {
    float sticker;
    float stone;
};
constexpr HolderScales kHandHolders{1.9f, 2.35f};
constexpr HolderScales kFootHolders{14.0f, 14.0f};

void EmptyHolders(pugi::xml_node nail, std::string_view patternMesh, HolderScales scales) {
    PrefabXml::SetTransform(PrefabXml::Object(nail, "StikerHolder"), Vector3::zero(),
                            Quaternion::identity(), Vector3::one() * scales.sticker);
    PrefabXml::SetTransform(PrefabXml::Object(nail, "CirkonHolder"), Vector3::zero(),
                            Quaternion::identity(), Vector3::one() * scales.stone);
    pugi::xml_node pattern = PrefabXml::Object(nail, "MeshPattern");
    PrefabXml::SetTransform(pattern, {0.0f, 0.0f, kPatternLift});
    PrefabXml::MeshFilter(pattern, patternMesh);
    PrefabXml::MeshRenderer(pattern, {kPatternMaterial}, false);
}

// A nail object: the renderer that shows the painting, a surface collider for stickers, and
// a first child whose children are the painting colliders.
pugi::xml_node NailObject(pugi::xml_node parent, const ModelNode& n, std::string_view mesh) {
    pugi::xml_node nail = AddNode(parent, n, kNailSurface);
    PrefabXml::Component(nail, "NokatBase");
    PrefabXml::MeshFilter(nail, mesh);
    PrefabXml::MeshRenderer(nail, {kNailMaterial});
    PrefabXml::MeshCollider(nail, mesh);
    return nail;
}

// The painting surface: its renderer only lends the painter a material (the nail object
// draws), its collider gives the texture coordinate under the pointer.
void PaintingSurface(pugi::xml_node parent, std::string_view name, std::string_view mesh, int layer,
                     bool active) {
    pugi::xml_node s = PrefabXml::Object(parent, name, layer, active);
    PrefabXml::MeshFilter(s, mesh);
    PrefabXml::MeshRenderer(s, {kNailMaterial}, false);
    PrefabXml::MeshCollider(s, mesh);
}

void HandNail(pugi::xml_node parent, const ModelNode& n) {
    pugi::xml_node nail = NailObject(parent, n, "Models/Nails/New1");
    pugi::xml_node holder = PrefabXml::Object(nail, "holderNew");
    // The finger view looks at the first child "Quad": the middle of the nail, whatever its
    // shape (the shapes are 1.1 to 1.6 bed widths long).
    PrefabXml::SetTransform(PrefabXml::Object(holder, "Quad"), {0.0f, 0.45f, 0.0f});
    for (const NailShapeInfo& shape : NailShapes()) {
        PaintingSurface(holder, shape.name, "Models/Nails/" + shape.name, kNokatMaskaDisabled,
                        shape.name == "New1");
    }
    EmptyHolders(nail, "Models/Nails/New1", kHandHolders);
}

void FootNail(pugi::xml_node parent, const ModelNode& n, Vector3 centre) {
    ModelNode moved = n;
    moved.localPosition = n.localPosition + n.localRotation * (centre * n.localScale.x);
    pugi::xml_node nail = NailObject(parent, moved, kToeNailMesh);
    PaintingSurface(nail, kFootNailShape, kToeNailMesh, kNokatMaska, true);
    EmptyHolders(nail, kToeNailMesh, kFootHolders);
}

// A ring slot: picked by its box, shows a band and a stone once a ring is put on.
void RingSlot(pugi::xml_node parent, const ModelNode& n) {
    pugi::xml_node slot = AddNode(parent, n, kRingSlot);
    // The slot's scale is the finger's radius; the band's inner radius is 1.
    PrefabXml::BoxCollider(slot, Vector3::zero(), {2.8f, 1.4f, 2.8f});
    // The box hides the slot when it is created.
    PrefabXml::Component(slot, "Jewel");
    pugi::xml_node clips = PrefabXml::Component(slot, "Animation");
    PrefabXml::Attribute(clips, "playAutomatically", "0");
    pugi::xml_node list = clips.append_child("clips");
    list.append_child("item").text() = "Animations/Rings/GemAppear";
    list.append_child("item").text() = "Animations/Rings/GemIdle";
    pugi::xml_node ring = PrefabXml::Object(slot, "RingWithStone");
    PrefabXml::MeshFilter(ring, "Models/Rings/" + RingNames().front());
    PrefabXml::MeshRenderer(ring, {kRingMaterial, kRingMaterial, kGemMaterial}, false);
    pugi::xml_node stone = PrefabXml::Object(slot, "Rhinestone");
    // Full size is the ring clips' scale 1: a stone half as wide as the finger.
    PrefabXml::SetTransform(stone, {0.0f, 0.0f, -1.38f});
    PrefabXml::MeshFilter(stone, "Models/Rhinestones/" + RhinestoneNames().front());
    PrefabXml::MeshRenderer(stone, {kGemMaterial}, false);
}

// A tap box along a finger or toe, from its first joint past the nail's free edge.
void TapBox(pugi::xml_node object, const std::vector<ModelNode>& nodes, const ModelNode& first,
            const ModelNode& nail, float widthFactor) {
    float length = 0.0f;
    for (const ModelNode* n = &first;;) {
        const ModelNode* next = ChildOf(nodes, n->name, [&](std::string_view name) {
            return FindNode(nodes, name) != nullptr && name != "Mesh" &&
                   !EndsWith(name, "NAIL_OBJ") && name.find("RingInstanca") == name.npos;
        });
        if (next == nullptr) {
            break;
        }
        length += next->localPosition.y;
        n = next;
    }
    const float width = nail.localScale.x * widthFactor;
    length += nail.localPosition.y + nail.localScale.x * 1.6f;
    PrefabXml::BoxCollider(object, {0.0f, length * 0.5f, 0.0f}, {width, length, width * 0.9f});
}

const ModelNode* NailBelow(const std::vector<ModelNode>& nodes, const ModelNode& finger) {
    // The nail hangs under the last phalanx; follow the chain down.
    for (const ModelNode* n = &finger; n != nullptr;) {
        if (const ModelNode* nail = ChildOf(nodes, n->name, [](std::string_view name) {
                return EndsWith(name, "NAIL_OBJ") || name == "Mesh";
            })) {
            return nail;
        }
        n = ChildOf(nodes, n->name, [](std::string_view name) {
            return name.find("Finger") != name.npos || name.find("Leg_Toe") != name.npos;
        });
    }
    return nullptr;
}

Vector3 BoundsSize(const Bounds& b) {
    return b.size();
}

std::size_t IndexOf(const std::vector<ModelNode>& nodes, std::string_view name) {
    return static_cast<std::size_t>(FindNode(nodes, name) - nodes.data());
}

} // namespace

namespace {

// Builds a prefab from a model's nodes, parents first: `root` completes the root object and
// `part` adds every other node under its parent's element, returning the node's own element.
template <class Root, class Part>
std::string NodesPrefab(const std::vector<ModelNode>& nodes, Root root, Part part) {
    PrefabXml xml;
    std::map<std::string, pugi::xml_node> objects;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const ModelNode& n = nodes[i];
        if (n.parent.empty()) {
            pugi::xml_node r = xml.Root(n.name);
            PrefabXml::SetTransform(r, n.localPosition, n.localRotation, n.localScale);
            root(r);
            objects[n.name] = r;
        } else {
            objects[n.name] = part(objects.at(n.parent), i);
        }
    }
    return xml.Text();
}

void CameraComponent(pugi::xml_node object, float fieldOfView) {
    pugi::xml_node cam = PrefabXml::Component(object, "Camera");
    PrefabXml::Attribute(cam, "fieldOfView", fieldOfView);
    PrefabXml::Attribute(cam, "nearClipPlane", 0.05f);
    PrefabXml::Attribute(cam, "farClipPlane", 200.0f);
}

// The drag box over the palm and the back of the hand. The thumb's view looks across the
// thumb towards the palm, so the box stops short of the thumb's side of the index knuckle: no
// nail lies in front of it from any finger view.
void RotationBox(pugi::xml_node hand, const std::vector<ModelNode>& nodes,
                 const std::vector<Matrix4x4>& world, std::size_t i, const Bounds& skinBounds) {
    const Matrix4x4 toHand = world[i].inverse();
    auto local = [&](std::string_view name) {
        return toHand.MultiplyPoint3x4(world[IndexOf(nodes, name)].MultiplyPoint3x4({}));
    };
    const float palmY = local("Palm_R").y;
    const float thumbSide = local("IndexFinger1_R").x - kThumbSideMargin;
    const float littleSide = skinBounds.max().x;
    pugi::xml_node rotate = PrefabXml::Object(hand, "HandRotationCollider", kModelRotate);
    PrefabXml::BoxCollider(rotate, {0.5f * (thumbSide + littleSide), palmY - 0.3f, 0.25f},
                           {littleSide - thumbSide, 3.4f, 1.4f});
}

// "femaleHand": the skinned skin, the hand component, the look point and the rotation box.
pugi::xml_node HandSkin(pugi::xml_node parent, const std::vector<ModelNode>& nodes,
                        const std::vector<Matrix4x4>& world, std::size_t i,
                        const Bounds& skinBounds) {
    const ModelNode& n = nodes[i];
    pugi::xml_node hand = AddNode(parent, n);
    // The skin follows the finger joints; its bones are found by name under the wrist.
    pugi::xml_node skin = PrefabXml::Component(hand, "SkinnedMeshRenderer");
    PrefabXml::Attribute(skin, "sharedMesh", n.mesh);
    skin.append_child("materials").append_child("item").text() = "Material/SkinHand";
    skin.append_child("rootBone").append_attribute("ref") =
        "/3DHand/femaleHandNUL/femaleHand/Wrist_R";
    PrefabXml::Component(hand, "SakaBase");
    PrefabXml::BoxCollider(hand, skinBounds.center, BoundsSize(skinBounds));
    // The whole-hand view looks at the first child's "Quad": the middle of the nails' spread
    // across the screen, whether the fingers rest or relax (the relaxed pose reaches higher), so
    // every nail shows with room to spare at the top and the bottom.
    const Vector3 palm = world[IndexOf(nodes, "Palm_R")].MultiplyPoint3x4(Vector3::zero());
    const Matrix4x4 toHand = world[i].inverse();
    pugi::xml_node quad = PrefabXml::Object(PrefabXml::Object(hand, "HandLook"), "Quad");
    PrefabXml::SetTransform(quad, toHand.MultiplyPoint3x4(palm + Vector3(-0.15f, 2.4f, 0)));
    RotationBox(hand, nodes, world, i, skinBounds);
    return hand;
}

pugi::xml_node HandPart(pugi::xml_node parent, const std::vector<ModelNode>& nodes,
                        const std::vector<Matrix4x4>& world, std::size_t i,
                        const Bounds& skinBounds) {
    const ModelNode& n = nodes[i];
    if (EndsWith(n.name, "NAIL_OBJ")) {
        HandNail(parent, n);
        return {};
    }
    if (n.name.starts_with("RingInstanca")) {
        RingSlot(parent, n);
        return {};
    }
    if (EndsWith(n.name, "Finger1_R")) {
        pugi::xml_node finger = AddNode(parent, n, kFingerTap);
        const float widthFactor = n.name.starts_with("Thumb") ? 1.7f : 1.55f;
        TapBox(finger, nodes, n, *NailBelow(nodes, n), widthFactor);
        return finger;
    }
    if (n.name == "femaleHand") {
        return HandSkin(parent, nodes, world, i, skinBounds);
    }
    pugi::xml_node object = AddNode(parent, n);
    if (n.name == "femaleHandNUL") {
        PrefabXml::Component(object, "RotacijaRuke");
    }
    return object;
}

// The room's camera rig at the whole-foot view looking at "LookAt", and the thumbnail camera.
void FootCameras(pugi::xml_node room, const std::vector<ModelNode>& nodes,
                 const Matrix4x4& footWorld) {
    const Vector3 target = footWorld.MultiplyPoint3x4(FindNode(nodes, "LookAt")->localPosition);
    const Quaternion look = Quaternion::LookRotation(target - FootCameraStart());
    pugi::xml_node rig = PrefabXml::Object(room, "HolderCamera");
    PrefabXml::SetTransform(rig, FootCameraStart());
    pugi::xml_node camera = PrefabXml::Object(rig, "SceneCamera");
    PrefabXml::SetTransform(camera, Vector3::zero(), look);
    CameraComponent(camera, 30.0f);
    // The toe moves ease in and out: zero tangents at both ends.
    pugi::xml_node easing =
        PrefabXml::Component(camera, "AnimationSaka").append_child("animationCurve");
    for (const float at : {0.0f, 1.0f}) {
        pugi::xml_node key = easing.append_child("key");
        PrefabXml::Attribute(key, "time", at);
        PrefabXml::Attribute(key, "value", at);
        PrefabXml::Attribute(key, "in", 0.0f);
        PrefabXml::Attribute(key, "out", 0.0f);
    }
    pugi::xml_node idle = PrefabXml::Component(camera, "Animation");
    PrefabXml::Attribute(idle, "clip", "Animations/Foot/CameraIdle");
    PrefabXml::Attribute(idle, "playAutomatically", "0");
    pugi::xml_node thumb = PrefabXml::Object(room, "ThumbCameraFoot");
    PrefabXml::SetTransform(thumb, FootCameraStart(), look);
    CameraComponent(thumb, 30.0f);
}

// The foot's drag box: heel, instep, sole and leg, but not the toes. The toe views look down
// onto their nails and on through the toe, leaving the sole under the toe's joint with the foot
// (the little toe's the furthest back), so the box begins behind that joint.
void FootRotationBox(pugi::xml_node foot, const std::vector<ModelNode>& nodes,
                     const Bounds& skinBounds) {
    float front = skinBounds.min().z;
    for (const ModelNode& n : nodes) {
        if (n.parent == "Foot02" && n.name.starts_with("Leg_Toe")) {
            front = std::max(front, n.localPosition.z + kToeJointMargin);
        }
    }
    const Vector3 min(skinBounds.min().x, skinBounds.min().y, front);
    const Vector3 max = skinBounds.max();
    pugi::xml_node rotate = PrefabXml::Object(foot, "FootRotationCollider", kModelRotate);
    PrefabXml::BoxCollider(rotate, (min + max) * 0.5f, max - min);
}

pugi::xml_node FootPart(pugi::xml_node parent, const std::vector<ModelNode>& nodes,
                        const std::vector<Matrix4x4>& world, std::size_t i,
                        const Bounds& skinBounds, Vector3 toeNailCentre) {
    const ModelNode& n = nodes[i];
    if (n.name == "Mesh" && n.parent.starts_with("Leg_Toe")) {
        FootNail(parent, n, toeNailCentre);
        return {};
    }
    if (n.name.starts_with("RingInstancaFoot")) {
        RingSlot(parent, n);
        return {};
    }
    pugi::xml_node object = AddNode(
        parent, n, n.name.starts_with("Leg_Toe") && EndsWith(n.name, "01_R") ? kFingerTap : 0);
    if (n.name == "Mesh") {
        PrefabXml::Component(object, "SakaBase");
        PrefabXml::MeshFilter(object, n.mesh);
        PrefabXml::MeshRenderer(object, {"Material/SkinFoot"});
        PrefabXml::BoxCollider(object, skinBounds.center, BoundsSize(skinBounds));
    } else if (object.attribute("layer").as_int() == kFingerTap) {
        TapBox(object, nodes, n, *NailBelow(nodes, n), 1.7f);
    } else if (n.name == "Foot02") {
        PrefabXml::Component(object, "RotacijaRuke");
        FootRotationBox(object, nodes, skinBounds);
        FootCameras(parent, nodes, world[i]);
    }
    return object;
}

} // namespace

std::string HandPrefabXml(const std::vector<ModelNode>& nodes, const Bounds& skinBounds) {
    const std::vector<Matrix4x4> world = WorldMatrices(nodes);
    return NodesPrefab(
        nodes,
        [](pugi::xml_node root) {
            PrefabXml::Attribute(PrefabXml::Component(root, "Animator"), "controller",
                                 "Animations/Hand/3DHand");
        },
        [&](pugi::xml_node parent, std::size_t i) {
            return HandPart(parent, nodes, world, i, skinBounds);
        });
}

Vector3 FootCameraStart() {
    return {0.5f, 3.76f, -7.586f};
}

std::string FootPrefabXml(const std::vector<ModelNode>& model, const Bounds& skinBounds,
                          Vector3 toeNailCentre) {
    // The camera rows of the foot views are fixed, the generated foot stands at the room's
    // origin with its toenails six units from them. A least-squares fit raises the foot by 1.1,
    // brings it 4.1 towards the cameras and tips its toes up 5.4 degrees, so each toe view looks
    // down onto its nail from about 1.3 units and the whole-foot view frames the toes.
    std::vector<ModelNode> nodes = model;
    for (ModelNode& n : nodes) {
        if (n.name == "Foot02") {
            n.localPosition = n.localPosition + Vector3(0.0046f, 1.1049f, -4.1086f);
            n.localRotation = Quaternion::Euler(-5.42f, 0.0f, 0.0f) * n.localRotation;
        }
    }
    const std::vector<Matrix4x4> world = WorldMatrices(nodes);
    return NodesPrefab(
        nodes, [](pugi::xml_node) {},
        [&](pugi::xml_node parent, std::size_t i) {
            return FootPart(parent, nodes, world, i, skinBounds, toeNailCentre);
        });
}

namespace {

// A library root whose children carry only a MeshFilter: found by name, never drawn.
void MeshLibrary(AssetWriter& out, std::string_view name,
                 const std::vector<std::pair<std::string, std::string>>& children) {
    PrefabXml xml;
    pugi::xml_node root = xml.Root(name);
    for (const auto& [child, mesh] : children) {
        PrefabXml::MeshFilter(PrefabXml::Object(root, child), mesh);
    }
    out.WriteText("Resources/Prefabs/Library/" + std::string(name) + ".xml", xml.Text());
}

void PolishLibrary(AssetWriter& out) {
    PrefabXml xml;
    pugi::xml_node root = xml.Root("All Polishes2");
    for (const BottleShape& b : BottleShapes()) {
        pugi::xml_node key = PrefabXml::Object(root, b.key);
        PrefabXml::MeshFilter(PrefabXml::Object(key, b.glass), "Models/Bottles/" + b.glass);
        PrefabXml::MeshFilter(PrefabXml::Object(key, b.polish), "Models/Bottles/" + b.polish);
    }
    out.WriteText("Resources/Prefabs/Library/All Polishes2.xml", xml.Text());
}

} // namespace

void WriteLibraryPrefabs(AssetWriter& out) {
    PolishLibrary(out);
    std::vector<std::pair<std::string, std::string>> caps, stones, rings, shapes;
    for (int n = 1; n <= 11; ++n) {
        const std::string name = "poklopac_" + std::to_string(n);
        caps.emplace_back(name, "Models/Caps/" + name);
    }
    for (const std::string& s : RhinestoneNames()) {
        stones.emplace_back(s, "Models/Rhinestones/" + s);
    }
    for (const std::string& r : RingNames()) {
        rings.emplace_back(r, "Models/Rings/" + r);
    }
    for (const NailShapeInfo& s : NailShapes()) {
        shapes.emplace_back(s.name, "Models/Nails/" + s.name);
    }
    MeshLibrary(out, "PolishCaps", caps);
    MeshLibrary(out, "RhinestonesMesh", stones);
    MeshLibrary(out, "RingsMesh", rings);
    MeshLibrary(out, "HolderNoktiMesh", shapes);
}
