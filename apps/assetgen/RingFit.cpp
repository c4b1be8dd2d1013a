/*
 * Finds the radius of a signed-distance surface around an axis by casting rays in the plane across
 * it, marching each to its first sign change and bisecting that step.
 */
#include "RingFit.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kRingFitDirections = 24;
constexpr int kRingFitBisections = 24;
constexpr int kRingFitSteps = 64;
constexpr float kRingFitPi = 3.14159265f;

} // namespace

std::optional<float> RingFit::OuterRadius(const DistanceField& field, Vector3 centre, Vector3 along,
                                          float maxRadius) {
    const Vector3 a = along.normalized();
    // Within about 26 degrees of y the helper switches to x, because a near-parallel cross product
    // would leave u without a reliable direction.
    const Vector3 helper = std::fabs(a.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
    const Vector3 u = Vector3::Cross(a, helper).normalized();
    const Vector3 v = Vector3::Cross(a, u);
    float outer = 0.0f;
    int buried = 0;
    for (int i = 0; i < kRingFitDirections; ++i) {
        const float angle = 2.0f * kRingFitPi * static_cast<float>(i) / kRingFitDirections;
        const Vector3 dir = u * std::cos(angle) + v * std::sin(angle);
        // March out to the first skin crossing: a neighbouring toe further out does not count.
        float inside = 0.0f, outside = -1.0f;
        // The centre is assumed to be inside the skin and is never sampled.
        for (int k = 1; k <= kRingFitSteps; ++k) {
            const float s = maxRadius * static_cast<float>(k) / kRingFitSteps;
            if (field(centre + dir * s) > 0.0f) {
                outside = s;
                break;
            }
            inside = s;
        }
        if (outside < 0.0f) {
            ++buried;
            continue;
        }
        // The bracket keeps outside on the positive side, so the result never falls short of the
        // crossing.
        for (int k = 0; k < kRingFitBisections; ++k) {
            const float mid = 0.5f * (inside + outside);
            (field(centre + dir * mid) > 0.0f ? outside : inside) = mid;
        }
        outer = std::max(outer, outside);
    }
    // Touching neighbours (toes side by side) may take up to a quarter of the way round.
    if (buried * 4 > kRingFitDirections) {
        // Six buried directions of 24 still pass; seven give 28 > 24.
        return std::nullopt;
    }
    return outer;
}
