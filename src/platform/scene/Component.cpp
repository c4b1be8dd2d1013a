/*
 * Supplies the parts of a component that forward to its GameObject, name its type and hand its
 * destruction to Lifecycle.
 */
#include "platform/scene/Component.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/Transform.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

Component::Component() = default;

Transform& Component::transform() const {
    // gameObject_ is null until the component is attached, so this must not be called from a
    // constructor.
    return gameObject_->transform();
}

bool Component::CompareTag(std::string_view tag) const {
    return gameObject_->CompareTag(tag);
}

void Component::Fields(FieldVisitor& /*visitor*/) {}

std::string Component::GetTypeName() const {
    if (const ComponentType* type = ComponentRegistry::Find(typeid(*this))) {
        return type->name;
    }
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it has to be released with free.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

void Component::DestroyNow() {
    Lifecycle::Destroy(*this);
}
