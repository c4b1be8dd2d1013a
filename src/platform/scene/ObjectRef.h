#pragma once

#include "platform/scene/Object.h"

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <type_traits>

// Thrown when code dereferences a reference whose object is gone or was never set, so the
// callback that did it ends with a logged error instead of undefined behaviour.
class MissingReferenceException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The type-independent half of ObjectRef<T>: the object and its liveness token.
class ObjectRefBase {
public:
    // The object, or null once its destruction has taken effect.
    Object* object() const { return token_.expired() ? nullptr : object_; }
    // Set to an object that has been destroyed since (a reference never set is not).
    bool destroyed() const { return object_ != nullptr && token_.expired(); }

protected:
    ObjectRefBase() = default;
    explicit ObjectRefBase(Object* target) { Reset(target); }

    void Reset(Object* target) {
        object_ = target;
        if (target != nullptr) {
            token_ = target->token_;
        } else {
            token_.reset();
        }
    }

    [[noreturn]] static void ThrowMissing() {
        throw MissingReferenceException("The referenced object is null or has been destroyed");
    }

private:
    friend class ObjectRefField;

    Object* object_ = nullptr;
    std::weak_ptr<ObjectToken> token_;
};

// A non-owning reference to a scene object or asset that reads null once the object is
// destroyed. It can be declared with an incomplete T; constructing it from a T* and
// dereferencing it need T complete.
template <class T>
class ObjectRef : public ObjectRefBase {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}                    // NOLINT: implicit like a pointer
    ObjectRef(T* target) : ObjectRefBase(target) {} // NOLINT: implicit like a pointer
    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
        ObjectRef(const ObjectRef<U>& other)
        : ObjectRefBase(static_cast<T*>(other.get())) {}

    T* get() const { return static_cast<T*>(object()); }
    T* operator->() const {
        T* target = get();
        if (target == nullptr) {
            ThrowMissing();
        }
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return object() != nullptr; }

    friend bool operator==(const ObjectRef& a, const ObjectRef& b) {
        return a.object() == b.object();
    }
    friend bool operator==(const ObjectRef& a, std::nullptr_t) { return a.object() == nullptr; }
    friend bool operator==(const ObjectRef& a, const T* b) { return a.get() == b; }
};
