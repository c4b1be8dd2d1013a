/*
 * Checks 4x4 matrices used with column vectors: storage layout, products, inverses and the
 * builders for transforms, projections and facing. In a product the right operand acts first,
 * which is what gives TRS and the camera chain their order. World space is left-handed with +z
 * ahead, while the projections expect a right-handed view looking down -z, so the camera case
 * joins the two with a z flip. Exact comparison is kept for results that small whole numbers make
 * exact; the rest go through the tolerance helpers below.
 */
#include "platform/math/Matrix4x4.h"

#include <gtest/gtest.h>

namespace {

constexpr float kMatrixEps = 1e-5f;

void ExpectPointNear(Vector3 actual, Vector3 expected, float eps = kMatrixEps) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

void ExpectMatrixNear(const Matrix4x4& a, const Matrix4x4& b, float eps = kMatrixEps) {
    // The index runs down the columns, so a failure at element 12 means row 0, column 3.
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(a.m[i], b.m[i], eps) << "element " << i;
    }
}

// Lets tests write a matrix as it looks on paper, although storage is by column: the value at
// position 3 goes to row 0, column 3, which is m[12]. The list must not exceed 16 values; a
// shorter one leaves the remaining elements zero.
Matrix4x4 FromRows(std::initializer_list<float> rowMajor) {
    Matrix4x4 r;
    int i = 0;
    for (const float v : rowMajor) {
        r(i / 4, i % 4) = v;
        ++i;
    }
    return r;
}

TEST(Matrix4x4Test, StorageIsColumnMajor) {
    const Matrix4x4 t = Matrix4x4::Translate({1, 2, 3});
    EXPECT_EQ(t.m[12], 1.0f);
    EXPECT_EQ(t.m[13], 2.0f);
    EXPECT_EQ(t.m[14], 3.0f);
    EXPECT_EQ(t(0, 3), 1.0f);
    EXPECT_EQ(t.GetColumn(3), (Vector4{1, 2, 3, 1}));
    EXPECT_EQ(t.GetRow(1), (Vector4{0, 1, 0, 2}));
    // A default-constructed matrix is zero, not identity, so it must be filled before use as a
    // transform.
    EXPECT_EQ(Matrix4x4(), Matrix4x4::zero());
}

