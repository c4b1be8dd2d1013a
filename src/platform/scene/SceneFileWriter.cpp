/*
 * Turns live objects into the XML text of a scene or a prefab. Write and WritePrefab set up a
 * document and a Paths value, then WriteObject descends the hierarchy and gives each registered
 * component a FieldWriter, through which the component's Fields() adds its values to the XML.
 * Paths decides which object references can be written and under what name. Common defaults, such
 * as layer 0 or an identity transform, are left out to keep the text short. The document is turned
 * into a string at the end, and Save passes that string on to a file.
 */
#include "platform/scene/SceneFileWriter.h"

#include "platform/io/File.h"
#include "platform/log/Debug.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/LayerMask.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneFileBuilder.h"
#include "platform/scene/SceneFileValues.h"
#include "platform/scene/Transform.h"

#include <pugixml.hpp>

#include <functional>
#include <sstream>
#include <typeinfo>

namespace {

// Paths of the objects written: "/Root/Child" of one inside what is written, empty for one
// outside it; and the roots those paths are read back against.
struct Paths {
    std::function<std::string(const GameObject&)> of;
    // A path is used only if FindPath, searching these roots, comes back to the same object.
    std::vector<GameObject*> roots;
};

// Climbs from the object to its root and puts each parent's name in front: "/Child" becomes
// "/Root/Child".
std::string PathFromRoot(const GameObject& go) {
    std::string path = "/" + go.name;
    for (const Transform* t = go.transform().parent(); t != nullptr; t = t->parent()) {
        path = "/" + t->gameObject().name + path;
    }
    return path;
}

// Receives a component's fields one at a time and adds them below the element on top of frames_.
// In a component or record a simple value becomes an attribute; in a list item it becomes the
// item's text. The interface passes fields by non-const reference, but the simple overloads only
// read them.
class FieldWriter final : public FieldVisitor {
public:
    using FieldVisitor::Field;

    // Paths is kept by reference and must outlive the writer. The label is used in warnings alone.
    FieldWriter(pugi::xml_node element, const Paths& pathOf, std::string label)
        : pathOf_(pathOf), label_(std::move(label)) {
        // The component's own element stays at the bottom of the stack, so Top() has a frame to
        // return.
        frames_.push_back({element, false});
    }

    void Field(std::string_view name, bool& v) override { Put(name, SceneFileValues::Flag(v)); }
    void Field(std::string_view name, int& v) override { Put(name, SceneFileValues::Int(v)); }
    void Field(std::string_view name, float& v) override { Put(name, SceneFileValues::Float(v)); }
    void Field(std::string_view name, double& v) override { Put(name, SceneFileValues::Double(v)); }
    void Field(std::string_view name, std::string& v) override { Put(name, v); }
    void Field(std::string_view name, Vector2& v) override {
        Put(name, SceneFileValues::Vector(v));
    }
    void Field(std::string_view name, Vector3& v) override {
        Put(name, SceneFileValues::Vector(v));
    }
    void Field(std::string_view name, Vector4& v) override {
        Put(name, SceneFileValues::Vector(v));
    }
    void Field(std::string_view name, Quaternion& v) override {
        Put(name, SceneFileValues::Vector(v));
    }
    void Field(std::string_view name, Color& v) override { Put(name, SceneFileValues::Colour(v)); }
    void Field(std::string_view name, Color32& v) override {
        Put(name, SceneFileValues::Colour(v));
    }

    // Names the target by the path of its game object; a component's own type goes into a second
    // attribute. The path ends up empty for a null target, for one outside what is written and for
    // one whose path leads to another object. Only the last two give a warning.
    void Field(std::string_view name, ObjectRefField ref) override {
        Object* target = ref.get();
        std::string path;
        const Component* component = dynamic_cast<const Component*>(target);
        // A target that is neither a component nor a game object leaves go null, and so falls
        // under the first warning below.
        const GameObject* go = component != nullptr ? &component->gameObject()
                                                    : dynamic_cast<const GameObject*>(target);
        if (go != nullptr) {
            path = pathOf_.of(*go);
        }
        if (target != nullptr && path.empty()) {
            Debug::LogWarning("Writing " + label_ + ": field '" + std::string(name) +
                              "' refers to an object outside what is written; left out");
        } else if (!path.empty() && SceneFileBuilder::FindPath(pathOf_.roots, path) != go) {
            // A sibling of the same name comes first: the path would read back as that one.
            Debug::LogWarning("Writing " + label_ + ": field '" + std::string(name) +
                              "' refers to '" + path +
                              "', which names an earlier object; left out");
            path.clear();
        }
        // An ordinary field without a path is dropped. In a list the item element already exists,
        // so it gets an empty ref and later elements keep their places: A, null, B stays three
        // items.
        if (path.empty() && !Top().item) {
            return;
        }
        pugi::xml_node element = Element(name);
        element.append_attribute("ref").set_value(path.c_str());
        // typeid compares the exact class, so a reference to a plain Transform goes without a type
        // while one to a subclass of it is marked.
        if (component != nullptr && typeid(*component) != typeid(Transform) && !path.empty()) {
            element.append_attribute("type").set_value(component->GetTypeName().c_str());
        }
    }

