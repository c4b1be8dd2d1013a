/*
 * Turns a transform, the lens settings and a target rectangle into matrices, rays and point
 * conversions, and keeps the list of woken cameras. Screen conversions go through viewport space
 * by way of pixelRect, and viewport conversions go through camera space, where z is the depth
 * along forward. The matrices and conversions share aspect(), so they stay in step when the target
 * or an override changes. Cameras join the list in Awake and leave it in the destructor; main and
 * allCameras filter it anew on each query.
 */
#include "platform/render/Camera.h"

#include "platform/math/Mathf.h"
#include "platform/math/Vector4.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Screen.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace {

// Every camera that has woken, in that order. Never freed, so cameras destroyed during
// static teardown still find it.
std::vector<Camera*>& Registry() {
    static auto* cameras = new std::vector<Camera*>();
    return *cameras;
}

// Disabled or inactive cameras stay in the registry, so each query has to filter them out here.
bool InLoadedScene(const Camera& camera) {
    return camera.isActiveAndEnabled() && camera.gameObject().scene() != nullptr;
}

} // namespace

void Camera::Awake() {
    Registry().push_back(this);
}

Camera::~Camera() {
    auto& cameras = Registry();
    // For a camera that never woke, remove finds nothing and the erase does nothing.
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

Rect Camera::pixelRect() const {
    const float w = targetTexture ? static_cast<float>(targetTexture->width())
                                  : static_cast<float>(Screen::width());
    const float h = targetTexture ? static_cast<float>(targetTexture->height())
                                  : static_cast<float>(Screen::height());
    // The edges are clamped, not the size: a rect from -0.5 to 0.5 on a target 800 wide becomes 0
    // to 400 pixels, not 0 to 800.
    const float x0 = Mathf::Clamp01(rect.xMin());
    const float y0 = Mathf::Clamp01(rect.yMin());
    const float x1 = Mathf::Clamp01(rect.xMax());
    const float y1 = Mathf::Clamp01(rect.yMax());
    // The max gives a rect with reversed edges zero size rather than a negative one.
    return Rect::MinMaxRect(x0 * w, y0 * h, std::max(x0, x1) * w, std::max(y0, y1) * h);
}

int Camera::pixelWidth() const {
    return Mathf::RoundToInt(pixelRect().width);
}

int Camera::pixelHeight() const {
    return Mathf::RoundToInt(pixelRect().height);
}

float Camera::aspect() const {
    if (aspect_) {
        return *aspect_;
    }
    const Rect r = pixelRect();
    // An empty rect falls back to 1, which avoids dividing by a zero height.
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Read right to left: move the camera to the origin, undo its rotation, then flip z. A point 5
    // units ahead ends up at z = -5.
    return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) *
           Matrix4x4::Rotate(Quaternion::Inverse(t.rotation())) *
           Matrix4x4::Translate(-t.position());
}

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic) {
        // The size is a half height, so 5 with an aspect of 2 shows a view 20 wide and 10 high.
        const float halfWidth = orthographicSize * aspect();
        return Matrix4x4::Ortho(-halfWidth, halfWidth, -orthographicSize, orthographicSize,
                                nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

// The conversions work in camera space directly rather than through the inverse of the
// projection: the result is exact for every depth, and it is the same mapping the projection
// matrix draws with.
Vector3 Camera::ViewportToCameraSpace(Vector3 v) const {
    // Maps 0 ... 1 to -1 ... 1, so the viewport's centre, 0.5, becomes 0.
    const float nx = v.x * 2.0f - 1.0f;
    const float ny = v.y * 2.0f - 1.0f;
    if (orthographic) {
        return {nx * orthographicSize * aspect(), ny * orthographicSize, v.z};
    }
    const float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // The view widens in proportion to depth: with a 60 degree field of view the top edge is about
    // 5.77 up at z = 10. At z = 0 every viewport point collapses onto the camera.
    return {nx * tanHalf * aspect() * v.z, ny * tanHalf * v.z, v.z};
}

Vector3 Camera::WorldToCameraSpace(Vector3 p) const {
    const Transform& t = transform();
    // No z flip here, unlike worldToCameraMatrix: points ahead of the camera keep a positive z.
    return Quaternion::Inverse(t.rotation()) * (p - t.position());
}

Ray Camera::ViewportPointToRay(Vector3 viewportPoint) const {
    const Transform& t = transform();
    const Vector3 nearPoint =
        ViewportToCameraSpace({viewportPoint.x, viewportPoint.y, nearClipPlane});
    const Vector3 origin = t.position() + t.rotation() * nearPoint;
    // Perspective rays fan out from the camera, so the offset to the near point is also the
    // direction, which relies on a positive near plane. Orthographic rays all run parallel to
    // forward.
    const Vector3 direction = orthographic ? t.forward() : t.rotation() * nearPoint;
    return Ray(origin, direction);
}

Ray Camera::ScreenPointToRay(Vector3 screenPoint) const {
    return ViewportPointToRay(ScreenToViewportPoint(screenPoint));
}

Vector3 Camera::WorldToViewportPoint(Vector3 worldPoint) const {
    const Vector3 c = WorldToCameraSpace(worldPoint);
    float halfWidth = orthographicSize * aspect();
    float halfHeight = orthographicSize;
    if (!orthographic) {
        // The half extents are taken at the point's own depth, undoing ViewportToCameraSpace. With
        // a 90 degree field of view and aspect 1, camera-space (5, 0, 10) has half extents of 10
        // and lands at (0.75, 0.5, 10).
        halfHeight = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * c.z;
        halfWidth = halfHeight * aspect();
    }
    return {(c.x / halfWidth + 1.0f) * 0.5f, (c.y / halfHeight + 1.0f) * 0.5f, c.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewportPoint) const {
    const Transform& t = transform();
    return t.position() + t.rotation() * ViewportToCameraSpace(viewportPoint);
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    return ViewportToScreenPoint(WorldToViewportPoint(worldPoint));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screenPoint));
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screenPoint) const {
    const Rect r = pixelRect();
    // The rect's offset comes off before scaling: for a camera on the right half of an 800 pixel
    // target, x = 600 gives (600 - 400) / 400 = 0.5.
    return {(screenPoint.x - r.x) / r.width, (screenPoint.y - r.y) / r.height, screenPoint.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewportPoint) const {
    const Rect r = pixelRect();
    return {r.x + viewportPoint.x * r.width, r.y + viewportPoint.y * r.height, viewportPoint.z};
}

Camera* Camera::main() {
    // The first match in waking order wins; depth is not considered.
    for (Camera* camera : Registry()) {
        if (InLoadedScene(*camera) && camera->gameObject().CompareTag("MainCamera")) {
            return camera;
        }
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras;
    for (Camera* camera : Registry()) {
        if (InLoadedScene(*camera)) {
            cameras.push_back(camera);
        }
    }
    // Sorts the filtered copy, so the registry keeps its waking order, which main() depends on.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

void Camera::Fields(FieldVisitor& visitor) {
    visitor.Field("fieldOfView", fieldOfView);
    visitor.Field("nearClipPlane", nearClipPlane);
    visitor.Field("farClipPlane", farClipPlane);
    visitor.Field("depth", depth);
    visitor.Field("cullingMask", cullingMask);
    visitor.Field("clearFlags", clearFlags);
    visitor.Field("backgroundColor", backgroundColor);
    visitor.Field("orthographic", orthographic);
    visitor.Field("orthographicSize", orthographicSize);
    Vector4 viewport{rect.x, rect.y, rect.width, rect.height};
    visitor.Field("rect", viewport);
    // The visitor works on a Vector4 copy of the rect, so whatever it leaves there has to be
    // written back.
    rect = {viewport.x, viewport.y, viewport.z, viewport.w};
    visitor.Field("targetTexture", targetTexture);
}
