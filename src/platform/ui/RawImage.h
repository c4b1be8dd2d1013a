#pragma once

#include "platform/render/Texture2D.h"
#include "platform/scene/ObjectRef.h"
#include "platform/ui/Graphic.h"

#include <memory>

class Camera;
class RenderTexture;

// A picture filling the element's rectangle: a texture, or, with a camera, what that camera
// draws. The camera then draws into a render texture of the rectangle's size in screen pixels
// (remade when that size changes) instead of the screen, so a 3D object seen by it sits in the
// interface in its drawing order, over the scene and under what is drawn after it. The camera
// stays off until it has its texture, so it never draws into the screen.
class RawImage : public Graphic {
public:
    std::shared_ptr<Texture2D> texture;
    ObjectRef<Camera> camera;

    // The camera's current target; null before the first layout or without a camera.
    const std::shared_ptr<RenderTexture>& target() const { return target_; }

    void Populate(UiGeometry& geometry) override;
    void Fields(FieldVisitor& visitor) override;

private:
    // Gives the camera a target of the rectangle's pixel size.
    void FitTarget(int width, int height);

    std::shared_ptr<RenderTexture> target_;
};
