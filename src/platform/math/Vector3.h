/*
 * A 3D float vector with value semantics, used for points, directions and scales alike. The named
 * directions fix the axes: x right, y up, z forward. Functions that divide by a length test it
 * first and fall back to a defined result, while the plain division operator leaves that check to
 * its caller.
 */
#pragma once

#include "platform/math/Vector2.h"

#include <cmath>

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    // z defaults to 0, so two numbers are enough for a point in the xy plane.
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Explicit, so a Vector2 does not turn into a Vector3 unnoticed.
    constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

    constexpr Vector2 xy() const { return {x, y}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    // Exact comparison; it suits tests against the exact zero() that normalized() returns, not
    // computed values in general.
    constexpr bool operator==(const Vector3&) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const {
        const float m = magnitude();
        // The result has length 1 or is exactly zero; callers can test for zero() to detect input
        // without a direction.
        return m > 1e-5f ? *this / m : zero();
    }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Swapping the operands flips the sign. Cross(up, forward) is right, and Cross(forward, up) is
    // left.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }
    // Unsigned angle in degrees (0 ... 180); 0 when either vector is (near) zero.
    static float Angle(Vector3 from, Vector3 to) {
        // One root of the product replaces two separate magnitudes.
        const float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f) {
            return 0.0f;
        }
        float c = Dot(from, to) / denom;
        // Rounding can push the cosine of parallel vectors just past 1, where acos would return
        // NaN.
        c = c < -1.0f ? -1.0f : (c > 1.0f ? 1.0f : c);
        return std::acos(c) * (180.0f / 3.14159265358979f);
    }
    // Removes the part of v that lies along planeNormal, which may have any length.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
        const float sqr = planeNormal.sqrMagnitude();
        if (sqr < 1e-15f) {
            // Without a usable normal there is no plane, so v comes back unchanged.
            return v;
        }
        // Dividing by the squared length stands in for normalising. For v = (3, 4, 0) and normal
        // (0, 2, 0), 8 / 4 = 2 removes (0, 4, 0) and leaves (3, 0, 0).
        return v - planeNormal * (Dot(v, planeNormal) / sqr);
    }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
        const Vector3 d = target - current;
        const float dist = d.magnitude();
        // Returning target itself avoids overshoot and lets callers compare for arrival. The test
        // for zero distance guards the division below when maxDistanceDelta is negative.
        if (dist <= maxDistanceDelta || dist == 0.0f) {
            return target;
        }
        // From the origin towards (10, 0, 0) with a step of 3 this gives (3, 0, 0).
        return current + d / dist * maxDistanceDelta;
    }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        return LerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
    }
};

constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}
