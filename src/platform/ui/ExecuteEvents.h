#pragma once

#include "platform/log/Debug.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/PointerEventData.h"

#include <exception>
#include <vector>

// Sends one pointer event to the components that implement its handler interface H. Only
// enabled components on active objects receive events. A handler that throws is logged and the
// dispatch goes on with the next one.
class ExecuteEvents {
public:
    template <class H>
    using Function = void (H::*)(PointerEventData&);

    // Calls fn on every receiving H of target; true when there was one.
    template <class H>
    static bool Execute(GameObject* target, PointerEventData& data, Function<H> fn);
    // Execute on the first object from root up its parents that has a receiving H; that object,
    // or null.
    template <class H>
    static GameObject* ExecuteHierarchy(GameObject* root, PointerEventData& data, Function<H> fn);
    // The first object from root up its parents with a receiving H, or null.
    template <class H>
    static GameObject* GetEventHandler(GameObject* root);
    template <class H>
    static bool CanHandle(const GameObject& go);

private:
    template <class H>
    static std::vector<H*> Receivers(const GameObject& go);
};

template <class H>
std::vector<H*> ExecuteEvents::Receivers(const GameObject& go) {
    std::vector<H*> out;
    if (!go.activeInHierarchy()) {
        return out;
    }
    for (std::size_t i = 0; i < go.componentCount(); ++i) {
        Component& c = go.GetComponentAt(i);
        auto* handler = dynamic_cast<H*>(&c);
        auto* behaviour = dynamic_cast<Behaviour*>(&c);
        if (handler != nullptr && (behaviour == nullptr || behaviour->isActiveAndEnabled())) {
            out.push_back(handler);
        }
    }
    return out;
}

template <class H>
bool ExecuteEvents::CanHandle(const GameObject& go) {
    return !Receivers<H>(go).empty();
}

template <class H>
bool ExecuteEvents::Execute(GameObject* target, PointerEventData& data, Function<H> fn) {
    if (target == nullptr) {
        return false;
    }
    const std::vector<H*> receivers = Receivers<H>(*target);
    for (H* h : receivers) {
        try {
            (h->*fn)(data);
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    }
    return !receivers.empty();
}

template <class H>
GameObject* ExecuteEvents::GetEventHandler(GameObject* root) {
    for (GameObject* go = root; go != nullptr; go = go->parentObject()) {
        if (CanHandle<H>(*go)) {
            return go;
        }
    }
    return nullptr;
}

template <class H>
GameObject* ExecuteEvents::ExecuteHierarchy(GameObject* root, PointerEventData& data,
                                            Function<H> fn) {
    GameObject* handler = GetEventHandler<H>(root);
    if (handler != nullptr) {
        // The handler may destroy its own object; the result is only compared, never used.
        Execute<H>(handler, data, fn);
    }
    return handler;
}
