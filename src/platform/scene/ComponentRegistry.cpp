/*
 * Keeps the program's table of component types and uses it to add components and call methods by
 * name. Insert fills the table and links a type to its base; lookups go by name or by C++ type.
 * CallMethod climbs that chain of bases until it finds an overload for the argument's kind, and
 * SendMessage picks an object's receivers by the same chain before handing them to CallMethod. A
 * base has to be registered before the types derived from it, since the link is made once, on
 * insertion.
 */
#include "platform/scene/ComponentRegistry.h"

#include "platform/log/Debug.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Lifecycle.h"

#include <map>
#include <unordered_map>
#include <vector>

namespace {

// Component types are a property of the program, like its classes: one table per process.
struct Registry {
    // Held by pointer so that entries keep their address as the vector grows; both maps and the
    // base links point at them.
    std::vector<std::unique_ptr<ComponentType>> types; // in registration order
    // std::less<> allows lookup by string_view without building a string.
    std::map<std::string, ComponentType*, std::less<>> byName;
    std::unordered_map<std::type_index, ComponentType*> byType;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// Number of registered bases above the type: 0 without a base, 2 for C in the chain C, B, A.
int Depth(const ComponentType& type) {
    int depth = 0;
    for (const ComponentType* t = type.base; t != nullptr; t = t->base) {
        ++depth;
    }
    return depth;
}

} // namespace

ComponentType& ComponentRegistry::Insert(std::string name, const std::type_info& type,
                                         const std::type_info* base, Component& (*add)(GameObject&),
                                         bool (*isInstance)(const Component&), bool& inserted) {
    Registry& r = TheRegistry();
    if (auto known = r.byType.find(std::type_index(type)); known != r.byType.end()) {
        inserted = false;
        return *known->second;
    }
    const ComponentType* baseType = nullptr;
    if (base != nullptr) {
        baseType = Find(*base);
        if (baseType == nullptr) {
            // Registration goes on with a null base, so the base's methods will not be found
            // through this type.
            Debug::LogError("The base of component type '" + name + "' is not registered");
        }
    }
    auto entry = std::make_unique<ComponentType>(
        ComponentType{name, std::type_index(type), baseType, add, isInstance, {}});
    ComponentType& added = *entry;
    r.types.push_back(std::move(entry));
    r.byType.emplace(added.type, &added);
    // emplace leaves an existing name alone, so the earlier type keeps it and the new one can be
    // found only by its C++ type.
    if (!r.byName.emplace(added.name, &added).second) {
        Debug::LogError("Component type name '" + added.name + "' is already taken");
    }
    inserted = true;
    return added;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    const Registry& r = TheRegistry();
    auto it = r.byName.find(name);
    return it != r.byName.end() ? it->second : nullptr;
}

const ComponentType* ComponentRegistry::Find(const std::type_info& type) {
    const Registry& r = TheRegistry();
    auto it = r.byType.find(std::type_index(type));
    return it != r.byType.end() ? it->second : nullptr;
}

const ComponentType* ComponentRegistry::TypeOf(const Component& component) {
    if (const ComponentType* exact = Find(typeid(component))) {
        return exact;
    }
    // An unregistered subclass: the most derived registered type it is an instance of.
    const ComponentType* best = nullptr;
    // On equal depth the type registered first wins, as only a greater depth replaces it.
    for (const auto& type : TheRegistry().types) {
        if (type->isInstance(component) && (best == nullptr || Depth(*type) > Depth(*best))) {
            best = type.get();
        }
    }
    return best;
}

Component* ComponentRegistry::Create(GameObject& target, std::string_view typeName) {
    const ComponentType* type = Find(typeName);
    if (type == nullptr || type->add == nullptr) {
        Debug::LogError("Unknown component type '" + std::string(typeName) + "' for '" +
                        target.name + "'");
        return nullptr;
    }
    return &type->add(target);
}

bool CallMethod(Component& target, std::string_view method, const Argument& argument) {
    bool named = false;
    for (const ComponentType* t = ComponentRegistry::TypeOf(target); t != nullptr; t = t->base) {
        if (!t->methods.Has(method)) {
            continue;
        }
        named = true;
        if (const MethodTable::Overload* overload = t->methods.Find(method, argument.kind())) {
            // Stays true when the method throws, as the assignment is then skipped: the call
            // counts as made.
            bool fits = true;
            Lifecycle::Guarded([&] { fits = overload->invoke(target, argument); });
            if (fits) {
                return true;
            }
            // An overload that turns the argument down ends the search; bases are tried only while
            // no overload for that kind is found.
            break;
        }
    }
    const std::string where = target.GetTypeName() + " of '" + target.gameObject().name + "'";
    if (named) {
        Debug::LogError("Method '" + std::string(method) + "' of " + where + " does not take " +
                        argument.Describe());
    } else {
        Debug::LogError("Method '" + std::string(method) + "' not found on " + where);
    }
    return false;
}

bool SendMessage(GameObject& target, std::string_view method, const Argument& argument) {
    if (!target.activeInHierarchy()) {
        return false; // inactive objects get no messages
    }
    // Receivers are gathered as references before the first call, because a method may destroy
    // components further down the list.
    std::vector<ObjectRef<Component>> receivers;
    for (Component* c : target.GetComponents<Component>()) {
        for (const ComponentType* t = ComponentRegistry::TypeOf(*c); t != nullptr; t = t->base) {
            if (t->methods.Has(method)) {
                receivers.emplace_back(c);
                break;
            }
        }
    }
    if (receivers.empty()) {
        Debug::LogError("Message '" + std::string(method) + "' has no receiver on '" + target.name +
                        "'");
        return false;
    }
    bool all = true;
    for (const auto& ref : receivers) {
        if (Component* c = ref.get()) {
            // The call stands left of && so that one failure does not keep the remaining receivers
            // from being called.
            all = CallMethod(*c, method, argument) && all;
        }
    }
    return all;
}
