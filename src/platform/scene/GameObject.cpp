/*
 * Builds, searches and changes the tree of scene nodes. An attached object is owned either by its
 * parent Transform's child list or by a scene's root list; Create puts it there and Detach takes
 * it out. Changes to the tree or to components are made first and then passed to Lifecycle, which
 * sends the callbacks, so callbacks see the finished state. Type lookups are cached per object,
 * and code that changes the component list or the Transform has to clear that cache.
 */
#include "platform/scene/GameObject.h"

#include "platform/log/Debug.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>

namespace {

// Depth first over active objects until visit returns true.
template <class F>
GameObject* FirstActive(GameObject& go, const F& visit) {
    // The object's own flag is enough here: the walk comes down from a root that was checked
    // already, and an inactive object hides its whole subtree.
    if (!go.activeSelf()) {
        return nullptr;
    }
    if (visit(go)) {
        return &go;
    }
    Transform& t = go.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        if (GameObject* found = FirstActive(t.GetChild(i)->gameObject(), visit)) {
            return found;
        }
    }
    return nullptr;
}

// The same over every loaded scene, then the surviving one.
template <class F>
GameObject* FirstActiveInScenes(const F& visit) {
    Runtime* rt = Runtime::Current();
    if (rt == nullptr) {
        return nullptr;
    }
    // A local copy, so appending the surviving scene leaves the runtime's own list as it was.
    std::vector<Scene*> scenes = rt->loadedScenes();
    scenes.push_back(&rt->dontDestroyOnLoadScene());
    for (Scene* scene : scenes) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (root->activeInHierarchy()) {
                if (GameObject* found = FirstActive(*root, visit)) {
                    return found;
                }
            }
        }
    }
    return nullptr;
}

} // namespace

// The Transform does not go through Attach, so its back pointer and factory are set by hand. No
// callbacks run here; Create sends them once the object is linked.
GameObject::GameObject(std::string objectName) : transform_(std::make_unique<Transform>()) {
    name = std::move(objectName);
    transform_->gameObject_ = this;
    transform_->factory_ = &MakeComponent<Transform>;
}

GameObject::~GameObject() {
    Kill();
    // Components go first, newest first; the Transform last, with the children it owns.
    while (!components_.empty()) {
        // Cleared on each pass, because a component destructor that looks up a type would refill
        // the cache with pointers to components freed next.
        ForgetComponentLookups();
        components_.pop_back();
    }
    ForgetComponentLookups();
    transform_.reset();
}

// The object is linked to its parent or scene before the sync, since activeInHierarchy climbs the
// parent links. Under an inactive parent no Awake is sent yet.
GameObject* GameObject::Create(std::string name, Transform* parent) {
    Runtime& rt = Runtime::Get();
    // The constructor is private, so make_unique can't call it. Until the move below, owned also
    // frees the object if the missing scene makes this throw.
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    if (parent != nullptr) {
        go->transform_->parent_ = parent;
        parent->children_.push_back(std::move(owned));
    } else {
        Scene* scene = rt.activeScene();
        if (scene == nullptr) {
            throw std::logic_error("No active scene to create '" + go->name + "' in");
        }
        go->scene_ = scene;
        scene->roots_.push_back(std::move(owned));
    }
    Lifecycle::SyncHierarchy(*go);
    return go;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.empty()) {
        return nullptr;
    }
    const auto slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        return FirstActiveInScenes([&](GameObject& go) { return go.name == nameOrPath; });
    }
    // "/Root/Child" starts at a root; "A/B" at any active object named A.
    const bool fromRoot = slash == 0;
    const std::string_view path = fromRoot ? nameOrPath.substr(1) : nameOrPath;
    // "A/B/C" splits into first "A" and rest "B/C". "/Root" gives first "Root" and an empty rest,
    // so the root itself is the result.
    const auto split = path.find('/');
    const std::string_view first = path.substr(0, split);
    const std::string_view rest = split == std::string_view::npos ? "" : path.substr(split + 1);
    GameObject* found = nullptr;
    // Returning false when the rest of the path fails lets the search go on to the next object
    // with the first name: with two objects "A", "A/B" finds the one that has a child B.
    FirstActiveInScenes([&](GameObject& go) {
        if (go.name != first || (fromRoot && go.transform().parent() != nullptr)) {
            return false;
        }
        Transform* hit =
            rest.empty() ? &go.transform() : Transform::FindPath(go.transform(), rest, true);
        found = hit != nullptr ? &hit->gameObject() : nullptr;
        return found != nullptr;
    });
    return found;
}
GameObject* GameObject::FindWithTag(std::string_view tag) {
    return FirstActiveInScenes([&](GameObject& go) { return go.tag == tag; });
}

