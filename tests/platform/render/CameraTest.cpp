/*
 * Tests the camera's conversions between world, viewport and screen space against hand-computed
 * points, round trips and its own matrices, then its pixel rectangle, aspect and lookup. The
 * fixture fixes the screen at 1280 by 720, because a camera without a target texture takes its
 * size from that global state. Each test makes its own cameras in the fixture's scene. Screen
 * points carry their depth in world units as z, which is what lets them be converted back.
 */
#include "platform/render/Camera.h"

#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector4.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// Half the view's height at depth 1 for the default 60-degree vertical field of view.
const float kTan30 = std::tan(30.0f * Mathf::Deg2Rad);

class CameraTest : public ::testing::Test {
protected:
    CameraTest() { Screen::SetSize(1280, 720); }
    // The screen size is global, so it is put back for the tests that follow.
    ~CameraTest() override { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }

    Camera& MakeCamera(const std::string& name, Vector3 position = Vector3::zero(),
                       Quaternion rotation = Quaternion::identity()) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPositionAndRotation(position, rotation);
        return go->AddComponent<Camera>();
    }

    // Declared before scene, whose initialiser uses it; members are built in this order.
    Runtime runtime;
    Scene& scene = runtime.CreateScene("Cameras", 0);
};

TEST_F(CameraTest, DefaultCameraMapsHandCheckedPoints) {
    const Camera& cam = MakeCamera("Main Camera");
    EXPECT_FLOAT_EQ(cam.aspect(), 1280.0f / 720.0f);
    EXPECT_EQ(cam.pixelRect(), Rect(0, 0, 1280, 720));

    const Ray centre = cam.ScreenPointToRay({640, 360, 0});
    ExpectNear(centre.direction, {0, 0, 1}, 1e-6f);
    ExpectNear(centre.origin, {0, 0, 0.3f}, 1e-6f); // on the near plane

    const float pixelEps = 1e-3f; // float rounding of a position 10 units away, in pixels
    ExpectNear(cam.WorldToScreenPoint({0, 0, 10}), {640, 360, 10}, pixelEps);
    ExpectNear(cam.WorldToScreenPoint({0, 10 * kTan30, 10}), {640, 720, 10}, pixelEps);
    // Half the width is half the height times the aspect of 16/9, so this point sits on the left
    // edge.
    ExpectNear(cam.WorldToScreenPoint({-10 * kTan30 * 16 / 9, 0, 10}), {0, 360, 10}, pixelEps);
    ExpectNear(cam.ScreenToWorldPoint({1280, 0, 5}), {5 * kTan30 * 16 / 9, -5 * kTan30, 5});
    ExpectNear(cam.ViewportToWorldPoint({0.5f, 1, 2}), {0, 2 * kTan30, 2});
}

TEST_F(CameraTest, ConversionsRoundTripForAPlacedCamera) {
    Camera& cam = MakeCamera("Cam", {3, -2, 7}, Quaternion::Euler(25, -140, 15));
    cam.fieldOfView = 27.0f;
    const Vector3 points[] = {{1, 2, 3}, {-4, 0.5f, -6}, {10, -10, 0}, {3, -2, 17}, {0, -3, 1}};
    int inFront = 0;
    for (const Vector3& p : points) {
        const Vector3 screen = cam.WorldToScreenPoint(p);
        if (screen.z <= cam.nearClipPlane) {
            continue; // behind the camera: no ray from the screen reaches it
        }
        ++inFront;
        ExpectNear(cam.ScreenToWorldPoint(screen), p);
        ExpectNear(cam.ViewportToWorldPoint(cam.WorldToViewportPoint(p)), p);
        // The ray through the point's pixel passes through the point.
        const Ray ray = cam.ScreenPointToRay(screen);
        const Vector3 toPoint = p - ray.origin;
        // Takes away the part of toPoint that runs along the ray; the length of the rest is the
        // point's distance from the line. This needs a unit direction.
        const Vector3 offLine = toPoint - ray.direction * Vector3::Dot(toPoint, ray.direction);
        EXPECT_LT(offLine.magnitude(), 1e-4f);
        // z is the depth along the camera's forward.
        EXPECT_NEAR(screen.z,
                    Vector3::Dot(p - cam.transform().position(), cam.transform().forward()), 1e-4f);
    }
    // Without this the test could pass with all points skipped.
    EXPECT_GE(inFront, 2);
}

