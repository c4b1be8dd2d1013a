#pragma once

#include "platform/scene/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class FieldVisitor;
class GameObject;
class Transform;

// A piece of behaviour or data attached to a GameObject. Components are created only through
// GameObject::AddComponent (or the component registry) and owned by their GameObject.
class Component : public Object {
public:
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    bool CompareTag(std::string_view tag) const;

    // The component's configurable state, field by field. This one function serves loading from
    // scene files, copying by Instantiate and debug dumps, so every field a scene may set belongs
    // here. Visit the same fields in the same order every time.
    virtual void Fields(FieldVisitor& visitor);

    // The name the type was registered under, else the C++ type name.
    std::string GetTypeName() const;

protected:
    Component();

    // Once, when the component is on an active object for the first time (added to one, or its
    // object becomes active).
    virtual void Awake() {}
    // When the component is destroyed, if Awake ran.
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class ObjectCloner;

    using Factory = std::unique_ptr<Component> (*)();

    void DestroyNow() override;

    GameObject* gameObject_ = nullptr;
    Factory factory_ = nullptr; // makes a fresh component of the same type, for cloning
    bool awoken_ = false;
};

// A fresh default-constructed component of type T: what AddComponent and the cloner create.
template <class T>
std::unique_ptr<Component> MakeComponent() {
    return std::make_unique<T>();
}

// The templates above forward to GameObject.
#include "platform/scene/GameObject.h"
