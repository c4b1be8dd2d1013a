#include "ScenePrefabs.h"

#include "AssetWriter.h"
#include "NailShapes.h"
#include "PrefabXml.h"
#include "PropModels.h"

#include "platform/math/Matrix4x4.h"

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

void EmptyHolders(pugi::xml_node nail, std::string_view patternMesh) {
    PrefabXml::Object(nail, "StikerHolder");
    PrefabXml::Object(nail, "CirkonHolder");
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
    EmptyHolders(nail, "Models/Nails/New1");
}

void FootNail(pugi::xml_node parent, const ModelNode& n, Vector3 centre) {
    ModelNode moved = n;
    moved.localPosition = n.localPosition + n.localRotation * (centre * n.localScale.x);
    pugi::xml_node nail = NailObject(parent, moved, kToeNailMesh);
    PaintingSurface(nail, kFootNailShape, kToeNailMesh, kNokatMaska, true);
    EmptyHolders(nail, kToeNailMesh);
}

// A ring slot: picked by its box, shows a band and a stone once a ring is put on.
void RingSlot(pugi::xml_node parent, const ModelNode& n) {
    pugi::xml_node slot = AddNode(parent, n, kRingSlot);
    // The slot's scale is the finger's radius; the band's inner radius is 1.
    PrefabXml::BoxCollider(slot, Vector3::zero(), {2.8f, 1.4f, 2.8f});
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

std::string HandPrefabXml(const std::vector<ModelNode>& nodes, const Bounds& skinBounds) {
    PrefabXml xml;
    std::map<std::string, pugi::xml_node> objects;
    const std::vector<Matrix4x4> world = WorldMatrices(nodes);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const ModelNode& n = nodes[i];
        if (n.parent.empty()) {
            pugi::xml_node root = xml.Root(n.name);
            PrefabXml::SetTransform(root, n.localPosition, n.localRotation, n.localScale);
            PrefabXml::Attribute(PrefabXml::Component(root, "Animator"), "controller",
                                 "Animations/Hand/3DHand");
            objects[n.name] = root;
            continue;
        }
        pugi::xml_node parent = objects.at(n.parent);
        if (EndsWith(n.name, "NAIL_OBJ")) {
            HandNail(parent, n);
        } else if (n.name.starts_with("RingInstanca")) {
            RingSlot(parent, n);
        } else if (EndsWith(n.name, "Finger1_R")) {
            pugi::xml_node finger = AddNode(parent, n, kFingerTap);
            const float widthFactor = n.name.starts_with("Thumb") ? 1.7f : 1.55f;
            TapBox(finger, nodes, n, *NailBelow(nodes, n), widthFactor);
            objects[n.name] = finger;
        } else if (n.name == "femaleHand") {
            pugi::xml_node hand = AddNode(parent, n);
            // The skin follows the finger joints; its bones are found by name under the wrist.
            pugi::xml_node skin = PrefabXml::Component(hand, "SkinnedMeshRenderer");
            PrefabXml::Attribute(skin, "sharedMesh", n.mesh);
            skin.append_child("materials").append_child("item").text() = "Material/SkinHand";
            skin.append_child("rootBone").append_attribute("ref") =
                "/3DHand/femaleHandNUL/femaleHand/Wrist_R";
            PrefabXml::Component(hand, "SakaBase");
            PrefabXml::BoxCollider(hand, skinBounds.center, BoundsSize(skinBounds));
            // The whole-hand view looks at the first child's "Quad": the middle of the hand
            // between the wrist and the fingertips.
            const Vector3 palm = world[IndexOf(nodes, "Palm_R")].MultiplyPoint3x4(Vector3::zero());
            const Matrix4x4 toHand = world[i].inverse();
            pugi::xml_node look = PrefabXml::Object(hand, "HandLook");
            pugi::xml_node quad = PrefabXml::Object(look, "Quad");
            PrefabXml::SetTransform(quad, toHand.MultiplyPoint3x4(palm + Vector3(0.1f, 1.4f, 0)));
            pugi::xml_node rotate = PrefabXml::Object(hand, "HandRotationCollider", kModelRotate);
            const Vector3 palmLocal = toHand.MultiplyPoint3x4(palm);
            PrefabXml::BoxCollider(rotate, {skinBounds.center.x, palmLocal.y - 0.3f, 0.25f},
                                   {skinBounds.size().x, 3.4f, 1.4f});
            objects[n.name] = hand;
        } else {
            pugi::xml_node object = AddNode(parent, n);
            if (n.name == "femaleHandNUL") {
                PrefabXml::Component(object, "RotacijaRuke");
            }
            objects[n.name] = object;
        }
    }
    return xml.Text();
}

