#include "platform/render/ResourceVersion.h"

#include <atomic>

std::uint64_t ResourceVersion::Next() noexcept {
    // Textures are made on worker threads too (ResizeBilinear), hence atomic.
    static std::atomic<std::uint64_t> counter{0};
    return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}
