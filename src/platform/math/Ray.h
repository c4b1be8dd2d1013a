/*
 * Turns a distance along a half-line into a point.
 */
#pragma once

#include "platform/math/Vector3.h"

// A half-line; the direction is stored normalised.
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward();

    Ray() = default;
    Ray(Vector3 origin_, Vector3 direction_)
        : origin(origin_), direction(direction_.normalized()) {}

    // The distance is a true length only while direction is unit; assigning that field directly
    // skips the constructor's normalising.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};