    void Field(std::string_view name, AssetRefField& asset) override {
        std::string path;
        if (!asset.empty()) {
            path = AssetResolvers::PathOf(asset.get().get());
            if (path.empty()) {
                Debug::LogWarning("Writing " + label_ + ": asset of field '" + std::string(name) +
                                  "' has no resource path; left out");
            }
        }
        // As with object references, a list item is kept with empty text, while an ordinary field
        // is left out.
        if (!path.empty() || Top().item) {
            Put(name, path);
        }
    }

    // Every key with both tangents, so the curve reads back exactly as it is.
    void Field(std::string_view name, AnimationCurve& curve) override {
        // Made before the keys are looked at, so a curve without keys still leaves an empty
        // element.
        pugi::xml_node element = Element(name);
        for (const Keyframe& k : curve.keys()) {
            pugi::xml_node key = element.append_child("key");
            key.append_attribute("time").set_value(SceneFileValues::Float(k.time).c_str());
            key.append_attribute("value").set_value(SceneFileValues::Float(k.value).c_str());
            key.append_attribute("in").set_value(SceneFileValues::Float(k.inTangent).c_str());
            key.append_attribute("out").set_value(SceneFileValues::Float(k.outTangent).c_str());
        }
    }

    // VisitElement calls back into this visitor, and the item frame pushed around that call steers
    // the value into the new item. The ints 4 and 7 give two items with the texts "4" and "7"; an
    // empty list gives an element without items.
    void List(std::string_view name, FieldList& list) override {
        pugi::xml_node element = Element(name);
        for (std::size_t i = 0; i < list.size(); ++i) {
            frames_.push_back({element.append_child("item"), true});
            list.VisitElement(i, *this);
            frames_.pop_back();
        }
    }

    // Inside a list Element returns the item itself. The new frame is not marked as an item, so
    // the record's fields become attributes of that node instead of overwriting its text.
    void BeginRecord(std::string_view name) override { frames_.push_back({Element(name), false}); }
    void EndRecord() override {
        // Keeps the component's own frame even if EndRecord is called without a matching
        // BeginRecord.
        if (frames_.size() > 1) {
            frames_.pop_back();
        }
    }

private:
    struct Frame {
        pugi::xml_node node;
        bool item; // the node is a list item: its value is the field
    };

    const Frame& Top() const { return frames_.back(); }

    void Put(std::string_view name, const std::string& text) {
        // Copying is cheap, as an xml_node is a handle: changes made through the copy reach the
        // document.
        Frame top = Top();
        if (top.item) {
            top.node.text().set(text.c_str());
            return;
        }
        const std::string key(name);
        // The first value under a name wins, since XML allows an attribute name once per element.
        // This also protects the "enabled" that WriteComponent sets before the fields are visited.
        if (!top.node.attribute(key.c_str())) {
            top.node.append_attribute(key.c_str()).set_value(text.c_str());
        }
    }

    // The element that holds a compound field: a new child with the field's name or, in a list,
    // the item already made for it. The items of a nested list therefore sit directly in the outer
    // item.
    pugi::xml_node Element(std::string_view name) {
        Frame top = Top();
        return top.item ? top.node : top.node.append_child(std::string(name).c_str());
    }

