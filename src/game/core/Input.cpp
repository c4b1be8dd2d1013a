#include "game/core/Input.h"

#include "platform/ui/EventSystem.h"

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
    if (!overRideNeeded) {
        return;
    }
    if (EventSystem* dispatcher = last.get()) {
        dispatcher->SetEnabled(true);
        EventSystem::SetCurrent(dispatcher);
    }
    overRideNeeded = false;
}

void Input::Awake() {
    multiTouchEnabled = RawInput::multiTouchEnabled();
}

void Input::Update() {
    mousePosition = RawInput::mousePosition();
    deviceOrientation = RawInput::deviceOrientation();
    acceleration = RawInput::acceleration();
    if (overRideNeeded) {
        touchCount = 0;
        touches.reset();
        mousePosition = outsite;
    } else {
        touchCount = RawInput::touchCount();
        touches = RawInput::touches();
    }
}
