#pragma once

#include "platform/scene/FieldVisitor.h"
#include "platform/scene/ObjectRef.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

class Component;

// The one argument a method called by name may take: none, int, float, string, bool, or an
// object reference.
class Argument {
public:
    enum class Kind { None, Int, Float, String, Bool, Object };
    using Value = std::variant<std::monostate, int, float, std::string, bool, ObjectRef<Object>>;

    Argument() = default;
    Argument(int v) : value_(v) {}                            // NOLINT: implicit for call sites
    Argument(float v) : value_(v) {}                          // NOLINT
    Argument(double v) : value_(static_cast<float>(v)) {}     // NOLINT
    Argument(bool v) : value_(v) {}                           // NOLINT
    Argument(std::string v) : value_(std::move(v)) {}         // NOLINT
    Argument(const char* v) : value_(std::string(v)) {}       // NOLINT
    Argument(std::string_view v) : value_(std::string(v)) {}  // NOLINT
    Argument(std::nullptr_t) : value_(ObjectRef<Object>()) {} // NOLINT: a null object
    template <class T>
    requires std::is_base_of_v<Object, T> Argument(T* object)
        : value_(ObjectRef<Object>(object)) {} // NOLINT

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    const Value& value() const { return value_; }
    // For messages: "none", "int 3", "string \"a\"", ...
    std::string Describe() const;

private:
    Value value_;
};

// How a parameter of type P is read from an Argument: the kind it needs and the conversion.
template <class P>
struct MethodParameter;

template <>
struct MethodParameter<int> {
    static constexpr Argument::Kind kind = Argument::Kind::Int;
    static std::optional<int> From(const Argument& a) { return std::get<int>(a.value()); }
};
template <>
struct MethodParameter<float> {
    static constexpr Argument::Kind kind = Argument::Kind::Float;
    static std::optional<float> From(const Argument& a) {
        if (a.kind() == Argument::Kind::Int) {
            return static_cast<float>(std::get<int>(a.value()));
        }
        return std::get<float>(a.value());
    }
};
template <>
struct MethodParameter<bool> {
    static constexpr Argument::Kind kind = Argument::Kind::Bool;
    static std::optional<bool> From(const Argument& a) { return std::get<bool>(a.value()); }
};
template <>
struct MethodParameter<std::string> {
    static constexpr Argument::Kind kind = Argument::Kind::String;
    static std::optional<std::string> From(const Argument& a) {
        return std::get<std::string>(a.value());
    }
};
template <>
struct MethodParameter<std::string_view> {
    static constexpr Argument::Kind kind = Argument::Kind::String;
    static std::optional<std::string_view> From(const Argument& a) {
        return std::string_view(std::get<std::string>(a.value()));
    }
};
// T* of an object type; null passes, an object without a T does not.
template <class T>
requires std::is_base_of_v<Object, T>
struct MethodParameter<T*> {
    static constexpr Argument::Kind kind = Argument::Kind::Object;
    static std::optional<T*> From(const Argument& a) {
        Object* given = std::get<ObjectRef<Object>>(a.value()).get();
        Object* converted = CastObjectTo<T>(given);
        if (given != nullptr && converted == nullptr) {
            return std::nullopt;
        }
        return static_cast<T*>(converted);
    }
};
template <class T>
struct MethodParameter<ObjectRef<T>> {
    static constexpr Argument::Kind kind = Argument::Kind::Object;
    static std::optional<ObjectRef<T>> From(const Argument& a) {
        auto pointer = MethodParameter<T*>::From(a);
        if (!pointer) {
            return std::nullopt;
        }
        return ObjectRef<T>(*pointer);
    }
};

// The methods of one component type that can be called by name. A name may have one overload
// per argument kind.
class MethodTable {
public:
    // Calls the method on a component of the table's type; false when the argument does not
    // convert (an object of the wrong type).
    using Invoker = std::function<bool(Component&, const Argument&)>;
    struct Overload {
        Argument::Kind kind;
        Invoker invoke;
    };

    void Add(std::string name, Argument::Kind kind, Invoker invoke);
    bool Has(std::string_view name) const { return methods_.find(name) != methods_.end(); }
    // The overload for the argument: the one of its kind; else one taking nothing (the argument
    // is ignored); else, for an int, one taking float. Null if none fits.
    const Overload* Find(std::string_view name, Argument::Kind kind) const;

private:
    std::map<std::string, std::vector<Overload>, std::less<>> methods_;
};

// Registers the methods of T; handed to T's static RegisterMethods hook.
template <class T>
class MethodRegistry {
public:
    explicit MethodRegistry(MethodTable& table) : table_(table) {}

    // A member function of T (or of a base of T) with at most one parameter; its result is
    // ignored.
    template <class C, class R, class... A>
    requires(std::is_base_of_v<C, T> &&
             sizeof...(A) <= 1) MethodRegistry& Method(std::string name, R (C::*method)(A...)) {
        Register<C, A...>(std::move(name), [method](C& self, auto&&... args) {
            (self.*method)(std::forward<decltype(args)>(args)...);
        });
        return *this;
    }
    template <class C, class R, class... A>
    requires(std::is_base_of_v<C, T> &&
             sizeof...(A) <= 1) MethodRegistry& Method(std::string name,
                                                       R (C::*method)(A...) const) {
        Register<C, A...>(std::move(name), [method](const C& self, auto&&... args) {
            (self.*method)(std::forward<decltype(args)>(args)...);
        });
        return *this;
    }

private:
    template <class C, class... A, class F>
    void Register(std::string name, F call) {
        if constexpr (sizeof...(A) == 0) {
            table_.Add(std::move(name), Argument::Kind::None,
                       [call](Component& target, const Argument&) {
                           call(static_cast<C&>(dynamic_cast<T&>(target)));
                           return true;
                       });
        } else {
            using P = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<A...>>>;
            table_.Add(std::move(name), MethodParameter<P>::kind,
                       [call](Component& target, const Argument& argument) {
                           auto value = MethodParameter<P>::From(argument);
                           if (!value) {
                               return false;
                           }
                           call(static_cast<C&>(dynamic_cast<T&>(target)), *value);
                           return true;
                       });
        }
    }

    MethodTable& table_;
};
