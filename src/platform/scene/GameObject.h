#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

class Scene;
class Transform;

// A named node of a scene: owns its Transform, its components and (through the Transform) its
// children.
class GameObject final : public Object {
public:
    ~GameObject() override;

    // A new active object under parent, or a root of the active scene. Components added to it
    // later get Awake and OnEnable as they are added (while it is active).
    static GameObject* Create(std::string name, Transform* parent = nullptr);

    // The first active object in hierarchy order (scenes in load order, then the surviving
    // scene; roots in order; depth first, children in sibling order) that matches: a plain name,
    // or a path "A/B/C" whose first step may be any active object ("/A/B" starts at a root).
    static GameObject* Find(std::string_view nameOrPath);
    // The first active object with the tag, in the same order.
    static GameObject* FindWithTag(std::string_view tag);

    Transform& transform() const { return *transform_; }
    // The scene holding this object's root; null while the object is being built detached.
    Scene* scene() const;

    bool activeSelf() const { return activeSelf_; }
    // Active itself and through all parents (and not being torn down).
    bool activeInHierarchy() const;
    void SetActive(bool value);

    int layer() const { return layer_; }
    // 0 ... 31; other values are refused with an error.
    void SetLayer(int layer);

    std::string tag = "Untagged";
    bool CompareTag(std::string_view value) const { return tag == value; }

    // Adds a new T. A Transform subclass (such as a UI rect transform) replaces the Transform,
    // keeping its parent, children and local placement.
    template <class T>
    T& AddComponent();
    // Adds a component by registered type name; null (and an error) for an unknown name.
    Component* AddComponent(std::string_view typeName);

    // Components in order, the Transform first; the first of type T or null.
    template <class T>
    T* GetComponent();
    template <class T>
    const T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents();
    template <class T>
    std::vector<const T*> GetComponents() const;
    // The n-th component of type T (counting from 0, in order) or null: GetComponents without
    // building a list, for hot loops.
    template <class T>
    T* NthComponent(std::size_t n);
    // This object, then its descendants depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false);
    template <class T>
    const T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false);
    template <class T>
    std::vector<const T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then its parents upwards; inactive objects only when asked.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false);
    template <class T>
    const T* GetComponentInParent(bool includeInactive = false) const;

    // The Transform followed by the other components, in order.
    std::size_t componentCount() const { return components_.size() + 1; }
    Component& GetComponentAt(std::size_t index) const;

    // This object and its descendants, depth first in sibling order. Without includeInactive,
    // inactive objects (and so their subtrees) are left out.
    std::vector<GameObject*> GetHierarchy(bool includeInactive) const;
    // The parent's object, or null for a root.
    GameObject* parentObject() const;

private:
    friend class Lifecycle;
    friend class Object;
    friend class ObjectCloner;
    friend class Runtime;
    friend class Scene;
    friend class Transform;

    using ChildList = std::vector<std::unique_ptr<GameObject>>;

    explicit GameObject(std::string name);

    Component& Attach(std::unique_ptr<Component> component, Component::Factory factory);
    Transform& ReplaceTransform(std::unique_ptr<Component> replacement, Component::Factory factory);
    void DestroyNow() override;
    // The list that owns this object: its parent's children or its scene's roots.
    ChildList* ownerList() const;
    // Takes this object out of its owner list; the caller becomes its owner.
    std::unique_ptr<GameObject> Detach();
    void CollectHierarchy(std::vector<GameObject*>& out, bool includeInactive) const;

    // The components that are a T (found by dynamic_cast once, then kept until the component
    // list changes): casts compare type names, which made lookups the frame's biggest cost.
    template <class T>
    std::span<void* const> Matches() const;
    struct Lookup;
    const Lookup* FindLookup(const std::type_info& type) const;
    std::span<void* const> MatchesOf(const Lookup& lookup) const;
    std::span<void* const> StoreMatches(const std::type_info& type,
                                        const std::vector<void*>& found) const;
    // Called whenever components_ or transform_ change.
    void ForgetComponentLookups() const;

    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Component>> components_;
    // Per looked-up type: where its matches sit in lookupMatches_. They observe components
    // owned above and are dropped whenever that list changes.
    struct Lookup {
        const std::type_info* type;
        std::uint32_t first;
        std::uint32_t count;
    };
    mutable std::vector<Lookup> lookups_;
    mutable std::vector<void*> lookupMatches_; // each a T* of its lookup's type, as void*
    Scene* scene_ = nullptr;                   // set on roots only
    bool activeSelf_ = true;
    int layer_ = 0;
};