// Only roots store scene_, so a child climbs to its root. Moving a subtree therefore needs no
// update below its top.
Scene* GameObject::scene() const {
    const GameObject* go = this;
    while (go->transform_->parent_ != nullptr) {
        go = go->transform_->parent_->gameObject_;
    }
    return go->scene_;
}

GameObject* GameObject::parentObject() const {
    Transform* parent = transform_->parent_;
    return parent != nullptr ? parent->gameObject_ : nullptr;
}

// Counting a destroying object as inactive is what makes Lifecycle::Destroy send OnDisable without
// changing activeSelf_.
bool GameObject::activeInHierarchy() const {
    for (const GameObject* go = this; go != nullptr; go = go->parentObject()) {
        if (!go->activeSelf_ || go->destroying()) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) {
        return;
    }
    // Set before the sync, which reads it. Below an inactive parent the flag is kept but no
    // callback follows until the parent becomes active.
    activeSelf_ = value;
    Lifecycle::SyncHierarchy(*this);
}

void GameObject::SetLayer(int layer) {
    // The range matches the 32 bits of a LayerMask.
    if (layer < 0 || layer > 31) {
        Debug::LogError("Layer " + std::to_string(layer) + " of '" + name +
                        "' is outside 0 ... 31");
        return;
    }
    layer_ = layer;
}

Component* GameObject::AddComponent(std::string_view typeName) {
    return ComponentRegistry::Create(*this, typeName);
}

Component& GameObject::GetComponentAt(std::size_t index) const {
    if (index == 0) {
        return *transform_;
    }
    // Index 0 is the Transform, so the others are shifted by one: with three components, index 3
    // is valid and reads components_[2].
    if (index > components_.size()) {
        throw std::out_of_range("Component index out of range on '" + name + "'");
    }
    return *components_[index - 1];
}

const GameObject::Lookup* GameObject::FindLookup(const std::type_info& type) const {
    for (const Lookup& lookup : lookups_) {
        // Compares addresses, not names, to stay cheap. A type with two type_info objects would
        // just get two entries with equal matches.
        if (lookup.type == &type) {
            return &lookup;
        }
    }
    return nullptr;
}

// The span points into lookupMatches_, so it holds only until the next type is stored or the cache
// is cleared.
std::span<void* const> GameObject::MatchesOf(const Lookup& lookup) const {
    return std::span<void* const>(lookupMatches_).subspan(lookup.first, lookup.count);
}

// Appends the matches as one block: with 5 pointers stored and 2 found, the entry is first 5,
// count 2. An empty result is stored too, so a type the object lacks is not searched for again.
// Offsets stay right when the vector grows and moves.
std::span<void* const> GameObject::StoreMatches(const std::type_info& type,
                                                const std::vector<void*>& found) const {
    const auto first = static_cast<std::uint32_t>(lookupMatches_.size());
    lookupMatches_.insert(lookupMatches_.end(), found.begin(), found.end());
    lookups_.push_back({&type, first, static_cast<std::uint32_t>(found.size())});
    return MatchesOf(lookups_.back());
}

