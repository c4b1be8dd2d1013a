#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/MethodTable.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

// A component type known by name: how to add one, and its method table.
struct ComponentType {
    std::string name;
    std::type_index type;
    const ComponentType* base = nullptr;      // consulted for methods the type lacks
    Component& (*add)(GameObject&) = nullptr; // null for abstract types
    bool (*isInstance)(const Component&) = nullptr;
    MethodTable methods;
};

// The process-wide table of component types by name (the scene loader adds components by type
// name; buttons and delayed calls call methods by name). Register each type once at start-up:
//
//   ComponentRegistry::Register<MenuManager>("MenuManager");
//   ComponentRegistry::Register<PhotoMenu, Menu>("PhotoMenu"); // Menu's methods apply too
//
// If T declares `static void RegisterMethods(MethodRegistry<T>& r)`, it is called to fill the
// method table: `r.Method("ShowMenu", &MenuManager::ShowMenu);`.
class ComponentRegistry {
public:
    template <class T, class Base = void>
    static const ComponentType& Register(std::string name);

    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(const std::type_info& type);
    // The registered type of the component: its own, or else the most derived registered base.
    static const ComponentType* TypeOf(const Component& component);
    // Adds a component of the named type; null and an error for an unknown or abstract name.
    static Component* Create(GameObject& target, std::string_view typeName);

private:
    // Idempotent per C++ type: a second registration returns the first.
    static ComponentType& Insert(std::string name, const std::type_info& type,
                                 const std::type_info* base, Component& (*add)(GameObject&),
                                 bool (*isInstance)(const Component&), bool& inserted);
};

// Calls the named method of the component through its type's method table (and its registered
// bases). Logs an error and returns false when there is no such method or the argument does not
// fit; exceptions from the method are logged and contained.
bool CallMethod(Component& target, std::string_view method, const Argument& argument = {});
// Calls the method on every component of the object that has it; an error if none has.
bool SendMessage(GameObject& target, std::string_view method, const Argument& argument = {});

template <class T, class Base>
const ComponentType& ComponentRegistry::Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "Register needs a Component type");
    const std::type_info* base = nullptr;
    if constexpr (!std::is_void_v<Base>) {
        static_assert(std::is_base_of_v<Base, T>, "Base must be a base class of T");
        base = &typeid(Base);
    }
    Component& (*add)(GameObject&) = nullptr;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        add = [](GameObject& go) -> Component& { return go.AddComponent<T>(); };
    }
    auto isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    bool inserted = false;
    ComponentType& type = Insert(std::move(name), typeid(T), base, add, isInstance, inserted);
    if constexpr (requires(MethodRegistry<T> & r) { T::RegisterMethods(r); }) {
        if (inserted) {
            MethodRegistry<T> registry(type.methods);
            T::RegisterMethods(registry);
        }
    }
    return type;
}
