#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

class ScrollRect;
class Slider;
class Toggle;
template <class T>
class MethodRegistry;

// Makes the interface gallery's widgets observable: the buttons' click actions call its
// counters, and every frame it copies the toggle, slider and scroll view state into fields, so
// a scenario's `dump` shows what the pointer did to them.
class UiGalleryProbe : public Behaviour {
public:
    ObjectRef<Toggle> toggle;
    ObjectRef<Slider> slider;
    ObjectRef<ScrollRect> scroll;

    // Clicks on the gallery's button, and on any of the scroll view's items.
    int clicks = 0;
    int itemClicks = 0;
    // As last seen (LateUpdate, after the event system's handlers).
    bool toggleOn = false;
    float sliderValue = 0.0f;
    // The scroll view's vertical position: 1 at the top of its content, 0 at the bottom.
    float scrollPosition = 1.0f;

    void CountClick() { ++clicks; }
    void CountItemClick() { ++itemClicks; }

    void Fields(FieldVisitor& visitor) override;
    static void RegisterMethods(MethodRegistry<UiGalleryProbe>& r);

protected:
    void LateUpdate() override;
};
