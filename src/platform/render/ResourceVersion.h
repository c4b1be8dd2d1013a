#pragma once

#include <cstdint>

// The version of a resource that caches key by (object, version): GPU buffers, collider trees.
// Every change, and every copy or move into an object, takes a fresh number from one
// process-wide counter, so an object never shows a number it or any other resource showed
// before (copying the source's number would let a cache keep the old contents).
class ResourceVersion {
public:
    ResourceVersion() noexcept : value_(Next()) {}
    ResourceVersion(const ResourceVersion&) noexcept : value_(Next()) {}
    ResourceVersion& operator=(const ResourceVersion&) noexcept {
        value_ = Next();
        return *this;
    }

    void Bump() noexcept { value_ = Next(); }
    std::uint64_t value() const noexcept { return value_; }

private:
    static std::uint64_t Next() noexcept;

    std::uint64_t value_;
};