TEST(Matrix4x4Test, ProductAppliesRightOperandFirst) {
    const Matrix4x4 a = FromRows({1, 2, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    const Matrix4x4 b = FromRows({1, 0, 0, 0, 3, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    // Hand-computed row-by-column product.
    EXPECT_EQ(a * b, FromRows({7, 2, 0, 0, 3, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
    const Vector4 v{1, 1, 1, 1};
    EXPECT_EQ((a * b) * v, a * (b * v));
    // Translating after scaling moves by the full offset; the other way scales it.
    const Matrix4x4 s = Matrix4x4::Scale({2, 2, 2});
    const Matrix4x4 t = Matrix4x4::Translate({1, 0, 0});
    // Scaling first gives 1 -> 2 -> 3; in the next line moving first gives 1 -> 2 -> 4.
    ExpectPointNear((t * s).MultiplyPoint3x4({1, 0, 0}), {3, 0, 0});
    ExpectPointNear((s * t).MultiplyPoint3x4({1, 0, 0}), {4, 0, 0});
}

TEST(Matrix4x4Test, TrsScalesThenRotatesThenMoves) {
    const Quaternion q = Quaternion::Euler(0, 90, 0);
    const Matrix4x4 m = Matrix4x4::TRS({10, 0, 0}, q, {2, 3, 4});
    // (0, 0, 1) -> scaled (0, 0, 4) -> yawed right (4, 0, 0) -> moved (14, 0, 0).
    ExpectPointNear(m.MultiplyPoint3x4({0, 0, 1}), {14, 0, 0});
    ExpectPointNear(m.MultiplyPoint({0, 1, 0}), {10, 3, 0});
    // A vector is a direction, so the move by 10 does not apply, unlike for the same input as a
    // point above.
    ExpectPointNear(m.MultiplyVector({0, 0, 1}), {4, 0, 0});
    ExpectMatrixNear(m, Matrix4x4::Translate({10, 0, 0}) * Matrix4x4::Rotate(q) *
                            Matrix4x4::Scale({2, 3, 4}));
    // Rotate agrees with rotating by the quaternion itself.
    const Quaternion r = Quaternion::Euler(30, 45, 60);
    const Vector3 v{0.2f, -1.0f, 3.0f};
    ExpectPointNear(Matrix4x4::Rotate(r).MultiplyVector(v), r * v);
}

TEST(Matrix4x4Test, InverseOfGeneralMatrix) {
    const Matrix4x4 m = Matrix4x4::TRS({1, -2, 3}, Quaternion::Euler(10, 20, 30), {2, 0.5f, 3});
    ExpectMatrixNear(m * m.inverse(), Matrix4x4::identity());
    // Two inversions in a row add up their rounding errors, hence the wider tolerance.
    ExpectMatrixNear(m.inverse().inverse(), m, 1e-4f);
    // A projective matrix (non-affine bottom row) inverts as well.
    const Matrix4x4 p = Matrix4x4::Perspective(60, 1.5f, 0.3f, 100);
    ExpectMatrixNear(p.inverse() * p, Matrix4x4::identity());
    const Matrix4x4 g = FromRows({2, 0, 0, 1, 0, 1, 3, 0, 1, 0, 1, 0, 0, 2, 0, 1});
    // The two nonzero entries of that row contribute -6 and 2.
    EXPECT_NEAR(g.determinant(), -4.0f, 1e-5); // by cofactors along the third row
    ExpectMatrixNear(g * g.inverse(), Matrix4x4::identity());
}

TEST(Matrix4x4Test, SingularMatrixInvertsToZero) {
    const Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
    EXPECT_EQ(flat.determinant(), 0.0f);
    // With a determinant of 0 there is no inverse; the zero matrix stands in for it, so callers
    // get no infinities or NaN.
    EXPECT_EQ(flat.inverse(), Matrix4x4::zero());
}

TEST(Matrix4x4Test, TransposeSwapsRowsAndColumns) {
    const Matrix4x4 m = FromRows({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    const Matrix4x4 t = m.transpose();
    EXPECT_EQ(t(0, 3), 13.0f);
    EXPECT_EQ(t(3, 0), 4.0f);
    EXPECT_EQ(t.transpose(), m);
}

TEST(Matrix4x4Test, PerspectiveMapsTheFrustumToOpenGlClipSpace) {
    const float n = 0.5f;
    const float f = 50.0f;
    const Matrix4x4 p = Matrix4x4::Perspective(90, 2.0f, n, f);
    // Right-handed view space looks down -z: near plane -> depth -1, far plane -> depth +1.
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -n}).z, -1.0f, 1e-5);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -f}).z, 1.0f, 1e-5);
    // fov 90: at distance d the top edge is y = d; aspect 2: the right edge is x = 2d.
    ExpectPointNear(p.MultiplyPoint({0, 3, -3}), {0, 1, p.MultiplyPoint({0, 0, -3}).z});
    EXPECT_NEAR(p.MultiplyPoint({6, 0, -3}).x, 1.0f, 1e-5);
    // The plain product skips the divide that MultiplyPoint does, so w is still visible: it equals
    // the distance ahead, -z = 3.
    const Vector4 clip = p * Vector4{0, 0, -3, 1};
    EXPECT_NEAR(clip.w, 3.0f, 1e-6);
}

TEST(Matrix4x4Test, CameraViewFlipsZSoTheLeftHandedCameraSeesAhead) {
    // A camera at (0, 0, -5) yawed to look along world +x; its right is world -z.
    const Matrix4x4 cameraToWorld =
        Matrix4x4::TRS({0, 0, -5}, Quaternion::Euler(0, 90, 0), Vector3::one());
    // The inverse takes world to camera space, where ahead is +z. The flip must be the left factor
    // so that it acts last, on camera space, turning ahead into the -z that Perspective expects.
    const Matrix4x4 view = Matrix4x4::Scale({1, 1, -1}) * cameraToWorld.inverse();
    const Matrix4x4 vp = Matrix4x4::Perspective(60, 1, 0.3f, 1000) * view;
    const Vector4 ahead = vp * Vector4{10, 0, -5, 1};
    // The point lies 10 ahead of the camera, so w is positive; the mirrored point behind it,
    // checked at the end, gets a negative w.
    EXPECT_GT(ahead.w, 0.0f);
    EXPECT_GT(ahead.z / ahead.w, -1.0f);
    EXPECT_LT(ahead.z / ahead.w, 1.0f);
    EXPECT_NEAR(ahead.x, 0.0f, 1e-5);
    // Not mirrored: a point to the camera's right appears right of centre, one above it up.
    const Vector3 right = vp.MultiplyPoint({10, 0, -6});
    const Vector3 up = vp.MultiplyPoint({10, 1, -5});
    EXPECT_GT(right.x, 0.0f);
    EXPECT_GT(up.y, 0.0f);
    EXPECT_LT((vp * Vector4{-10, 0, -5, 1}).w, 0.0f); // behind the camera
}

TEST(Matrix4x4Test, OrthoMapsTheBoxToTheUnitCube) {
    const Matrix4x4 o = Matrix4x4::Ortho(0, 800, 0, 600, -1, 1);
    ExpectPointNear(o.MultiplyPoint({0, 0, 0}), {-1, -1, 0});
    ExpectPointNear(o.MultiplyPoint({800, 600, 0}), {1, 1, 0});
    // Depth runs against z as in Perspective: z = -1 is one unit ahead, at the far plane, and maps
    // to +1.
    ExpectPointNear(o.MultiplyPoint({400, 300, -1}), {0, 0, 1});
}

TEST(Matrix4x4Test, LookAtPlacesAnObjectFacingTheTarget) {
    const Matrix4x4 m = Matrix4x4::LookAt({1, 2, 3}, {1, 2, 10}, Vector3::up());
    // The target is straight along +z, so no turn is needed and just the position remains. The
    // result places an object in the world; a view matrix would hold the opposite translation.
    ExpectMatrixNear(m, Matrix4x4::Translate({1, 2, 3}));
    const Matrix4x4 side = Matrix4x4::LookAt({0, 0, 0}, {5, 0, 0}, Vector3::up());
    ExpectPointNear(side.MultiplyVector(Vector3::forward()), Vector3::right());
}

} // namespace
