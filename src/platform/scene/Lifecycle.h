#pragma once

#include "platform/log/Debug.h"

#include <exception>

class Behaviour;
class Component;
class GameObject;

// The object model's callback rules in one place: Awake, OnEnable and OnDisable follow the
// active and enabled states; teardown runs OnDisable and OnDestroy and ends liveness. Each
// callback is guarded: an exception is logged and ends that callback only.
class Lifecycle {
public:
    // Brings every component of the object and its descendants in line with their states.
    static void SyncHierarchy(GameObject& root);
    // The same for one component.
    static void SyncComponent(Component& component);
    // OnDisable and OnDestroy for the object, its components and its descendants, then frees it.
    static void Destroy(GameObject& gameObject);
    static void Destroy(Component& component);

    // Runs f; logs and swallows what it throws. Returns false when it threw.
    template <class F>
    static bool Guarded(F&& f) noexcept {
        try {
            f();
            return true;
        } catch (const std::exception& e) {
            Debug::LogException(e);
        } catch (...) {
            Debug::LogException("Unknown exception");
        }
        return false;
    }

private:
    static void SyncObject(GameObject& gameObject);
    static void Sync(Component& component);
    static bool Holding(GameObject& gameObject);
    static void StopTasks(Behaviour& behaviour);
};
