/*
 * Builds object trees from scene and prefab files in two passes. Build creates objects from the
 * outside in, sets their attributes, adds or overrides components and reads the plain values,
 * while applied_ keeps each component with its element. ResolveReferences then walks that list and
 * reads the references, once the objects they name exist. Errors go into the document and building
 * carries on where it can, so one run reports many of them. Nested prefabs come from
 * PrefabLibrary, which builds their files with builders of their own.
 */
#include "platform/scene/SceneFileBuilder.h"

#include "platform/scene/Behaviour.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabLibrary.h"
#include "platform/scene/SceneFileValues.h"
#include "platform/scene/Transform.h"

#include <cstring>
#include <map>

namespace {

bool Named(pugi::xml_node node, const char* name) {
    return std::strcmp(node.name(), name) == 0;
}

bool Allowed(const char* name, std::initializer_list<const char*> allowed) {
    for (const char* a : allowed) {
        if (std::strcmp(a, name) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

// The chain lists the prefab files now being built, outermost first. It is only handed on to
// LoadNested, which finds cycles with it.
SceneFileBuilder::SceneFileBuilder(SceneFileDocument& document, std::vector<PrefabLink> chain)
    : document_(document), chain_(std::move(chain)) {}

// The entry point for top-level elements. Nested ones go straight to BuildObject or BuildPrefab,
// so built_ holds only the objects made by Build itself. Null means that an error was recorded.
GameObject* SceneFileBuilder::Build(pugi::xml_node element, Transform* parent) {
    GameObject* go = nullptr;
    if (Named(element, "object")) {
        go = BuildObject(element, parent);
    } else if (Named(element, "prefab")) {
        go = BuildPrefab(element, parent);
    } else {
        document_.Error(element, "unexpected <" + std::string(element.name()) +
                                     "> (objects are <object> or <prefab>)");
    }
    if (go != nullptr) {
        built_.emplace_back(go);
    }
    return go;
}

GameObject* SceneFileBuilder::BuildObject(pugi::xml_node element, Transform* parent) {
    pugi::xml_attribute name = element.attribute("name");
    if (!name) {
        document_.Error(element, "<object> without a name");
    }
    // A missing name is reported, yet the object is still made under a default name so that its
    // content gets checked too.
    GameObject* go = GameObject::Create(name ? name.value() : "GameObject", parent);
    // Attributes come before content, so an object marked inactive is already inactive when its
    // components are added.
    ApplyObjectAttributes(element, *go, {});
    ApplyContent(element, *go, false, false);
    return go;
}

GameObject* SceneFileBuilder::BuildPrefab(pugi::xml_node element, Transform* parent) {
    pugi::xml_attribute path = element.attribute("path");
    if (!path || path.value()[0] == '\0') {
        document_.Error(element, "<prefab> without a path");
        return nullptr;
    }
    std::string reason;
    // Errors inside the prefab file go into this document's list, and the error below adds the
    // place that asked for it. When this file is a prefab itself, that makes it fail as well.
    GameObject* prefab =
        PrefabLibrary::LoadNested(path.value(), chain_, document_.errors(), reason);
    if (prefab == nullptr) {
        document_.Error(path, reason);
        return nullptr;
    }
    GameObject* go = Object::Instantiate(*prefab, parent);
    if (go == nullptr) {
        document_.Error(element, "prefab '" + std::string(path.value()) +
                                     "' was destroyed while "
                                     "it was placed");
        return nullptr;
    }
    // Instantiate names the copy like "Stiker(Clone)". The plain name is put back so that
    // reference paths such as "/Stiker/Holder" match, and before the attributes are applied, so a
    // name given in the element still wins.
    go->name = prefab->name;
    ApplyObjectAttributes(element, *go, {"path"});
    ApplyContent(element, *go, true, true);
    return go;
}

// Handles the attributes shared by objects, prefab instances and overrides. The allowed list names
// those the caller reads itself, such as path, so they are not reported as unknown. A bad value is
// reported and leaves the object's setting as it was.
void SceneFileBuilder::ApplyObjectAttributes(pugi::xml_node element, GameObject& go,
                                             std::initializer_list<const char*> allowed) {
    for (pugi::xml_attribute a : element.attributes()) {
        const std::string_view key = a.name();
        if (key == "name") {
            go.name = a.value();
        } else if (key == "tag") {
            go.tag = a.value();
        } else if (key == "layer") {
            std::optional<int> layer = SceneFileValues::ParseInt(a.value());
            if (layer && *layer >= 0 && *layer <= 31) {
                go.SetLayer(*layer);
            } else {
                document_.Error(a, "bad layer '" + std::string(a.value()) + "' (0 ... 31)");
            }
        } else if (key == "active") {
            if (std::optional<bool> active = SceneFileValues::ParseFlag(a.value())) {
                go.SetActive(*active);
            } else {
                document_.Error(a, "bad flag (1 or 0) '" + std::string(a.value()) + "' for active");
            }
        } else if (!Allowed(a.name(), allowed)) {
            document_.Error(a, "unknown attribute '" + std::string(key) + "' of <" +
                                   element.name() + ">");
        }
    }
}

// With overriding set, a component element changes an existing component instead of adding one.
// The flags are false, false for a plain object, true, true for a prefab instance and true, false
// inside an override, so overrides don't nest.
void SceneFileBuilder::ApplyContent(pugi::xml_node element, GameObject& go, bool overriding,
                                    bool allowOverrides) {
    bool transformSeen = false;
    // Counts the component elements by name when overriding: the first of a name addresses the
    // first component of that type, the second the second.
    std::map<std::string, int, std::less<>> occurrences;
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        if (Named(child, "transform")) {
            if (transformSeen) {
                // Only reported; the second element is still applied, over the values of the
                // first.
                document_.Error(child, "a second <transform> for '" + go.name + "'");
            }
            transformSeen = true;
            ApplyTransform(child, go.transform());
        } else if (Named(child, "object")) {
            // Also reached for prefab instances and overrides, where the new object is added to
            // the copy and the template stays unchanged.
            BuildObject(child, &go.transform());
        } else if (Named(child, "prefab")) {
            BuildPrefab(child, &go.transform());
        } else if (Named(child, "override")) {
            if (allowOverrides) {
                ApplyOverride(child, go);
            } else {
                document_.Error(child, "<override> belongs directly in a <prefab> instance");
            }
        } else if (overriding) {
            OverrideComponent(child, go, occurrences[child.name()]++);
        } else {
            AddComponent(child, go);
        }
    }
}

void SceneFileBuilder::ApplyTransform(pugi::xml_node element, Transform& transform) {
    for (pugi::xml_attribute a : element.attributes()) {
        const std::string_view key = a.name();
        // Attributes left out keep their current values, so an override can move an object without
        // touching its rotation or scale.
        if (key != "position" && key != "rotation" && key != "scale") {
            document_.Error(a, "unknown attribute '" + std::string(key) + "' of <transform>");
            continue;
        }
        std::optional<Vector3> v = SceneFileValues::ParseVector3(a.value());
        if (!v) {
            document_.Error(a, "bad vector (3 numbers) '" + std::string(a.value()) +
                                   "' for transform " + std::string(key));
        } else if (key == "position") {
            transform.SetLocalPosition(*v);
        } else if (key == "rotation") {
            transform.SetLocalEulerAngles(*v);
        } else {
            transform.SetLocalScale(*v);
        }
    }
    if (pugi::xml_node inner = element.first_child(); inner.type() == pugi::node_element) {
        document_.Error(inner, "unexpected <" + std::string(inner.name()) + "> in <transform>");
    }
}

void SceneFileBuilder::AddComponent(pugi::xml_node element, GameObject& go) {
    const ComponentType* type = ComponentRegistry::Find(element.name());
    if (type == nullptr) {
        document_.Error(element, "unknown component type '" + std::string(element.name()) + "'");
        return;
    }
    // A registered type may have no add function. Such a component can still be overridden where
    // it exists, but not created from a file.
    if (type->add == nullptr) {
        document_.Error(element,
                        "component type '" + std::string(element.name()) + "' can't be added");
        return;
    }
    ApplyFields(element, type->add(go));
}

void SceneFileBuilder::OverrideComponent(pugi::xml_node element, GameObject& go, int occurrence) {
    const ComponentType* type = ComponentRegistry::Find(element.name());
    if (type == nullptr) {
        document_.Error(element, "unknown component type '" + std::string(element.name()) + "'");
        return;
    }
    int seen = 0;
    for (std::size_t i = 0; i < go.componentCount(); ++i) {
        Component& c = go.GetComponentAt(i);
        // The counter moves only on a match, as && skips its right side otherwise. For occurrence
        // 1 the first match compares 0 and goes on, and the second compares 1 and is taken.
        if (type->isInstance(c) && seen++ == occurrence) {
            ApplyFields(element, c);
            return;
        }
    }
    document_.Error(element, "'" + go.name + "' has no " +
                                 (occurrence > 0 ? "further " : std::string()) + type->name +
                                 " to override");
}

void SceneFileBuilder::ApplyFields(pugi::xml_node element, Component& component) {
    SceneFileFieldReader reader(document_, element, component, SceneFileFieldReader::Pass::Values);
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        if (pugi::xml_attribute enabled = element.attribute("enabled")) {
            // The flag is read here and not through Fields, so it has to be marked by hand. On a
            // component that is not a Behaviour the attribute gets no such treatment.
            reader.MarkUsed(enabled);
            if (std::optional<bool> flag = SceneFileValues::ParseFlag(enabled.value())) {
                behaviour->SetEnabled(*flag);
            } else {
                document_.Error(enabled, "bad flag (1 or 0) '" + std::string(enabled.value()) +
                                             "' for enabled");
            }
        }
    }
    component.Fields(reader);
    reader.Finish();
    // The stored element is only a handle into the parsed document, which must therefore live
    // until ResolveReferences is done. A component that is overridden again is listed again, in
    // the order the elements were applied.
    applied_.push_back({ObjectRef<Component>(&component), element});
}

void SceneFileBuilder::ApplyOverride(pugi::xml_node element, GameObject& instanceRoot) {
    pugi::xml_attribute path = element.attribute("path");
    if (!path || path.value()[0] == '\0') {
        document_.Error(element, "<override> without a path");
        return;
    }
    // The path starts below the instance root and carries no leading slash, unlike the reference
    // paths taken by FindPath.
    Transform* target = instanceRoot.transform().Find(path.value());
    if (target == nullptr) {
        document_.Error(path, "override path '" + std::string(path.value()) +
                                  "' is not in prefab instance '" + instanceRoot.name + "'");
        return;
    }
    ApplyObjectAttributes(element, target->gameObject(), {"path"});
    ApplyContent(element, target->gameObject(), true, false);
}

// Call it after the last Build, or references to objects not yet built find nothing. Components
// destroyed since the first pass read null and are skipped.
void SceneFileBuilder::ResolveReferences(const SceneFileFieldReader::PathResolver& resolve) {
    for (const Applied& entry : applied_) {
        if (Component* c = entry.component.get()) {
            SceneFileFieldReader reader(document_, entry.element, *c,
                                        SceneFileFieldReader::Pass::References, resolve);
            c->Fields(reader);
        }
    }
}

// Takes absolute paths only; an empty one or one without a leading slash gives null.
// "/Stiker/Holder" splits into the root name "Stiker" and the rest "Holder", which is looked up
// below that root.
GameObject* SceneFileBuilder::FindPath(const std::vector<GameObject*>& roots,
                                       std::string_view path) {
    if (path.empty() || path.front() != '/') {
        return nullptr;
    }
    path.remove_prefix(1);
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    // Without a second slash the rest is empty and the root itself is the answer; "/Stiker/" gives
    // the same result.
    const std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
    for (GameObject* root : roots) {
        if (root == nullptr || root->name != first) {
            continue;
        }
        if (rest.empty()) {
            return root;
        }
        // Roots may share a name, so when the rest is not found below this one, the search goes on
        // with the next.
        if (Transform* found = root->transform().Find(rest)) {
            return &found->gameObject();
        }
    }
    return nullptr;
}
