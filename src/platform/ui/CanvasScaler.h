#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/Behaviour.h"

// How a canvas sizes itself to the screen. ConstantPixelSize uses scaleFactor as it is;
// ScaleWithScreenSize scales from the reference resolution, matching the width (0), the height
// (1) or a blend between them in log space, so a 2:1 mix of doubling and halving evens out.
class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{800.0f, 600.0f};
    float matchWidthOrHeight = 0.0f;

    // The canvas scale for a screen of that many pixels.
    float ScaleFor(Vector2 screenSize) const;

    void Fields(FieldVisitor& visitor) override;
};
