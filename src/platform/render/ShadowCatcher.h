#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

class Renderer;

// A plane that takes the key light's shadow without drawing a layer of its own: the backdrop's
// material learns the plane (through its transform's position and forward axis), and its
// shader darkens each pixel whose view ray meets the plane in the shadow. A blended layer over
// the whole screen would cost the software rasteriser as much as the hand's skin; the backdrop
// is drawn anyway. The shadow fades out towards `radius` from the transform's position.
class ShadowCatcher : public Behaviour {
public:
    ObjectRef<Renderer> background;
    Color color{0.16f, 0.1f, 0.12f, 0.5f}; // the shadow's colour; alpha its darkest
    float softness = 18.0f;                // the penumbra's radius in shadow-map texels
    float radius = 4.0f;

    void LateUpdate() override;
    void OnDisable() override;
    void Fields(FieldVisitor& visitor) override;

    // The backdrop material's properties this writes.
    static constexpr const char* kPlane = "_CatcherPlane";   // normal, then -dot(normal, point)
    static constexpr const char* kCenter = "_CatcherCenter"; // point, then radius (0: none)
    static constexpr const char* kColor = "_CatcherColor";
    static constexpr const char* kSoftness = "_CatcherSoftness";
};
