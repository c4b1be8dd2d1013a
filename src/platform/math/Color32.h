#pragma once

#include <cstdint>

// One RGBA32 pixel: four 8-bit channels in memory order r, g, b, a.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}

    constexpr bool operator==(const Color32&) const = default;

    // Each channel trunc(o + (m - o) * t) with t clamped to 0 ... 1.
    static constexpr Color32 Lerp(Color32 o, Color32 m, float t) {
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        auto ch = [t](std::uint8_t a0, std::uint8_t b0) {
            return static_cast<std::uint8_t>(static_cast<float>(a0) +
                                             (static_cast<float>(b0) - static_cast<float>(a0)) * t);
        };
        return {ch(o.r, m.r), ch(o.g, m.g), ch(o.b, m.b), ch(o.a, m.a)};
    }
};

static_assert(sizeof(Color32) == 4, "Color32 is the RGBA32 pixel layout");
