/*
 * Sends Awake, OnEnable, OnDisable and OnDestroy, and tears objects down. Activation changes end
 * in Sync, which compares the state a component should have with the state it was last told and
 * sends only the difference. Callbacks may destroy objects, so the walks run over ObjectRef
 * snapshots and test each entry before use. While the runtime holds activations, SyncHierarchy and
 * SyncComponent only record the object; destruction calls the inner steps directly and does not
 * wait.
 */
#include "platform/scene/Lifecycle.h"

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<ObjectRef<Component>> ComponentsOf(const GameObject& go) {
    std::vector<ObjectRef<Component>> out;
    out.reserve(go.componentCount());
    for (std::size_t i = 0; i < go.componentCount(); ++i) {
        out.emplace_back(&go.GetComponentAt(i));
    }
    return out;
}

// The root and every descendant whose state can change with it: below an object that is
// inactive itself, nothing changes, so those subtrees are left out.
void CollectForSync(GameObject& go, std::vector<ObjectRef<GameObject>>& out) {
    // The root goes in even when inactive, because after SetActive(false) it is the one that needs
    // OnDisable.
    out.emplace_back(&go);
    Transform& t = go.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.GetChild(i)->gameObject();
        if (child.activeSelf()) {
            CollectForSync(child, out);
        }
    }
}

void CancelCalls(Behaviour& behaviour) {
    if (Runtime* rt = Runtime::Current()) {
        rt->delayedCalls().Cancel(behaviour);
    }
}

} // namespace

void Lifecycle::SyncHierarchy(GameObject& root) {
    if (Holding(root)) {
        return;
    }
    std::vector<ObjectRef<GameObject>> objects;
    CollectForSync(root, objects);
    for (const auto& ref : objects) {
        if (GameObject* go = ref.get()) {
            SyncObject(*go);
        }
    }
}

void Lifecycle::SyncComponent(Component& component) {
    if (Holding(component.gameObject())) {
        return;
    }
    Sync(component);
}

void Lifecycle::SyncObject(GameObject& gameObject) {
    // A callback may destroy the object itself, which ends the walk.
    ObjectRef<GameObject> self(&gameObject);
    // Callbacks may add or destroy components while we walk them.
    for (const auto& ref : ComponentsOf(gameObject)) {
        if (!self) {
            return;
        }
        if (Component* c = ref.get()) {
            Sync(*c);
        }
    }
}

void Lifecycle::Sync(Component& c) {
    ObjectRef<Component> ref(&c);
    // A lambda rather than a stored result, because Awake and OnEnable can deactivate the object
    // and the answer is needed afresh after each.
    auto active = [&c] { return c.gameObject().activeInHierarchy() && !c.destroying(); };
    if (!c.awoken_ && active()) {
        // Set before the call, so a nested sync from inside Awake doesn't send it again.
        c.awoken_ = true;
        Guarded([&c] { c.Awake(); });
        if (!ref) {
            return;
        }
    }
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (b == nullptr) {
        return;
    }
    // An enabled behaviour with enabledState_ false on an active object gets OnEnable; a second
    // sync finds both true and sends nothing. One that never awoke gets neither callback.
    const bool want = active() && b->awoken_ && b->enabled_;
    if (want != b->enabledState_) {
        b->enabledState_ = want;
        Guarded([b, want] { want ? b->OnEnable() : b->OnDisable(); });
        if (!ref) {
            return;
        }
    }
    // Deactivating an object (or destroying the behaviour) ends its tasks; disabling does not.
    if (!active()) {
        StopTasks(*b);
    }
}

// Tests and records in one step: on true the request is already queued and the caller must stop. A
// held component queues its whole object.
bool Lifecycle::Holding(GameObject& gameObject) {
    Runtime* rt = Runtime::Current();
    if (rt == nullptr || rt->activationHolds_ == 0) {
        return false;
    }
    rt->heldActivations_.emplace_back(&gameObject);
    return true;
}

void Lifecycle::StopTasks(Behaviour& behaviour) {
    if (Runtime* rt = Runtime::Current()) {
        rt->tasks().StopAll(behaviour);
    }
}

void Lifecycle::Destroy(GameObject& root) {
    if (root.destroying() || !root.alive()) {
        return;
    }
    ObjectRef<GameObject> rootRef(&root);
    std::vector<ObjectRef<GameObject>> objects;
    for (GameObject* go : root.GetHierarchy(true)) {
        // The whole subtree is marked before any callback runs, so every object in it reads as
        // inactive and a nested Destroy of one returns at once.
        go->MarkDestroying();
        objects.emplace_back(go);
    }
    // Being torn down reads as inactive, so this sends OnDisable and stops tasks.
    for (const auto& ref : objects) {
        if (GameObject* go = ref.get()) {
            SyncObject(*go);
        }
    }
    for (const auto& ref : objects) {
        GameObject* go = ref.get();
        if (go == nullptr) {
            continue;
        }
        for (const auto& componentRef : ComponentsOf(*go)) {
            Component* c = componentRef.get();
            // Skips components whose own destruction has begun, which keeps OnDestroy to one call.
            if (c == nullptr || c->destroying()) {
                continue;
            }
            c->MarkDestroying();
            if (auto* b = dynamic_cast<Behaviour*>(c)) {
                // Repeated after the sync pass, since later callbacks may have started new tasks.
                StopTasks(*b);
                CancelCalls(*b);
            }
            // OnDestroy pairs with Awake: a component that never awoke gets neither.
            if (c->awoken_) {
                Guarded([c] { c->OnDestroy(); });
            }
        }
    }
    if (!rootRef) {
        return; // a callback destroyed an ancestor, which took this subtree with it
    }
    // Everything is killed before anything is freed, so references into the subtree already read
    // null while destructors run.
    for (const auto& ref : objects) {
        if (GameObject* go = ref.get()) {
            for (const auto& componentRef : ComponentsOf(*go)) {
                if (Component* c = componentRef.get()) {
                    c->Kill();
                }
            }
            go->Kill();
        }
    }
    // The root's owner list gives it up here, and the reset frees the whole subtree, as each
    // object owns its children.
    std::unique_ptr<GameObject> owned = root.Detach();
    owned.reset();
}

void Lifecycle::Destroy(Component& c) {
    if (dynamic_cast<Transform*>(&c) != nullptr) {
        Debug::LogError("Can't destroy the Transform of '" + c.gameObject().name +
                        "'; destroy the GameObject instead");
        return;
    }
    if (c.destroying() || !c.alive()) {
        return;
    }
    ObjectRef<Component> ref(&c);
    c.MarkDestroying();
    Sync(c); // OnDisable and the end of its tasks
    if (!ref) {
        return;
    }
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        CancelCalls(*b);
    }
    if (c.awoken_) {
        Guarded([&c] { c.OnDestroy(); });
        if (!ref) {
            return;
        }
    }
    c.Kill();
    auto& list = c.gameObject().components_;
    auto it = std::find_if(list.begin(), list.end(), [&c](const auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        // Keeps the component alive past the erase, as the next lines still reach its object
        // through c. It is freed at the end of this block, after the cached lookups are gone.
        std::unique_ptr<Component> owned = std::move(*it);
        list.erase(it);
        c.gameObject().ForgetComponentLookups();
    }
}
