#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <memory>
#include <string>
#include <type_traits>

class Component;
class GameObject;
class Transform;

// The liveness token of an object. The object holds the only owning pointer; references hold weak
// pointers, so they read null the moment the object's destruction takes effect.
struct ObjectToken {};

// Base of everything the runtime can reference and destroy: GameObjects, components and assets.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    std::string name;

    int GetInstanceID() const { return instanceId_; }
    // False once the destruction has taken effect.
    bool alive() const { return token_ != nullptr; }
    // True from the start of the teardown (OnDisable, OnDestroy) on.
    bool destroying() const { return destroying_; }

    // Destroys obj at the end of the current frame, or at the end of the first frame whose time
    // passes delay seconds from now. Until then the object and every reference to it stay valid.
    static void Destroy(Object* obj, float delay = 0.0f);
    // Destroys obj now; references read null on return.
    static void DestroyImmediate(Object* obj);
    // Moves a root object (or the root object of a component) into the scene that survives
    // scene loads.
    static void DontDestroyOnLoad(Object* obj);

    // A deep copy of original with its components and children: field values are copied through
    // Component::Fields, references into the copied subtree point at the copies, references
    // outside it are kept. The copy is named original.name + "(Clone)". Under parent it keeps
    // original's local placement; without one it becomes a root of the active scene at original's
    // world position and rotation. Awake and OnEnable run on the copy before this returns.
    static GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    // As above, placed at a world position and rotation.
    static GameObject* Instantiate(const GameObject& original, Vector3 position,
                                   Quaternion rotation, Transform* parent = nullptr);
    // Copies the component's whole GameObject and returns the copy's matching component.
    template <class T>
    requires(std::is_base_of_v<Component, T>) static T* Instantiate(const T& original,
                                                                    Transform* parent = nullptr);

protected:
    Object();

    // What destruction does for this kind of object. The base ends liveness; scene objects also
    // run their callbacks and leave the hierarchy.
    virtual void DestroyNow();
    // Ends liveness: every reference reads null from now on.
    void Kill() { token_.reset(); }

    void MarkDestroying() { destroying_ = true; }

private:
    friend class Lifecycle;
    friend class ObjectRefBase;
    friend class Runtime;

    static Component* InstantiateComponent(const Component& original, Transform* parent);

    std::shared_ptr<ObjectToken> token_;
    int instanceId_;
    bool destroying_ = false; // teardown has started
};
