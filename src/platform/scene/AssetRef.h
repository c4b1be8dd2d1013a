#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

// Shared resources (meshes, materials, textures, sprites, sounds) are not scene objects: a
// component holds them as std::shared_ptr<T> (or, for small value records such as Sprite, as
// std::optional<T>). The scene layer cannot know those types, so a field of that kind travels
// through the field visitor as an AssetRefField: a typed slot seen through type erasure.
//
// Resource paths are turned into assets by a resolver per asset type, registered at start-up by
// the library that owns the type (render/ registers Material, Texture2D and Sprite):
//
//   AssetResolvers::Register<Material>([](std::string_view path, std::string* error) { ... });
//
// A resolver returns null and fills *error when the path names nothing. Main thread only.
class AssetResolvers {
public:
    template <class T>
    using Resolver = std::function<std::shared_ptr<T>(std::string_view path, std::string* error)>;

    // Replaces the resolver for T (a second registration wins: tests swap in their own).
    template <class T>
    static void Register(Resolver<T> resolver);
    static bool Has(std::type_index type);
    // Drops the resolver for the type; slots of that type no longer resolve.
    static void Unregister(std::type_index type);

    // The asset the type's resolver gives for path, remembered as loaded from path. Null, with
    // *error set, without a resolver or when the resolver fails.
    static std::shared_ptr<void> Resolve(std::type_index type, std::string_view path,
                                         std::string* error);
    // The path an asset was last resolved from, while that asset lives; empty when unknown.
    static std::string PathOf(const void* asset);

    // A readable name for the type ("Material", not a mangled name).
    static std::string TypeName(std::type_index type);

private:
    using ErasedResolver =
        std::function<std::shared_ptr<void>(std::string_view path, std::string* error)>;
    static void Insert(std::type_index type, ErasedResolver resolver);
};

// One asset field: a reference to the component's slot plus the asset type T. Cheap to make and
// valid only while the slot lives (visitors use it at once).
class AssetRefField {
public:
    // A slot holding a shared asset: copies share it.
    template <class T>
    requires(!std::is_const_v<T>) explicit AssetRefField(std::shared_ptr<T>& slot)
        : slot_(&slot), ops_(&SharedOps<T>) {}
    // A slot holding the asset by value: copies copy the record (which itself shares any
    // texture it points at).
    template <class T>
    requires(!std::is_const_v<T>) explicit AssetRefField(std::optional<T>& slot)
        : slot_(&slot), ops_(&ValueOps<T>) {}

    bool empty() const { return ops_->empty(slot_); }
    std::type_index type() const { return ops_->type; }

    // Makes this slot refer to other's asset (shared, not duplicated). False, changing nothing,
    // when the asset types differ.
    bool CopyFrom(const AssetRefField& other);
    // Sets the slot from a resource path through the type's resolver; an empty path empties
    // the slot. False, leaving the slot as it was and filling *error, when that fails.
    bool Resolve(std::string_view path, std::string* error);
    void Reset() { ops_->set(slot_, nullptr); }
    // Stores an asset taken from get() of a slot of the same asset type (null empties the
    // slot). False, changing nothing, when the types differ.
    bool Assign(std::type_index assetType, std::shared_ptr<void> asset);

    // The asset as a type-erased shared pointer (a fresh copy for by-value slots); null when
    // empty.
    std::shared_ptr<void> get() const { return ops_->share(slot_); }
    // For dumps: "null" when empty, else the path it was resolved from when known, else the
    // asset's name in quotes, else "(unnamed Type)".
    std::string Describe() const;

private:
    struct Ops {
        std::type_index type;
        bool byValue;
        bool (*empty)(const void* slot);
        std::shared_ptr<void> (*share)(const void* slot);
        void (*set)(void* slot, std::shared_ptr<void> asset); // asset is of this type or null
        void (*assign)(void* slot, const void* sameKindSlot);
        std::string (*name)(const void* slot);
        const void* (*address)(const void* slot); // the asset's identity, for path lookups
    };

    template <class T>
    static std::string NameOf(const T& asset) {
        if constexpr (requires { std::string(asset.name); }) {
            return std::string(asset.name);
        } else {
            return {};
        }
    }

    template <class T>
    static const Ops SharedOps;
    template <class T>
    static const Ops ValueOps;

    void* slot_;
    const Ops* ops_;
};

template <class T>
const AssetRefField::Ops AssetRefField::SharedOps = {
    std::type_index(typeid(T)),
    false,
    [](const void* s) { return *static_cast<const std::shared_ptr<T>*>(s) == nullptr; },
    [](const void* s) -> std::shared_ptr<void> {
        return *static_cast<const std::shared_ptr<T>*>(s);
    },
    [](void* s, std::shared_ptr<void> asset) {
        *static_cast<std::shared_ptr<T>*>(s) = std::static_pointer_cast<T>(std::move(asset));
    },
    [](void* s, const void* other) {
        *static_cast<std::shared_ptr<T>*>(s) = *static_cast<const std::shared_ptr<T>*>(other);
    },
    [](const void* s) {
        const auto& p = *static_cast<const std::shared_ptr<T>*>(s);
        return p ? NameOf(*p) : std::string();
    },
    [](const void* s) -> const void* { return static_cast<const std::shared_ptr<T>*>(s)->get(); },
};

template <class T>
const AssetRefField::Ops AssetRefField::ValueOps = {
    std::type_index(typeid(T)),
    true,
    [](const void* s) { return !static_cast<const std::optional<T>*>(s)->has_value(); },
    [](const void* s) -> std::shared_ptr<void> {
        const auto& v = *static_cast<const std::optional<T>*>(s);
        return v ? std::make_shared<T>(*v) : nullptr;
    },
    [](void* s, std::shared_ptr<void> asset) {
        auto& v = *static_cast<std::optional<T>*>(s);
        if (asset) {
            v = *std::static_pointer_cast<T>(asset);
        } else {
            v.reset();
        }
    },
    [](void* s, const void* other) {
        *static_cast<std::optional<T>*>(s) = *static_cast<const std::optional<T>*>(other);
    },
    [](const void* s) {
        const auto& v = *static_cast<const std::optional<T>*>(s);
        return v ? NameOf(*v) : std::string();
    },
    [](const void*) -> const void* { return nullptr; }, // a copy has no path of its own
};

template <class T>
void AssetResolvers::Register(Resolver<T> resolver) {
    Insert(std::type_index(typeid(T)),
           [resolver = std::move(resolver)](std::string_view path, std::string* error)
               -> std::shared_ptr<void> { return resolver(path, error); });
}
