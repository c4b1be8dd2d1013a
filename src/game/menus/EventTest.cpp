/*
 * Converts a drag distance in centimetres into the pixel threshold of the event system when the
 * scene starts.
 */
#include "game/menus/EventTest.h"

#include "platform/render/Screen.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/EventSystem.h"

int EventTest::ThresholdPixels(float centimetres, float dpi) {
    constexpr float kCentimetresPerInch = 2.54f;
    // The cast drops the fraction: 0.5 cm at 96 dpi is 18.9, which gives 18 pixels.
    return static_cast<int>(centimetres * dpi / kCentimetresPerInch);
}

void EventTest::Start() {
    // A dispatcher set in the scene takes precedence over one on the same object.
    if (!eventSystem) {
        eventSystem = gameObject().GetComponent<EventSystem>();
    }
    if (eventSystem) {
        SetDragThreshold();
    }
}

void EventTest::SetDragThreshold() {
    if (EventSystem* system = eventSystem.get()) {
        system->pixelDragThreshold = ThresholdPixels(dragThresholdCM, Screen::dpi());
    }
}

void EventTest::Fields(FieldVisitor& visitor) {
    visitor.Field("dragThresholdCM", dragThresholdCM);
    visitor.Field("eventSystem", eventSystem);
}
