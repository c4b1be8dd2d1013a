/*
 * Builds, combines and interpolates rotations, and converts them to and from angles and
 * directions. Euler chains three AngleAxis turns and eulerAngles reads them back out of matrix
 * entries. LookRotation builds a basis for FromBasis, or hands over to FromToRotation when upwards
 * gives no usable side axis. RotateTowards measures the gap with Angle and steps with
 * SlerpUnclamped. Inputs too short to carry a direction give the identity, so no division by a
 * vanishing length takes place there.
 */
#include "platform/math/Quaternion.h"

#include "platform/math/Mathf.h"

#include <cmath>

namespace {

// Above this |dot| two unit quaternions are the same rotation for Angle and RotateTowards.
constexpr float kSameRotationDot = 0.999999f;

Quaternion Scaled(Quaternion q, float s) {
    return {q.x * s, q.y * s, q.z * s, q.w * s};
}

Quaternion Sum(Quaternion a, Quaternion b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}

// Degrees wrapped into [0, 360); float rounding may not leave exactly 360.
float WrapDegrees(double deg) {
    // fmod keeps the sign of its first argument: -30 stays -30 and becomes 330 below.
    double r = std::fmod(deg, 360.0);
    if (r < 0.0) {
        r += 360.0;
    }
    const auto f = static_cast<float>(r);
    // A tiny negative angle such as -1e-9 is just under 360 as a double but rounds to 360 as a
    // float.
    return f >= 360.0f ? 0.0f : f;
}

// The rotation whose matrix has the orthonormal columns x, y, z.
Quaternion FromBasis(Vector3 x, Vector3 y, Vector3 z) {
    // For a rotation the trace is 4w² - 1, so a positive one means |w| > 0.5 and the divisor s =
    // 4w is well away from zero. The identity has trace 3, s = 4 and w = 1.
    const float trace = x.x + y.y + z.z;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        return {(y.z - z.y) / s, (z.x - x.z) / s, (x.y - y.x) / s, 0.25f * s};
    }
    // Here w may be near zero, so the largest diagonal entry picks the largest of x, y and z to
    // divide by. Half a turn about x has the diagonal 1, -1, -1, giving s = 4 and x = 1.
    if (x.x > y.y && x.x > z.z) {
        const float s = std::sqrt(1.0f + x.x - y.y - z.z) * 2.0f;
        return {0.25f * s, (y.x + x.y) / s, (z.x + x.z) / s, (y.z - z.y) / s};
    }
    if (y.y > z.z) {
        const float s = std::sqrt(1.0f + y.y - x.x - z.z) * 2.0f;
        return {(y.x + x.y) / s, 0.25f * s, (z.y + y.z) / s, (z.x - x.z) / s};
    }
    const float s = std::sqrt(1.0f + z.z - x.x - y.y) * 2.0f;
    return {(z.x + x.z) / s, (z.y + y.z) / s, 0.25f * s, (x.y - y.x) / s};
}

} // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // eulerAngles reads its matrix entries for exactly this order of factors, so the two must
    // change together.
    return AngleAxis(yDeg, Vector3::up()) * AngleAxis(xDeg, Vector3::right()) *
           AngleAxis(zDeg, Vector3::forward());
}

Vector3 Quaternion::eulerAngles() const {
    // The matrix entries below hold for unit length only.
    const Quaternion q = normalized();
    const double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    // Rotation matrix entries of R = Ry * Rx * Rz that the angles are read from.
    const double r02 = 2.0 * (qx * qz + qw * qy);
    const double r22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    const double r12 = 2.0 * (qy * qz - qw * qx); // -sin(x)
    const double r10 = 2.0 * (qx * qy + qw * qz);
    const double r11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    // r02 is sin(y)cos(x) and r22 is cos(y)cos(x), so this root is |cos(x)|. Being non-negative,
    // it confines x to -90 ... 90.
    const double cosX = std::sqrt(r02 * r02 + r22 * r22);
    const double ex = std::atan2(-r12, cosX);
    double ey = 0.0;
    double ez = 0.0;
    if (cosX > 1e-6) {
        // Both arguments carry the same positive factor cos(x), which atan2 cancels without a
        // division.
        ey = std::atan2(r02, r22);
        ez = std::atan2(r10, r11);
    } else {
        // Gimbal lock: only y +- z is defined, so put it all into y.
        const double r00 = 1.0 - 2.0 * (qy * qy + qz * qz);
        // With z taken as 0 the first matrix column is (cos y, 0, -sin y), so y can still be read
        // where r02 and r22 have vanished.
        const double r20 = 2.0 * (qx * qz - qw * qy);
        ey = std::atan2(-r20, r00);
    }
    constexpr double toDeg = 180.0 / 3.14159265358979323846;
    return {WrapDegrees(ex * toDeg), WrapDegrees(ey * toDeg), WrapDegrees(ez * toDeg)};
}

