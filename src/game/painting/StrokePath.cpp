/*
 * Turns a stroke segment into evenly spaced whole-pixel stamp positions: Positions takes its step
 * from Spacing, walks the line and finishes on the end point itself.
 */
#include "game/painting/StrokePath.h"

#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"

#include <algorithm>
#include <cmath>

float StrokePath::Spacing(std::int32_t radius, bool spray) {
    const float divisor = spray ? 3.0f : (radius == kLargeDiscRadius ? 5.0f : 8.0f);
    return static_cast<float>(std::max(radius, 1)) / divisor;
}

void StrokePath::Positions(MyPoint from, MyPoint to, std::int32_t radius, bool spray,
                           std::vector<MyPoint>& out) {
    out.clear();
    const Vector2 a(static_cast<float>(from.x), static_cast<float>(from.y));
    const Vector2 b(static_cast<float>(to.x), static_cast<float>(to.y));
    const float distance = Vector2::Distance(a, b);
    const float spacing = Spacing(radius, spray);
    const std::int32_t count = Mathf::FloorToInt(distance / spacing);
    // A zero-length segment also has count 0 and leaves here, before the loop divides by distance.
    if (count < 1 || from.x == 0 || from.y == 0) {
        out.push_back(to);
        return;
    }
    out.reserve(static_cast<std::size_t>(count));
    // Stops one step early and lets `to` close the segment, so the last gap is one to two
    // spacings. From (10, 10) to (42, 10) with disc radius 80 the step is 10, giving x = 20, 30,
    // then 42.
    for (std::int32_t i = 0; i + 1 < count; ++i) {
        const Vector2 q = Vector2::Lerp(a, b, static_cast<float>(i + 1) * spacing / distance);
        out.emplace_back(Mathf::FloorToInt(q.x), Mathf::FloorToInt(q.y));
    }
    out.push_back(to);
}
