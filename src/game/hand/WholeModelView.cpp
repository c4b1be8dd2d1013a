/*
 * Converts angles across the screen into vertical camera angles and distances, using tangents of
 * half angles because width is height times aspect.
 */
#include "game/hand/WholeModelView.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kDegreesToRadians = 3.14159265f / 180.0f;

float HalfTangent(float degrees) {
    return std::tan(0.5f * degrees * kDegreesToRadians);
}

} // namespace

float WholeModelView::FieldOfViewAcross(float widthDegrees, float aspect) {
    return 2.0f * std::atan(HalfTangent(widthDegrees) / aspect) / kDegreesToRadians;
}

float WholeModelView::PullBack(float widthDegrees, float fieldOfView, float aspect) {
    return std::max(1.0f, HalfTangent(widthDegrees) / (HalfTangent(fieldOfView) * aspect));
}

// For 38 degrees, aspect 0.5 gives about 69.1; aspect 2 keeps 38.
float WholeModelView::FieldOfViewOnShorterSide(float widthDegrees, float aspect) {
    return std::max(widthDegrees, FieldOfViewAcross(widthDegrees, aspect));
}
