/*
 * Answers each gated query from RawInput or, while overRideNeeded is set, with a fixed idle value;
 * acceleration, orientation and the multi-touch setting pass straight through.
 * TurnOffUserInteraction and TurnOnUserInteraction share that flag and last, so the dispatcher
 * that closing disables is the one that opening enables again.
 */
#include "game/core/Input.h"

#include "platform/ui/EventSystem.h"

Vector3 Input::mousePosition() {
    return overRideNeeded ? outsite : RawInput::mousePosition();
}

Vector2 Input::mouseScrollDelta() {
    return overRideNeeded ? Vector2() : RawInput::mouseScrollDelta();
}

std::int32_t Input::touchCount() {
    return overRideNeeded ? 0 : RawInput::touchCount();
}

std::span<const Touch> Input::touches() {
    if (overRideNeeded) {
        return {};
    }
    return RawInput::touches();
}

Vector3 Input::acceleration() {
    return RawInput::acceleration();
}

std::int32_t Input::deviceOrientation() {
    return RawInput::deviceOrientation();
}

bool Input::multiTouchEnabled() {
    return RawInput::multiTouchEnabled();
}

bool Input::GetKey(int key) {
    return !overRideNeeded && RawInput::GetKey(key);
}

bool Input::GetKeyDown(int key) {
    return !overRideNeeded && RawInput::GetKeyDown(key);
}

bool Input::GetKeyUp(int key) {
    return !overRideNeeded && RawInput::GetKeyUp(key);
}

bool Input::GetMouseButton(int button) {
    return !overRideNeeded && RawInput::GetMouseButton(button);
}

bool Input::GetMouseButtonDown(int button) {
    return !overRideNeeded && RawInput::GetMouseButtonDown(button);
}

bool Input::GetMouseButtonUp(int button) {
    return !overRideNeeded && RawInput::GetMouseButtonUp(button);
}

Touch Input::GetTouch(int i) {
    if (overRideNeeded) {
        return Touch{};
    }
    return RawInput::GetTouch(i);
}

void Input::TurnOffUserInteraction() {
    last = EventSystem::current();
    if (last) {
        last->SetEnabled(false);
    }
    overRideNeeded = true;
}

void Input::TurnOnUserInteraction() {
    // Without this return, a call on an open gate would make a dispatcher remembered from an
    // earlier closing current again.
    if (!overRideNeeded) {
        return;
    }
    if (EventSystem* dispatcher = last.get()) {
        dispatcher->SetEnabled(true);
        EventSystem::SetCurrent(dispatcher);
    }
    // Reached even when the remembered dispatcher is gone, so the gate opens regardless.
    overRideNeeded = false;
}
