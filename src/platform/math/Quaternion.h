#pragma once

#include "platform/math/Vector3.h"

// A rotation, x y z the vector part and w the scalar part. Left-handed, y up: a positive angle
// turns clockwise as seen from the axis' tip (yaw +90 takes forward to right). (a * b) applies
// b first, then a. Default-constructed it is the identity, so fresh transforms are unrotated.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Degrees; rotates about z first, then about x, then about y (q = qy * qx * qz).
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // The inverse of Euler: degrees, each in [0, 360). x is chosen in -90 ... 90 (stored as
    // 270 ... 360 for negative values); in gimbal lock z is 0.
    Vector3 eulerAngles() const;

    Quaternion operator*(Quaternion b) const;
    Vector3 operator*(Vector3 v) const;
    constexpr bool operator==(const Quaternion&) const = default;

    Quaternion normalized() const; // identity for a (near) zero quaternion
    static Quaternion Normalize(Quaternion q) { return q.normalized(); }
    // Conjugate over squared length, so non-unit input is inverted too; identity for zero.
    static Quaternion Inverse(Quaternion q);

    // A rotation of degrees about axis (any length; identity for a zero axis).
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // The rotation whose forward (+z) is forward and whose up is as close to upwards as
    // possible. Zero forward gives identity; upwards parallel to forward gives the shortest turn
    // from +z to forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up());
    // The shortest rotation that turns direction from into direction to.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    // Both clamp t to 0 ... 1 and take the short way round; Lerp normalises the blend.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Steps from towards to by at most maxDegrees; returns to exactly once it is reached.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // The angle in degrees between two rotations (0 ... 180).
    static float Angle(Quaternion a, Quaternion b);
    // Component-wise within eps, counting q and -q (the same rotation) as equal.
    static bool Approximately(Quaternion a, Quaternion b, float eps = 1e-5f);
};