    const Paths& pathOf_;
    std::string label_;
    std::vector<Frame> frames_;
};

// Writes local values, as nested objects sit inside their parent's element, and only those that
// differ from position 0, rotation 0 and scale 1. An object that was merely moved to (1, 0, 0)
// gets a transform element with the one attribute position "1 0 0".
void WriteTransform(pugi::xml_node object, const Transform& t) {
    const Vector3 position = t.localPosition();
    const Vector3 rotation = t.localEulerAngles();
    const Vector3 scale = t.localScale();
    if (position == Vector3() && rotation == Vector3() && scale == Vector3::one()) {
        return;
    }
    pugi::xml_node element = object.append_child("transform");
    if (position != Vector3()) {
        element.append_attribute("position").set_value(SceneFileValues::Vector(position).c_str());
    }
    if (rotation != Vector3()) {
        element.append_attribute("rotation").set_value(SceneFileValues::Vector(rotation).c_str());
    }
    if (scale != Vector3::one()) {
        element.append_attribute("scale").set_value(SceneFileValues::Vector(scale).c_str());
    }
}

void WriteComponent(pugi::xml_node object, Component& c, const Paths& pathOf) {
    const ComponentType* type = ComponentRegistry::Find(typeid(c));
    // typeid of a reference gives the run-time class, so the lookup is made for the actual
    // component type and not for Component.
    if (type == nullptr) {
        Debug::LogWarning("Writing '" + c.gameObject().name + "': " + c.GetTypeName() +
                          " is not a registered component type; left out");
        return;
    }
    pugi::xml_node element = object.append_child(type->name.c_str());
    // Only a disabled Behaviour is marked; without the attribute there is nothing to say that it
    // is off.
    if (const auto* b = dynamic_cast<const Behaviour*>(&c); b != nullptr && !b->enabled()) {
        element.append_attribute("enabled").set_value("0");
    }
    FieldWriter writer(element, pathOf, type->name + " of '" + c.gameObject().name + "'");
    c.Fields(writer);
}

// Writes one object and then, by recursion, its children in index order, so the nesting of the
// elements mirrors the hierarchy.
void WriteObject(pugi::xml_node parent, const GameObject& go, const Paths& pathOf) {
    pugi::xml_node element = parent.append_child("object");
    element.append_attribute("name").set_value(go.name.c_str());
    if (go.layer() != 0) {
        element.append_attribute("layer").set_value(go.layer());
    }
    if (go.tag != "Untagged") {
        element.append_attribute("tag").set_value(go.tag.c_str());
    }
    // The object's own flag, not the state it gets from its parents: a child that is on below an
    // inactive parent is not marked.
    if (!go.activeSelf()) {
        element.append_attribute("active").set_value("0");
    }
    const Transform& t = go.transform();
    WriteTransform(element, t);
    for (std::size_t i = 0; i < go.componentCount(); ++i) {
        Component& c = go.GetComponentAt(i);
        // WriteTransform has already covered a plain Transform in slot 0. A subclass there gets
        // both the transform element and an element of its own.
        if (i > 0 || typeid(c) != typeid(Transform)) {
            WriteComponent(element, c, pathOf); // a Transform subclass keeps its own fields
        }
    }
    for (int i = 0; i < t.childCount(); ++i) {
        WriteObject(element, t.GetChild(i)->gameObject(), pathOf);
    }
}

std::string Text(const pugi::xml_document& document) {
    std::ostringstream out;
    document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

} // namespace

std::string SceneFileWriter::Write(const Scene& scene) {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("scene");
    root.append_attribute("name").set_value(scene.name().c_str());
    // Layer names live in the runtime, not in the scene, so without a running one they are left
    // out.
    if (Runtime* rt = Runtime::Current()) {
        pugi::xml_node layers;
        for (int layer = 0; layer < 32; ++layer) {
            const std::string& name = rt->layerName(layer);
            if (name == LayerMask::BuiltInName(layer)) {
                continue;
            }
            // Created at the first renamed layer, so a scene with built-in names alone has no
            // layers element.
            if (!layers) {
                layers = root.append_child("layers");
            }
            pugi::xml_node element = layers.append_child("layer");
            element.append_attribute("index").set_value(layer);
            element.append_attribute("name").set_value(name.c_str());
        }
    }
    // An object of another scene gets an empty path, which makes FieldWriter leave the reference
    // out with a warning.
    const Paths pathOf{[&scene](const GameObject& go) {
                           return go.scene() == &scene ? PathFromRoot(go) : std::string();
                       },
                       scene.GetRootGameObjects()};
    for (GameObject* go : scene.GetRootGameObjects()) {
        WriteObject(root, *go, pathOf);
    }
    return Text(document);
}

std::string SceneFileWriter::WritePrefab(const GameObject& prefabRoot) {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("prefab");
    const Transform& top = prefabRoot.transform();
    // Paths begin at the prefab root, whatever lies above it in its scene. The IsChildOf test must
    // come first, because the loop stops only on meeting top and would otherwise climb past the
    // last parent. For an object two levels down, "/Child" grows to "/Mid/Child" and then
    // "/Root/Mid/Child".
    const auto of = [&top](const GameObject& go) {
        if (!go.transform().IsChildOf(top)) {
            return std::string();
        }
        std::string path = "/" + go.name;
        for (const Transform* t = &go.transform(); t != &top; t = t->parent()) {
            path = "/" + t->parent()->gameObject().name + path;
        }
        return path;
    };
    // The cast is needed because roots holds non-const pointers, as GetRootGameObjects returns
    // them; here they serve for looking up paths.
    const Paths pathOf{of, {const_cast<GameObject*>(&prefabRoot)}};
    WriteObject(root, prefabRoot, pathOf);
    return Text(document);
}

void SceneFileWriter::Save(const Scene& scene, const std::string& path) {
    // Write finishes before the file call starts, so an exception while building the text leaves
    // the file untouched.
    File::WriteAllTextAtomic(path, Write(scene));
}
