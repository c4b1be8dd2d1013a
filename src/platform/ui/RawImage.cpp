/*
 * Fills the element's rectangle with one quad, taken from the texture or, when a camera is set,
 * from a render target that Populate first fits to the rectangle.
 */
#include "platform/ui/RawImage.h"

#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace {

// Render textures larger than this are not worth it for an interface picture.
constexpr int kMaxTargetSize = 2048;

int PixelSize(float canvasUnits, float scale) {
    // The lower bound of 1 keeps a collapsed rectangle from asking for an empty target; 100 units
    // at scale 1.5 give 150 pixels.
    return std::clamp(int(std::lround(canvasUnits * scale)), 1, kMaxTargetSize);
}

} // namespace

void RawImage::Populate(UiGeometry& geometry) {
    const RectTransform* rt = rectTransform();
    if (rt == nullptr) {
        return;
    }
    const Rect r = rt->rect();
    const Rect uv(0, 0, 1, 1);
    if (!camera) {
        geometry.PartFor(texture).push_back({r, uv, drawColor()});
        return;
    }
    const Vector3 scale = rt->lossyScale();
    // A mirrored element has a negative scale, which without abs would clamp to 1 pixel.
    FitTarget(PixelSize(r.width, std::abs(scale.x)), PixelSize(r.height, std::abs(scale.y)));
    geometry.PartFor(target_).push_back({r, uv, drawColor()});
}

void RawImage::FitTarget(int width, int height) {
    Camera* cam = camera.get();
    // The camera's own target is compared too, so a newly assigned camera gets one even when the
    // size is unchanged.
    if (target_ && target_->width() == width && target_->height() == height &&
        cam->targetTexture == target_) {
        return;
    }
    target_ = std::make_shared<RenderTexture>(width, height, 24);
    target_->name = gameObject().name;
    cam->targetTexture = target_;
    cam->SetEnabled(true);
}

void RawImage::Fields(FieldVisitor& visitor) {
    Graphic::Fields(visitor);
    visitor.Field("texture", texture);
    visitor.Field("camera", camera);
}
