#pragma once

#include "game/core/MyPoint.h"

#include <cstdint>
#include <vector>

// The stamp positions that fill a stroke segment, spaced by a fraction of the brush radius so
// that fast strokes stay closed: a third of the radius for the spray, a fifth for the large disc
// (radius 40) and an eighth for every other disc.
class StrokePath {
public:
    static constexpr std::int32_t kLargeDiscRadius = 40;

    static float Spacing(std::int32_t radius, bool spray);

    // Positions from `from` (exclusive) to `to` (inclusive), written into out. A segment shorter
    // than one spacing, or one whose start has x or y = 0 (the painter's "no previous point"),
    // gives just `to`. A radius below 1 counts as 1.
    static void Positions(MyPoint from, MyPoint to, std::int32_t radius, bool spray,
                          std::vector<MyPoint>& out);
};