Quaternion Quaternion::operator*(Quaternion b) const {
    // The length of the product is the product of the lengths; nothing is normalised here, so
    // rounding can build up over long chains.
    return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y - x * b.z + y * b.w + z * b.x,
            w * b.z + x * b.y - y * b.x + z * b.w, w * b.w - x * b.x - y * b.y - z * b.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    // v + w t + u x t with t = 2 (u x v): q v q* without building the matrix.
    const Vector3 u{x, y, z};
    // Needs a unit quaternion. For yaw +90, u = (0, 0.707, 0) and w = 0.707; forward gives t =
    // (1.414, 0, 0), then (0,0,1) + (1,0,0) + (0,0,-1) = right.
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

Quaternion Quaternion::normalized() const {
    const float mag = std::sqrt(Dot(*this, *this));
    if (mag < 1e-12f) {
        return identity();
    }
    return Scaled(*this, 1.0f / mag);
}

Quaternion Quaternion::Inverse(Quaternion q) {
    const float sqr = Dot(q, q);
    // The square of the 1e-12 length limit in normalized(), so both treat the same inputs as zero.
    if (sqr < 1e-24f) {
        return identity();
    }
    const float inv = 1.0f / sqr;
    return {-q.x * inv, -q.y * inv, -q.z * inv, q.w * inv};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const float mag = axis.magnitude();
    if (mag < 1e-12f) {
        return identity();
    }
    // Half the angle, because the quaternion acts on a vector from both sides and turns it twice.
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    // Dividing by mag here normalises the axis in the same step.
    const Vector3 n = axis * (std::sin(half) / mag);
    return {n.x, n.y, n.z, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    const Vector3 z = forward.normalized();
    // The exact comparison works because Vector3::normalized returns exactly zero for input that
    // is too short.
    if (z == Vector3::zero()) {
        return identity();
    }
    // The order matters: up x forward is right, and swapping the operands would mirror the basis.
    const Vector3 x = Vector3::Cross(upwards, z);
    if (x.sqrMagnitude() < 1e-12f) {
        return FromToRotation(Vector3::forward(), z);
    }
    const Vector3 right = x.normalized();
    // The up column is recomputed perpendicular to z and right, so upwards need not be at a right
    // angle to forward.
    return FromBasis(right, Vector3::Cross(z, right), z).normalized();
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a == Vector3::zero() || b == Vector3::zero()) {
        return identity();
    }
    const float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) {
        return identity();
    }
    // Near -1 both the cross product and 1 + d vanish, so the general formula below would have no
    // axis left.
    if (d <= -1.0f + 1e-6f) {
        // Opposite directions: half a turn about any axis perpendicular to from.
        Vector3 axis = Vector3::Cross(a, Vector3::right());
        // from lies almost along the x axis, so the cross product with up is certain to be usable
        // instead.
        if (axis.sqrMagnitude() < 1e-6f) {
            axis = Vector3::Cross(a, Vector3::up());
        }
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin(angle) and 1 + d is 1 + cos(angle), which is in the ratio
    // of sin to cos of the half angle. Normalising therefore gives the rotation without
    // trigonometry: at 90 degrees (c, 1) becomes w = 0.707.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    // q and -q are the same rotation; flipping b picks the shorter arc.
    if (d < 0.0f) {
        b = Scaled(b, -1.0f);
        d = -d;
    }
    if (d > 0.9995f) {
        // Nearly the same rotation: sin(theta) is too small to divide by.
        return Sum(a, Scaled(Sum(b, Scaled(a, -1.0f)), t)).normalized();
    }
    const float theta = std::acos(d);
    const float s = std::sin(theta);
    // The weights run from (1, 0) at t = 0 to (0, 1) at t = 1, and t outside that range carries on
    // along the same arc.
    const float wa = std::sin((1.0f - t) * theta) / s;
    const float wb = std::sin(t * theta) / s;
    return Sum(Scaled(a, wa), Scaled(b, wb)).normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0.0f) {
        b = Scaled(b, -1.0f);
    }
    // Blends along the chord rather than the arc, so the turning speed varies slightly with t,
    // unlike SlerpUnclamped.
    return Sum(Scaled(a, 1.0f - t), Scaled(b, t)).normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    // Arriving returns to itself, so callers can stop once the result equals the target.
    const float angle = Angle(from, to);
    // The test for zero also keeps a negative maxDegrees from reaching the division by angle.
    if (angle == 0.0f || angle <= maxDegrees) {
        return to;
    }
    // With 90 degrees to go and maxDegrees 30, t is 1/3.
    return SlerpUnclamped(from, to, maxDegrees / angle);
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value makes q and -q equal, and the cap keeps rounding above 1 from turning
    // acos into NaN.
    const float d = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    // The limit corresponds to about 0.16 degrees; closer rotations report 0, which makes
    // RotateTowards return its target.
    if (d > kSameRotationDot) {
        return 0.0f;
    }
    return std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

bool Quaternion::Approximately(Quaternion a, Quaternion b, float eps) {
    auto near = [eps](Quaternion p, Quaternion q) {
        return std::fabs(p.x - q.x) <= eps && std::fabs(p.y - q.y) <= eps &&
               std::fabs(p.z - q.z) <= eps && std::fabs(p.w - q.w) <= eps;
    };
    return near(a, b) || near(a, Scaled(b, -1.0f));
}
