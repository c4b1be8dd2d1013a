#pragma once

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Ray.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"

#include <memory>
#include <optional>
#include <vector>

class RenderTexture;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// A view into the world. The camera sits at its transform's position and looks along the
// transform's forward (+z); the transform's scale plays no part. Field of view is vertical, in
// degrees; aspect is width / height.
//
// Coordinate spaces of the conversions:
// - screen: pixels of the target (the screen, or targetTexture when set), origin bottom-left,
//   y up; z is the depth in world units in front of the camera (along its forward).
// - viewport: 0 ... 1 across this camera's rect, origin bottom-left; z as for screen points.
class Camera : public Behaviour {
public:
    Camera() = default;
    ~Camera() override;

    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Cameras draw in increasing depth order; the later one draws over the earlier.
    float depth = 0.0f;
    // The layers drawn (layer n is bit n); everything by default.
    int cullingMask = -1;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{49.0f / 255.0f, 77.0f / 255.0f, 121.0f / 255.0f, 5.0f / 255.0f};
    bool orthographic = false;
    // Half the view's height in world units, when orthographic.
    float orthographicSize = 5.0f;
    // The part of the target drawn into, normalised (0, 0, 1, 1 is all of it).
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
    // Draws into this texture instead of the screen when set.
    std::shared_ptr<RenderTexture> targetTexture;

    // rect in pixels of the target, clamped to the target.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    // pixelWidth / pixelHeight until set; ResetAspect() goes back to that.
    float aspect() const;
    void SetAspect(float value) { aspect_ = value; }
    void ResetAspect() { aspect_.reset(); }

    // Right-handed view as OpenGL expects it (looking down -z): Scale(1, 1, -1) times the
    // inverse of the camera's position and rotation.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }
    // OpenGL clip space to go with worldToCameraMatrix.
    Matrix4x4 projectionMatrix() const;

    // From the near plane through the point, direction normalised.
    Ray ScreenPointToRay(Vector3 screenPoint) const;
    Ray ViewportPointToRay(Vector3 viewportPoint) const;
    // Points behind the camera get a negative z (and mirrored x and y, as through the
    // projection); points in the camera's own plane (z = 0) have no finite screen position.
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
    Vector3 WorldToViewportPoint(Vector3 worldPoint) const;
    Vector3 ViewportToWorldPoint(Vector3 viewportPoint) const;
    Vector3 ScreenToViewportPoint(Vector3 screenPoint) const;
    Vector3 ViewportToScreenPoint(Vector3 viewportPoint) const;

    // The first active and enabled camera tagged "MainCamera" (in the order the cameras woke);
    // null if none.
    static Camera* main();
    // The active and enabled cameras of the loaded scenes, by depth (equal depths in the order
    // they woke).
    static std::vector<Camera*> allCameras();

    void Fields(FieldVisitor& visitor) override;

protected:
    // Joins allCameras() (an attached component, on an active object).
    void Awake() override;

private:
    // Camera space (left-handed, +z forward) for a viewport point at depth z.
    Vector3 ViewportToCameraSpace(Vector3 viewportPoint) const;
    Vector3 WorldToCameraSpace(Vector3 worldPoint) const;

    std::optional<float> aspect_;
};