Vector3 FootCameraStart() {
    return {0.5f, 3.76f, -7.586f};
}

std::string FootPrefabXml(const std::vector<ModelNode>& nodes, const Bounds& skinBounds,
                          Vector3 toeNailCentre) {
    PrefabXml xml;
    std::map<std::string, pugi::xml_node> objects;
    const std::vector<Matrix4x4> world = WorldMatrices(nodes);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const ModelNode& n = nodes[i];
        if (n.parent.empty()) {
            pugi::xml_node root = xml.Root(n.name);
            PrefabXml::SetTransform(root, n.localPosition, n.localRotation, n.localScale);
            objects[n.name] = root;
            continue;
        }
        pugi::xml_node parent = objects.at(n.parent);
        if (n.name == "Mesh" && n.parent.starts_with("Leg_Toe")) {
            FootNail(parent, n, toeNailCentre);
        } else if (n.name.starts_with("RingInstancaFoot")) {
            RingSlot(parent, n);
        } else if (n.name == "Mesh") {
            pugi::xml_node skin = AddNode(parent, n);
            PrefabXml::Component(skin, "SakaBase");
            PrefabXml::MeshFilter(skin, n.mesh);
            PrefabXml::MeshRenderer(skin, {"Material/SkinFoot"});
            PrefabXml::BoxCollider(skin, skinBounds.center, BoundsSize(skinBounds));
            objects[n.name] = skin;
        } else if (n.name.starts_with("Leg_Toe") && EndsWith(n.name, "01_R")) {
            pugi::xml_node toe = AddNode(parent, n, kFingerTap);
            TapBox(toe, nodes, n, *NailBelow(nodes, n), 1.7f);
            objects[n.name] = toe;
        } else if (n.name == "Foot02") {
            pugi::xml_node foot = AddNode(parent, n);
            PrefabXml::Component(foot, "RotacijaRuke");
            pugi::xml_node rotate = PrefabXml::Object(foot, "FootRotationCollider", kModelRotate);
            PrefabXml::BoxCollider(rotate, skinBounds.center, BoundsSize(skinBounds));
            objects[n.name] = foot;
        } else {
            objects[n.name] = AddNode(parent, n);
        }
        if (n.name == "Foot02") {
            // The room's camera rig, placed at the whole-foot view and looking at "LookAt".
            const ModelNode* lookAt = FindNode(nodes, "LookAt");
            const Vector3 target = world[i].MultiplyPoint3x4(lookAt->localPosition);
            const Quaternion look = Quaternion::LookRotation(target - FootCameraStart());
            pugi::xml_node rig = PrefabXml::Object(objects.at("RoomFoot"), "HolderCamera");
            PrefabXml::SetTransform(rig, FootCameraStart());
            pugi::xml_node camera = PrefabXml::Object(rig, "SceneCamera");
            PrefabXml::SetTransform(camera, Vector3::zero(), look);
            pugi::xml_node cam = PrefabXml::Component(camera, "Camera");
            PrefabXml::Attribute(cam, "fieldOfView", 30.0f);
            PrefabXml::Attribute(cam, "nearClipPlane", 0.05f);
            PrefabXml::Attribute(cam, "farClipPlane", 200.0f);
            PrefabXml::Attribute(cam, "depth", 0.0f);
            PrefabXml::Component(camera, "AnimationSaka");
            pugi::xml_node idle = PrefabXml::Component(camera, "Animation");
            PrefabXml::Attribute(idle, "clip", "Animations/Foot/CameraIdle");
            PrefabXml::Attribute(idle, "playAutomatically", "0");
            pugi::xml_node thumb = PrefabXml::Object(objects.at("RoomFoot"), "ThumbCameraFoot");
            PrefabXml::SetTransform(thumb, FootCameraStart(), look);
            pugi::xml_node thumbCam = PrefabXml::Component(thumb, "Camera");
            PrefabXml::Attribute(thumbCam, "fieldOfView", 30.0f);
            PrefabXml::Attribute(thumbCam, "nearClipPlane", 0.05f);
            PrefabXml::Attribute(thumbCam, "farClipPlane", 200.0f);
        }
    }
    return xml.Text();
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