// ---- templates ----

template <class T>
T& GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    if constexpr (std::is_base_of_v<Transform, T>) {
        return static_cast<T&>(ReplaceTransform(std::make_unique<T>(), &MakeComponent<T>));
    } else {
        return static_cast<T&>(Attach(std::make_unique<T>(), &MakeComponent<T>));
    }
}

template <class T>
std::span<void* const> GameObject::Matches() const {
    if (const Lookup* lookup = FindLookup(typeid(T))) {
        return MatchesOf(*lookup);
    }
    std::vector<void*> found;
    for (std::size_t i = 0; i < componentCount(); ++i) {
        if (auto* match = dynamic_cast<T*>(&GetComponentAt(i))) {
            found.push_back(static_cast<void*>(match));
        }
    }
    return StoreMatches(typeid(T), found);
}

template <class T>
T* GameObject::GetComponent() {
    const std::span<void* const> found = Matches<T>();
    return found.empty() ? nullptr : static_cast<T*>(found.front());
}

template <class T>
const T* GameObject::GetComponent() const {
    return const_cast<GameObject*>(this)->GetComponent<T>();
}

template <class T>
T* GameObject::NthComponent(std::size_t n) {
    const std::span<void* const> found = Matches<T>();
    return n < found.size() ? static_cast<T*>(found[n]) : nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() {
    std::vector<T*> out;
    for (void* found : Matches<T>()) {
        out.push_back(static_cast<T*>(found));
    }
    return out;
}

template <class T>
std::vector<const T*> GameObject::GetComponents() const {
    auto found = const_cast<GameObject*>(this)->GetComponents<T>();
    return {found.begin(), found.end()};
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) {
    for (GameObject* go : GetHierarchy(includeInactive)) {
        if (T* found = go->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
const T* GameObject::GetComponentInChildren(bool includeInactive) const {
    return const_cast<GameObject*>(this)->GetComponentInChildren<T>(includeInactive);
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) {
    std::vector<T*> out;
    for (GameObject* go : GetHierarchy(includeInactive)) {
        auto found = go->GetComponents<T>();
        out.insert(out.end(), found.begin(), found.end());
    }
    return out;
}

template <class T>
std::vector<const T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    auto found = const_cast<GameObject*>(this)->GetComponentsInChildren<T>(includeInactive);
    return {found.begin(), found.end()};
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) {
    for (GameObject* go = this; go != nullptr; go = go->parentObject()) {
        if (includeInactive || go->activeInHierarchy()) {
            if (T* found = go->GetComponent<T>()) {
                return found;
            }
        }
    }
    return nullptr;
}

template <class T>
const T* GameObject::GetComponentInParent(bool includeInactive) const {
    return const_cast<GameObject*>(this)->GetComponentInParent<T>(includeInactive);
}

template <class T>
T* Component::GetComponent() const {
    return gameObject().GetComponent<T>();
}

template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject().GetComponents<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject().GetComponentInChildren<T>(includeInactive);
}

template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject().GetComponentsInChildren<T>(includeInactive);
}

template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject().GetComponentInParent<T>(includeInactive);
}

template <class T>
requires(std::is_base_of_v<Component, T>) T* Object::Instantiate(const T& original,
                                                                 Transform* parent) {
    return static_cast<T*>(InstantiateComponent(original, parent));
}

// AddComponent of a Transform subclass needs the complete Transform.
#include "platform/scene/Transform.h"
