/*
 * Turns resource paths into type-erased assets through a table of resolvers, and records each
 * result's path under its address so that it can be looked up again. A field reaches its slot
 * through its ops table, which casts erased pointers back to the slot's type. The path records
 * hold weak pointers, so they never keep an asset alive.
 */
#include "platform/scene/AssetRef.h"

#include <cstdlib>
#include <cxxabi.h>
#include <unordered_map>

namespace {

struct LoadedFrom {
    std::weak_ptr<void> asset;
    std::string path;
};

// Asset types and their resolvers are a property of the program: one table per process, filled
// at start-up on the main thread.
struct ResolverTable {
    std::unordered_map<std::type_index,
                       std::function<std::shared_ptr<void>(std::string_view, std::string*)>>
        resolvers;
    std::unordered_map<const void*, LoadedFrom> paths;
    std::size_t prunedAt = 0;
};

ResolverTable& Table() {
    static ResolverTable table;
    return table;
}

// Entries whose asset died are dropped now and then, so the table stays as large as the live
// assets that came from paths.
void PruneDead(ResolverTable& t) {
    // The first sweep waits for 64 entries; if 100 survive it, the next waits for 2 * 100 + 64 =
    // 264. The growing threshold keeps full scans rare.
    if (t.paths.size() < 2 * t.prunedAt + 64) {
        return;
    }
    std::erase_if(t.paths, [](const auto& entry) { return entry.second.asset.expired(); });
    t.prunedAt = t.paths.size();
}

void Remember(const std::shared_ptr<void>& asset, std::string_view path) {
    ResolverTable& t = Table();
    PruneDead(t);
    // Overwrites the record of the same asset resolved under another path, or of a dead asset
    // whose address was reused.
    t.paths[asset.get()] = LoadedFrom{asset, std::string(path)};
}

} // namespace

void AssetResolvers::Insert(std::type_index type, ErasedResolver resolver) {
    Table().resolvers[type] = std::move(resolver);
}

bool AssetResolvers::Has(std::type_index type) {
    return Table().resolvers.contains(type);
}

// Remembered paths stay, so PathOf still answers for live assets this resolver gave.
void AssetResolvers::Unregister(std::type_index type) {
    Table().resolvers.erase(type);
}

std::shared_ptr<void> AssetResolvers::Resolve(std::type_index type, std::string_view path,
                                              std::string* error) {
    const ResolverTable& t = Table();
    auto it = t.resolvers.find(type);
    // Kept local so that *error is written only on failure, even if a resolver leaves text and
    // still returns an asset.
    std::string reason;
    // The resolver runs from a copy, so it survives a call that replaces or unregisters it.
    if (it == t.resolvers.end()) {
        reason = "no resolver for assets of type " + TypeName(type);
    } else if (std::shared_ptr<void> asset = ErasedResolver(it->second)(path, &reason)) {
        Remember(asset, path);
        return asset;
    } else if (reason.empty()) {
        reason = "no " + TypeName(type) + " at '" + std::string(path) + "'";
    }
    if (error != nullptr) {
        *error = std::move(reason);
    }
    return nullptr;
}

std::string AssetResolvers::PathOf(const void* asset) {
    const ResolverTable& t = Table();
    auto it = t.paths.find(asset);
    if (asset == nullptr || it == t.paths.end()) {
        return {};
    }
    // The address may have been reused by a newer asset after the remembered one died.
    const std::shared_ptr<void> alive = it->second.asset.lock();
    return alive != nullptr && alive.get() == asset ? it->second.path : std::string();
}

std::string AssetResolvers::TypeName(std::type_index type) {
    int status = 0;
    // The demangler allocates its result with malloc, so free must release it.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

bool AssetRefField::CopyFrom(const AssetRefField& other) {
    if (other.type() != type()) {
        return false;
    }
    // Equal ops mean the same slot kind as well as the same type. A shared and a by-value slot
    // have different ops, so they exchange the asset through get() instead.
    if (other.ops_ == ops_) {
        ops_->assign(slot_, other.slot_);
    } else {
        ops_->set(slot_, other.get());
    }
    return true;
}

bool AssetRefField::Assign(std::type_index assetType, std::shared_ptr<void> asset) {
    // set() casts the pointer back unchecked, so this comparison must come first.
    if (assetType != type()) {
        return false;
    }
    ops_->set(slot_, std::move(asset));
    return true;
}

bool AssetRefField::Resolve(std::string_view path, std::string* error) {
    if (path.empty()) {
        Reset();
        return true;
    }
    std::shared_ptr<void> asset = AssetResolvers::Resolve(type(), path, error);
    if (asset == nullptr) {
        return false;
    }
    ops_->set(slot_, std::move(asset));
    return true;
}

std::string AssetRefField::Describe() const {
    if (empty()) {
        return "null";
    }
    // A by-value slot gives a null address, for which PathOf returns an empty string, so it falls
    // through to the name even after Resolve.
    if (std::string path = AssetResolvers::PathOf(ops_->address(slot_)); !path.empty()) {
        return path;
    }
    if (std::string name = ops_->name(slot_); !name.empty()) {
        return "'" + name + "'";
    }
    return "(unnamed " + AssetResolvers::TypeName(type()) + ")";
}
