#include "NailFold.h"

#include <algorithm>
#include <cmath>

namespace {

float FoldSmooth(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// The cuticle line of every shape in nail space (see NailShapes: a soft U, 0.12 deep).
float FoldCuticle(float x) {
    const float t = std::clamp(x / 0.5f, -1.0f, 1.0f);
    return 0.12f * (1.0f - std::sqrt(1.0f - t * t));
}

constexpr float kCuticleFold = 0.04f; // nail widths
constexpr float kBedGap = 0.02f;
constexpr float kClipSpan = 0.12f; // nail widths past the cuticle

} // namespace

float NailBedClip(const NailBed& bed, Vector3 p, float distance) {
    const Vector3 q = (Quaternion::Inverse(bed.rotation) * (p - bed.origin)) * (1.0f / bed.width);
    // The shells' underside without their dives: 0.9 x^2 + 0.05 y^2 (see NailShapes).
    const float under = 0.9f * q.x * q.x + 0.05f * q.y * q.y + kBedGap;
    // The clip starts just past the cuticle's own curve and comes in over a short span, so the
    // skin meets the plate at a steep angle along that curve: where the two lie almost parallel,
    // the smallest facet turns the cuticle line ragged.
    const float past = q.y - FoldCuticle(q.x);
    const float weight = FoldSmooth(0.0f, kClipSpan, past) *
                         (1.0f - FoldSmooth(0.5f, 0.68f, std::fabs(q.x))) *
                         (1.0f - FoldSmooth(0.3f, 0.6f, q.z - under));
    if (weight <= 0.0f) {
        return distance;
    }
    // Above the bed is outside; the clip eases outwards where its weight fades.
    const float above = (under - q.z - (1.0f - weight) * 0.3f) * bed.width;
    return std::max(distance, above);
}

float NailFoldLift(const NailBed& bed, Vector3 p) {
    // Nail space: x across, y along towards the free edge, -z out of the nail; in widths.
    const Vector3 q = (Quaternion::Inverse(bed.rotation) * (p - bed.origin)) * (1.0f / bed.width);
    const float ax = std::fabs(q.x);
    const float past = q.y - FoldCuticle(q.x); // > 0 over the plate
    // The cuticle fold: highest just over the plate's base, easing out up the finger.
    const float cuticle = kCuticleFold * (1.0f - FoldSmooth(-0.06f, 0.05f, past)) *
                          (1.0f - FoldSmooth(0.1f, 0.6f, -past)) *
                          (1.0f - FoldSmooth(0.3f, 0.48f, ax));
    // Only the nail's side of the finger: the pad under it keeps its shape.
    const float back = 1.0f - FoldSmooth(0.05f, 0.45f, q.z);
    return cuticle * back * bed.width;
}