// What the renderer draws with and what picking computes must be the same mapping.
TEST_F(CameraTest, MatricesAgreeWithThePointConversions) {
    Camera& cam = MakeCamera("Cam", {1, 2, -3}, Quaternion::Euler(10, 40, 0));
    for (const bool ortho : {false, true}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        cam.orthographic = ortho;
        cam.orthographicSize = 3.0f;
        // Built inside the loop, after the projection fields are set, so that it matches the mode
        // under test.
        const Matrix4x4 viewProjection = cam.projectionMatrix() * cam.worldToCameraMatrix();
        for (const Vector3 p : {Vector3(0, 0, 5), Vector3(2, -1, 4), Vector3(-3, 3, 8)}) {
            const Vector4 clip = viewProjection * Vector4(p, 1);
            const Vector3 viewport = cam.WorldToViewportPoint(p);
            // Clip coordinates after the division run from -1 to 1 and the viewport from 0 to 1,
            // so viewport 0.5 matches 0 here.
            EXPECT_NEAR(clip.x / clip.w, viewport.x * 2 - 1, 1e-4f);
            EXPECT_NEAR(clip.y / clip.w, viewport.y * 2 - 1, 1e-4f);
            // OpenGL looks down -z: a point in front of the camera has negative view z.
            EXPECT_NEAR(cam.worldToCameraMatrix().MultiplyPoint3x4(p).z, -viewport.z, 1e-4f);
        }
    }
}

TEST_F(CameraTest, OrthographicRaysAreParallel) {
    Camera& cam = MakeCamera("UI Camera", {0, 0, -10});
    cam.orthographic = true;
    // The size is half the height, so 720 units fill 720 pixels and one unit is one pixel: world
    // (100, -50) lands at 640 + 100 and 360 - 50.
    cam.orthographicSize = 360.0f;
    const Ray corner = cam.ScreenPointToRay({0, 720, 0});
    ExpectNear(corner.direction, {0, 0, 1}, 1e-6f);
    // The camera's z of -10 plus the default near plane of 0.3 gives -9.7.
    ExpectNear(corner.origin, {-640, 360, -9.7f});
    ExpectNear(cam.WorldToScreenPoint({100, -50, 0}), {740, 310, 10});
}

TEST_F(CameraTest, PixelRectFollowsTheTargetAndTheViewport) {
    Camera& cam = MakeCamera("Thumbnail Camera");
    cam.targetTexture = std::make_shared<RenderTexture>(512, 256, 24);
    // The right half of 512 by 256 is a square of 256 pixels starting at x = 256, with its centre
    // at (384, 128).
    cam.rect = {0.5f, 0.0f, 0.5f, 1.0f};
    EXPECT_EQ(cam.pixelRect(), Rect(256, 0, 256, 256));
    EXPECT_EQ(cam.pixelWidth(), 256);
    EXPECT_FLOAT_EQ(cam.aspect(), 1.0f);
    ExpectNear(cam.ScreenPointToRay({384, 128, 0}).direction, {0, 0, 1}, 1e-6f);

    // x from -0.5 to 0.5 and y from 0.5 to 1.5 are cut to 0 to 0.5 and 0.5 to 1. That leaves 256
    // by 128 pixels, hence the aspect of 2 after the reset.
    cam.rect = {-0.5f, 0.5f, 1.0f, 1.0f}; // clamped to the target
    EXPECT_EQ(cam.pixelRect(), Rect(0, 128, 256, 128));

    cam.SetAspect(3.0f);
    EXPECT_FLOAT_EQ(cam.aspect(), 3.0f);
    cam.ResetAspect();
    EXPECT_FLOAT_EQ(cam.aspect(), 2.0f);
    cam.targetTexture = nullptr;
    cam.rect = {0, 0, 1, 1};
    EXPECT_FLOAT_EQ(cam.aspect(), 1280.0f / 720.0f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraAndAllAreSortedByDepth) {
    Camera& disabledMain = MakeCamera("Disabled");
    disabledMain.gameObject().tag = "MainCamera";
    disabledMain.SetEnabled(false);
    Camera& back = MakeCamera("Back");
    back.depth = 2;
    Camera& main = MakeCamera("Main");
    main.gameObject().tag = "MainCamera";
    main.depth = -1;
    Camera& inactive = MakeCamera("Inactive");
    inactive.gameObject().SetActive(false);
    Camera& ui = MakeCamera("UI");
    ui.depth = 2;

    EXPECT_EQ(Camera::main(), &main);
    std::vector<std::string> order;
    for (const Camera* c : Camera::allCameras()) {
        order.push_back(c->gameObject().name);
    }
    // Back and UI tie at depth 2 and keep the order in which they were made; the disabled and the
    // inactive camera are left out.
    EXPECT_EQ(order, (std::vector<std::string>{"Main", "Back", "UI"}));

    Object::DestroyImmediate(&main.gameObject());
    // The other tagged camera is still disabled, so there is no main camera until it is enabled.
    EXPECT_EQ(Camera::main(), nullptr);
    disabledMain.SetEnabled(true);
    EXPECT_EQ(Camera::main(), &disabledMain);
}

} // namespace
