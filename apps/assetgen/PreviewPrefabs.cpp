/*
 * Turns a list of model nodes into prefab text for the hand and the foot. Each public function
 * copies the list, renames the root and points its children at the new name, then hands the copy
 * to PreviewNodesPrefab. That walks the nodes in order, builds the object tree and calls back a
 * lambda which picks the mesh and material by node name.
 */
#include "PreviewPrefabs.h"

#include "PrefabXml.h"

#include <map>
#include <string_view>

namespace {

constexpr std::string_view kPreviewNailMaterial = "Material/NailPreview";

// Every node under its parent with its transform; dress adds the node's renderers.
template <class Dress>
std::string PreviewNodesPrefab(const std::vector<ModelNode>& nodes, Dress dress) {
    // The node handles in the map point into this document, so it has to outlive them.
    PrefabXml xml;
    std::map<std::string, pugi::xml_node> objects;
    for (const ModelNode& n : nodes) {
        // Parents must come before their children, or at throws. Exactly one node should have an
        // empty parent, as a prefab has one root.
        pugi::xml_node object =
            n.parent.empty() ? xml.Root(n.name) : PrefabXml::Object(objects.at(n.parent), n.name);
        PrefabXml::SetTransform(object, n.localPosition, n.localRotation, n.localScale);
        dress(object, n);
        // A repeated name, such as the foot's "Mesh", replaces the earlier entry, so a child
        // naming it would go under the latest one.
        objects[n.name] = object;
    }
    return xml.Text();
}

} // namespace

std::string HandPreviewPrefabXml(const std::vector<ModelNode>& model) {
    // A copy is needed because the loop still compares against the old root name in model. The
    // list must not be empty.
    std::vector<ModelNode> nodes = model;
    nodes.front().name = "HandPreview";
    for (ModelNode& n : nodes) {
        if (n.parent == model.front().name) {
            n.parent = "HandPreview";
        }
    }
    return PreviewNodesPrefab(nodes, [](pugi::xml_node object, const ModelNode& n) {
        if (n.name == "femaleHand") {
            pugi::xml_node skin = PrefabXml::Component(object, "SkinnedMeshRenderer");
            PrefabXml::Attribute(skin, "sharedMesh", n.mesh);
            skin.append_child("materials").append_child("item").text() = "Material/SkinHand";
            // The path spells out the node names from the renamed root down, so it has to change
            // together with "HandPreview".
            skin.append_child("rootBone").append_attribute("ref") =
                "/HandPreview/femaleHandNUL/femaleHand/Wrist_R";
        } else if (n.name.ends_with("NAIL_OBJ")) {
            // The squoval shape: the most asked-for, and it reads well from afar.
            PrefabXml::MeshFilter(object, "Models/Nails/New2");
            PrefabXml::MeshRenderer(object, {kPreviewNailMaterial});
        }
    });
}

std::string FootPreviewPrefabXml(const std::vector<ModelNode>& model, Vector3 toeNailCentre) {
    std::vector<ModelNode> nodes = model;
    nodes.front().name = "FootPreview";
    for (ModelNode& n : nodes) {
        if (n.parent == model.front().name) {
            n.parent = "FootPreview";
        }
        if (n.name == "Mesh" && n.parent.starts_with("Leg_Toe")) {
            // Cancels the shift built into the toe nail mesh. With centre (0, 1, 0), scale 2 and
            // no rotation the node moves by (0, 2, 0), and a point stored 1 lower lands where it
            // was. Only the x scale is used, so this holds for uniform scales.
            n.localPosition = n.localPosition + n.localRotation * (toeNailCentre * n.localScale.x);
        }
    }
    return PreviewNodesPrefab(nodes, [](pugi::xml_node object, const ModelNode& n) {
        if (n.name != "Mesh") {
            return;
        }
        // The name "Mesh" occurs under toes and elsewhere, so the parent decides between nail and
        // skin.
        if (n.parent.starts_with("Leg_Toe")) {
            PrefabXml::MeshFilter(object, "Models/Foot/ToeNail");
            PrefabXml::MeshRenderer(object, {kPreviewNailMaterial});
        } else {
            PrefabXml::MeshFilter(object, n.mesh);
            PrefabXml::MeshRenderer(object, {"Material/SkinFoot"});
        }
    });
}
