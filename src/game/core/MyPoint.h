#pragma once

#include <cstdint>

// An integer texture coordinate: x is the column, y the row (row 0 is the bottom row).
// A plain value: painting code creates and copies these per stamp, so they are not shared.
struct MyPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr MyPoint() = default;
    constexpr MyPoint(std::int32_t x_, std::int32_t y_) : x(x_), y(y_) {}

    constexpr bool operator==(const MyPoint&) const = default;
};
