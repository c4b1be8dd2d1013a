/*
 * Holds the entry points for identity, destruction, survival across scene loads and copying.
 * Destroy leaves the timing to the current runtime, while DestroyImmediate tears the object down
 * at once. The Instantiate functions hand the work to ObjectCloner and differ only in the
 * placement they pass and in what they return.
 */
#include "platform/scene/Object.h"

#include "platform/log/Debug.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjectCloner.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <atomic>

namespace {

// Instance ids only identify objects; they carry no other state.
std::atomic<int> nextInstanceId{1};

} // namespace

Object::Object() : token_(std::make_shared<ObjectToken>()), instanceId_(nextInstanceId++) {}

Object::~Object() = default;

void Object::DestroyNow() {
    // Marked first, so that destroying() is already true when references start to read null.
    MarkDestroying();
    Kill();
}

void Object::Destroy(Object* obj, float delay) {
    // The destroying_ test keeps a callback that runs during teardown from starting a second one
    // for the same object.
    if (obj == nullptr || !obj->alive() || obj->destroying_) {
        return;
    }
    if (Runtime* rt = Runtime::Current()) {
        rt->RequestDestroy(*obj, delay);
    } else {
        obj->DestroyNow(); // no frame will end: an asset outside a runtime goes at once
    }
}

void Object::DestroyImmediate(Object* obj) {
    if (obj != nullptr && obj->alive() && !obj->destroying_) {
        obj->DestroyNow();
    }
}

void Object::DontDestroyOnLoad(Object* obj) {
    auto* go = dynamic_cast<GameObject*>(obj);
    // A component stands for its GameObject, since only whole objects move between scenes.
    if (auto* component = dynamic_cast<Component*>(obj)) {
        go = &component->gameObject();
    }
    if (go == nullptr) {
        return; // assets live outside scenes anyway
    }
    if (go->transform().parent() != nullptr) {
        Debug::LogWarning("DontDestroyOnLoad only works for root objects; '" + go->name +
                          "' has a parent");
        return;
    }
    Scene& survivors = Runtime::Get().dontDestroyOnLoadScene();
    if (go->scene() == &survivors) {
        return;
    }
    // Only ownership moves; the object keeps its address, so go stays usable below.
    std::unique_ptr<GameObject> owned = go->Detach();
    if (owned == nullptr) {
        return;
    }
    go->scene_ = &survivors;
    survivors.roots_.push_back(std::move(owned));
}

GameObject* Object::Instantiate(const GameObject& original, Transform* parent) {
    return ObjectCloner::Clone(original, {parent, std::nullopt, std::nullopt});
}

GameObject* Object::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                                Transform* parent) {
    return ObjectCloner::Clone(original, {parent, position, rotation});
}

Component* Object::InstantiateComponent(const Component& original, Transform* parent) {
    std::unordered_map<const Object*, Object*> copies;
    ObjectCloner::Clone(original.gameObject(), {parent, std::nullopt, std::nullopt}, &copies);
    // A component without a factory is not copied and has no entry, which gives null here.
    auto it = copies.find(&original);
    return it != copies.end() ? static_cast<Component*>(it->second) : nullptr;
}
