#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

// A 4x4 matrix stored column-major (m[col * 4 + row]), the layout OpenGL uploads directly.
// Vectors are columns: M * v, and (A * B) * v applies B first.
//
// Projection: cameras keep the runtime's left-handed world (+z forward), but clip space is
// OpenGL's (right-handed view, looking down -z, depth -1 ... 1). A camera's view matrix is
// therefore Scale(1, 1, -1) * worldToCamera, and its projection is Perspective(...) or Ortho(...).
struct Matrix4x4 {
    float m[16] = {}; // all zero by default, like the runtime's zero matrix

    constexpr Matrix4x4() = default;

    static constexpr Matrix4x4 zero() { return {}; }
    static constexpr Matrix4x4 identity() {
        Matrix4x4 r;
        r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
        return r;
    }

    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }
    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
    constexpr bool operator==(const Matrix4x4&) const = default;

    constexpr Vector4 GetColumn(int col) const {
        return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2], m[col * 4 + 3]};
    }
    constexpr Vector4 GetRow(int row) const {
        return {m[row], m[4 + row], m[8 + row], m[12 + row]};
    }
    constexpr void SetColumn(int col, Vector4 v) {
        m[col * 4] = v.x;
        m[col * 4 + 1] = v.y;
        m[col * 4 + 2] = v.z;
        m[col * 4 + 3] = v.w;
    }
    constexpr void SetRow(int row, Vector4 v) {
        m[row] = v.x;
        m[4 + row] = v.y;
        m[8 + row] = v.z;
        m[12 + row] = v.w;
    }

    Matrix4x4 operator*(const Matrix4x4& b) const;
    Vector4 operator*(Vector4 v) const;
    // Full transform with the perspective divide by the resulting w.
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine transform: the bottom row is ignored (treated as 0 0 0 1).
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    // Direction transform: upper 3x3 only, no translation.
    Vector3 MultiplyVector(Vector3 v) const;

    // Translate * Rotate * Scale: scales first, then rotates, then moves.
    static Matrix4x4 TRS(Vector3 pos, Quaternion rot, Vector3 scale);
    static Matrix4x4 Translate(Vector3 v);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 v);
    // Object-to-world matrix of something at from looking at to (not a view matrix).
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up);

    // OpenGL clip space for a right-handed view (see above). fovY in degrees, aspect = w / h.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar);

    float determinant() const;
    // General inverse; a singular matrix gives the zero matrix.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    static Matrix4x4 Inverse(const Matrix4x4& a) { return a.inverse(); }
    static Matrix4x4 Transpose(const Matrix4x4& a) { return a.transpose(); }
};