void GameObject::ForgetComponentLookups() const {
    lookups_.clear();
    lookupMatches_.clear();
}

std::vector<GameObject*> GameObject::GetHierarchy(bool includeInactive) const {
    std::vector<GameObject*> out;
    // The starting object is checked through all its parents; below it, each child's own flag
    // suffices.
    if (includeInactive || activeInHierarchy()) {
        CollectHierarchy(out, includeInactive);
    }
    return out;
}

void GameObject::CollectHierarchy(std::vector<GameObject*>& out, bool includeInactive) const {
    out.push_back(const_cast<GameObject*>(this));
    for (const auto& child : transform_->children_) {
        if (includeInactive || child->activeSelf_) {
            child->CollectHierarchy(out, includeInactive);
        }
    }
}

// The component is owned, linked and visible to lookups before the sync, because its Awake may
// already ask for its object or its siblings. The reference stays valid across the move, which
// passes on ownership but not the component's address.
Component& GameObject::Attach(std::unique_ptr<Component> component, Component::Factory factory) {
    Component& added = *component;
    added.gameObject_ = this;
    added.factory_ = factory;
    components_.push_back(std::move(component));
    ForgetComponentLookups();
    if (auto* behaviour = dynamic_cast<Behaviour*>(&added)) {
        Runtime::Get().RegisterBehaviour(*behaviour);
    }
    Lifecycle::SyncComponent(added);
    return added;
}

Transform& GameObject::ReplaceTransform(std::unique_ptr<Component> replacement,
                                        Component::Factory factory) {
    Transform& old = *transform_;
    const Component& added = *replacement;
    // Both are references, so typeid gives the dynamic types. A plain Transform never replaces a
    // subclass; a refused replacement is freed on return.
    if (typeid(added) == typeid(old) || typeid(added) == typeid(Transform)) {
        Debug::LogError("'" + name + "' already has a " + old.GetTypeName());
        return old;
    }
    // The cast relies on the caller passing a Transform subclass, as AddComponent<T> checks at
    // compile time.
    std::unique_ptr<Transform> next(static_cast<Transform*>(replacement.release()));
    next->gameObject_ = this;
    next->factory_ = factory;
    next->parent_ = old.parent_;
    next->localPosition_ = old.localPosition_;
    next->localRotation_ = old.localRotation_;
    next->localScale_ = old.localScale_;
    next->children_ = std::move(old.children_);
    for (auto& child : next->children_) {
        // The children still point at the old Transform, which is about to be freed.
        child->transform_->parent_ = next.get();
    }
    old.Kill(); // references to the replaced Transform read null, as after a destroy
    // The old Transform is kept until the new one is in place and the cache is empty, so its
    // destructor never runs while transform_ is null.
    std::unique_ptr<Transform> retired = std::exchange(transform_, std::move(next));
    ForgetComponentLookups();
    retired.reset();
    Lifecycle::SyncComponent(*transform_);
    return *transform_;
}

void GameObject::DestroyNow() {
    Lifecycle::Destroy(*this);
}

GameObject::ChildList* GameObject::ownerList() const {
    if (transform_->parent_ != nullptr) {
        return &transform_->parent_->children_;
    }
    // Null for an object that is in neither kind of list, which Detach passes on as a null result.
    return scene_ != nullptr ? &scene_->roots_ : nullptr;
}

std::unique_ptr<GameObject> GameObject::Detach() {
    ChildList* list = ownerList();
    if (list == nullptr) {
        return nullptr;
    }
    auto it = std::find_if(list->begin(), list->end(),
                           [this](const auto& entry) { return entry.get() == this; });
    if (it == list->end()) {
        return nullptr;
    }
    // Moved out before the erase, which then drops an empty entry instead of deleting this object.
    // A caller that discards the result destroys the object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    list->erase(it);
    transform_->parent_ = nullptr;
    scene_ = nullptr;
    return owned;
}
