#pragma once

#include "platform/scene/ObjectRef.h"
#include "platform/scene/SceneFileDocument.h"
#include "platform/scene/SceneFileFieldReader.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class Component;
class GameObject;
class Transform;

// A prefab file on the way in: its resource path (for messages) and its file (its identity).
struct PrefabLink {
    std::string resourcePath;
    std::string file;
};

// Builds objects from the elements of one scene or prefab file (the format is described in
// docs/ARCHITECTURE.md, "Scene file format"). Callers hold an ActivationBatch around the build
// and the reference pass, so no callback sees a half-set object.
class SceneFileBuilder {
public:
    // chain: the prefab files being loaded around this file, outermost first.
    SceneFileBuilder(SceneFileDocument& document, std::vector<PrefabLink> chain);

    // An <object> or <prefab> element, under parent or as a root of the active scene. Null
    // when the element could not be built at all (its errors are recorded).
    GameObject* Build(pugi::xml_node element, Transform* parent);
    // Second pass: every reference the built components' elements hold.
    void ResolveReferences(const SceneFileFieldReader::PathResolver& resolve);
    // The objects built directly by Build, for tearing down after errors.
    const std::vector<ObjectRef<GameObject>>& built() const { return built_; }

    // The object at "/Root/Child/..." among roots (inactive ones too), or null.
    static GameObject* FindPath(const std::vector<GameObject*>& roots, std::string_view path);

private:
    struct Applied {
        ObjectRef<Component> component;
        pugi::xml_node element;
    };

    GameObject* BuildObject(pugi::xml_node element, Transform* parent);
    GameObject* BuildPrefab(pugi::xml_node element, Transform* parent);
    // Attributes name, layer, tag, active (and those in allowed besides).
    void ApplyObjectAttributes(pugi::xml_node element, GameObject& go,
                               std::initializer_list<const char*> allowed);
    // Transform, components and children of an object, or overrides of an existing one.
    void ApplyContent(pugi::xml_node element, GameObject& go, bool overriding, bool allowOverrides);
    void ApplyTransform(pugi::xml_node element, Transform& transform);
    void AddComponent(pugi::xml_node element, GameObject& go);
    void OverrideComponent(pugi::xml_node element, GameObject& go, int occurrence);
    void ApplyFields(pugi::xml_node element, Component& component);
    void ApplyOverride(pugi::xml_node element, GameObject& instanceRoot);

    SceneFileDocument& document_;
    std::vector<PrefabLink> chain_;
    std::vector<Applied> applied_;
    std::vector<ObjectRef<GameObject>> built_;
};
