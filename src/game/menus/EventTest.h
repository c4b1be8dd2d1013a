#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

class EventSystem;

// Sets the interface dispatcher's drag threshold in centimetres of the screen, so a press must
// travel about as far on every screen before it counts as a drag.
class EventTest : public Behaviour {
public:
    float dragThresholdCM = 0.5f;
    ObjectRef<EventSystem> eventSystem;

    // trunc(dragThresholdCM x dpi / 2.54) pixels.
    static int ThresholdPixels(float centimetres, float dpi);
    void SetDragThreshold();

    void Fields(FieldVisitor& visitor) override;

protected:
    void Start() override;
};
