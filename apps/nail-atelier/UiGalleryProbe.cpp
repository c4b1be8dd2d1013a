/*
 * Publishes two click counters and the latest state of three widgets as named fields, with the
 * counters' methods registered by name so that scene actions can reach them.
 */
#include "UiGalleryProbe.h"

#include "platform/scene/FieldVisitor.h"
#include "platform/scene/MethodTable.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

void UiGalleryProbe::Fields(FieldVisitor& visitor) {
    visitor.Field("toggle", toggle);
    visitor.Field("slider", slider);
    visitor.Field("scroll", scroll);
    visitor.Field("clicks", clicks);
    visitor.Field("itemClicks", itemClicks);
    visitor.Field("toggleOn", toggleOn);
    visitor.Field("sliderValue", sliderValue);
    visitor.Field("scrollPosition", scrollPosition);
}

void UiGalleryProbe::RegisterMethods(MethodRegistry<UiGalleryProbe>& r) {
    r.Method("CountClick", &UiGalleryProbe::CountClick);
    r.Method("CountItemClick", &UiGalleryProbe::CountItemClick);
}

// Each reference is tested on its own: a widget that yields null leaves its field as it was, so
// one missing widget does not stop the others from being copied.
void UiGalleryProbe::LateUpdate() {
    if (const Toggle* t = toggle.get()) {
        toggleOn = t->isOn();
    }
    if (const Slider* s = slider.get()) {
        sliderValue = s->value();
    }
    if (ScrollRect* view = scroll.get()) {
        scrollPosition = view->verticalNormalizedPosition();
    }
}
