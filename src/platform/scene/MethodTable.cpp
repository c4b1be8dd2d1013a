/*
 * Keeps the overloads that can be called by name and picks one for a given argument;
 * Argument::Describe supplies the text for messages about such calls. Add holds each name to one
 * overload per argument kind, so the first match Find meets is the only one.
 */
#include "platform/scene/MethodTable.h"

#include "platform/scene/GameObject.h"

#include <algorithm>
#include <sstream>

std::string Argument::Describe() const {
    std::ostringstream out;
    // kind() is the variant's index cast to Kind, so the enumerators must stay in the order of
    // Value's alternatives.
    switch (kind()) {
    case Kind::None:
        out << "no argument";
        break;
    case Kind::Int:
        out << "int " << std::get<int>(value_);
        break;
    case Kind::Float:
        out << "float " << std::get<float>(value_);
        break;
    case Kind::String:
        out << "string \"" << std::get<std::string>(value_) << '"';
        break;
    case Kind::Bool:
        out << "bool " << (std::get<bool>(value_) ? "true" : "false");
        break;
    case Kind::Object: {
        const Object* o = std::get<ObjectRef<Object>>(value_).get();
        // A null pointer fails this cast too and ends in the last branch, as does a destroyed
        // object, which the reference reads as null.
        if (const auto* component = dynamic_cast<const Component*>(o)) {
            out << "object '" << component->gameObject().name << '\''; // components go by it
        } else if (o != nullptr) {
            out << "object '" << o->name << '\'';
        } else {
            out << "null object";
        }
        break;
    }
    }
    return out.str();
}

void MethodTable::Add(std::string name, Argument::Kind kind, Invoker invoke) {
    auto& overloads = methods_[std::move(name)];
    auto same = std::find_if(overloads.begin(), overloads.end(),
                             [kind](const Overload& o) { return o.kind == kind; });
    if (same != overloads.end()) {
        same->invoke = std::move(invoke); // a later registration overrides
    } else {
        overloads.push_back({kind, std::move(invoke)});
    }
}

const MethodTable::Overload* MethodTable::Find(std::string_view name, Argument::Kind kind) const {
    auto it = methods_.find(name);
    if (it == methods_.end()) {
        return nullptr;
    }
    auto withKind = [&](Argument::Kind k) -> const Overload* {
        auto found = std::find_if(it->second.begin(), it->second.end(),
                                  [k](const Overload& o) { return o.kind == k; });
        // Points into the overload vector, so a later Add under this name can invalidate it.
        return found != it->second.end() ? &*found : nullptr;
    };
    if (const Overload* exact = withKind(kind)) {
        return exact;
    }
    if (const Overload* none = withKind(Argument::Kind::None)) {
        return none;
    }
    // With only a float overload, an int argument 3 arrives as 3.0f; a float argument never
    // reaches an int overload.
    return kind == Argument::Kind::Int ? withKind(Argument::Kind::Float) : nullptr;
}
