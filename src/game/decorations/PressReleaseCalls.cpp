/*
 * Runs the bound calls for a press and its end, with pressed_ ensuring that a release and a
 * disable do not both end the same press.
 */
#include "game/decorations/PressReleaseCalls.h"

void PressReleaseCalls::OnPointerDown(PointerEventData&) {
    pressed_ = true;
    onPointerDown.Invoke();
}

void PressReleaseCalls::OnPointerUp(PointerEventData&) {
    if (pressed_) {
        // Cleared first, so a bound call that disables this object cannot run the release list
        // again.
        pressed_ = false;
        onPointerUp.Invoke();
    }
}

void PressReleaseCalls::OnDisable() {
    if (pressed_) {
        pressed_ = false;
        onPointerUp.Invoke();
    }
}

void PressReleaseCalls::Fields(FieldVisitor& visitor) {
    visitor.List("onPointerDown", onPointerDown);
    visitor.List("onPointerUp", onPointerUp);
}
