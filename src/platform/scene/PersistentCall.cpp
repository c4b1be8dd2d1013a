/*
 * Turns a call stored as strings and values into a real one. Invoke checks the target, the
 * argument kind, the component type and the receiver in that order, and the first check that fails
 * logs an error and ends the call. Without a component name the call goes out through SendMessage,
 * otherwise through CallMethod to a single receiver. A list runs its calls in order and combines
 * their results.
 */
#include "platform/scene/PersistentCall.h"

#include "platform/log/Debug.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

#include <optional>

namespace {

// An empty optional means an unknown kind, while an empty Argument means a call without one. The
// comparison is exact, so "Int" is unknown.
std::optional<Argument> ArgumentOf(const PersistentCall& call) {
    const std::string& kind = call.argument;
    if (kind.empty()) {
        return Argument();
    }
    if (kind == "int") {
        return Argument(call.intArgument);
    }
    if (kind == "float") {
        return Argument(call.floatArgument);
    }
    if (kind == "string") {
        return Argument(call.stringArgument);
    }
    if (kind == "bool") {
        return Argument(call.boolArgument);
    }
    if (kind == "object") {
        return Argument(call.objectArgument.get());
    }
    return std::nullopt;
}

// Goes by component index, so of several components of the type the one with the lowest index gets
// the call.
Component* FirstOfType(GameObject& go, const ComponentType& type) {
    for (std::size_t i = 0; i < go.componentCount(); ++i) {
        if (type.isInstance(go.GetComponentAt(i))) {
            return &go.GetComponentAt(i);
        }
    }
    return nullptr;
}

} // namespace

void PersistentCall::Fields(FieldVisitor& visitor) {
    visitor.Field("target", target);
    visitor.Field("component", component);
    visitor.Field("method", method);
    visitor.Field("argument", argument);
    visitor.Field("intArgument", intArgument);
    visitor.Field("floatArgument", floatArgument);
    visitor.Field("stringArgument", stringArgument);
    visitor.Field("boolArgument", boolArgument);
    visitor.Field("objectArgument", objectArgument);
}

bool PersistentCall::Invoke() const {
    const std::string what = "Persistent call '" + method + "'";
    GameObject* go = target.get();
    if (go == nullptr) {
        Debug::LogError(what + ": its target object is missing");
        return false;
    }
    std::optional<Argument> arg = ArgumentOf(*this);
    if (!arg) {
        Debug::LogError(what + ": unknown argument kind '" + argument + "'");
        return false;
    }
    if (component.empty()) {
        return SendMessage(*go, method, *arg);
    }
    const ComponentType* type = ComponentRegistry::Find(component);
    if (type == nullptr) {
        Debug::LogError(what + ": unknown component type '" + component + "'");
        return false;
    }
    Component* receiver = FirstOfType(*go, *type);
    if (receiver == nullptr) {
        Debug::LogError(what + ": '" + go->name + "' has no " + component);
        return false;
    }
    return CallMethod(*receiver, method, *arg);
}

bool PersistentCallList::Invoke() const {
    // A call may change the list (a handler rebinding the button); go over a copy.
    const std::vector<PersistentCall> calls = calls_;
    bool all = true;
    for (const PersistentCall& call : calls) {
        // The call stands left of && so that it runs even when all is already false; the other way
        // round, the first failure would skip the remaining calls. An empty list gives true.
        all = call.Invoke() && all;
    }
    return all;
}
