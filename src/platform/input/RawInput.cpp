/*
 * Keeps two sets of input values in one static Device: what the feeding methods write at once, and
 * what the query methods report. NewFrame carries the first over to the second, so a fed event
 * becomes visible at the next NewFrame; the multi-touch setting skips this step and applies at
 * once. Buttons and keys share SwitchState, which also remembers presses and releases that happen
 * between frames.
 */
#include "platform/input/RawInput.h"

#include <array>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

namespace {

// One button or key. `live` follows the fed events; the other three are what the current
// frame reports and change only in NewFrame.
struct SwitchState {
    bool live = false;
    // Edges gathered since the last NewFrame. A press and release that both fall between two
    // frames leave live false but both flags set, so the next frame reports down and up with held
    // false.
    bool pendingDown = false;
    bool pendingUp = false;
    bool held = false;
    bool down = false;
    bool up = false;

    void Press() {
        if (!live) { // a repeated press of a held switch is no new edge
            live = true;
            pendingDown = true;
        }
    }
    void Release() {
        // A release without a press before it gives no up edge.
        if (live) {
            live = false;
            pendingUp = true;
        }
    }
    void NewFrame() {
        held = live;
        down = pendingDown;
        up = pendingUp;
        // Clearing the pending flags limits an edge to one frame, while held stays true as long as
        // live does.
        pendingDown = false;
        pendingUp = false;
    }
};

struct Device {
    std::array<SwitchState, RawInput::kButtonCount> buttons;
    std::unordered_map<int, SwitchState> keys;

    Vector2 fedPointer;
    Vector2 fedScroll;
    std::vector<Touch> fedTouches;
    Vector3 fedAcceleration;
    int fedOrientation = 0;

    Vector3 pointer;
    Vector2 scroll;
    std::vector<Touch> touches;
    Vector3 acceleration;
    int orientation = 0;
    bool multiTouchEnabled = false;
};

Device& device() {
    static Device d;
    return d;
}

// Numbers out of range give null, which the feeding methods ignore and the queries answer with
// false.
SwitchState* Button(int button) {
    if (button < 0 || button >= RawInput::kButtonCount) {
        return nullptr;
    }
    return &device().buttons[static_cast<std::size_t>(button)];
}

const SwitchState* Key(int key) {
    // Uses find instead of operator[], so asking about a key that was never fed adds no entry.
    const auto& keys = device().keys;
    const auto it = keys.find(key);
    return it == keys.end() ? nullptr : &it->second;
}

} // namespace

void RawInput::SetPointerPosition(Vector2 screenPixels) {
    device().fedPointer = screenPixels;
}

void RawInput::AddScroll(Vector2 steps) {
    device().fedScroll = device().fedScroll + steps;
}

Vector2 RawInput::mouseScrollDelta() {
    return device().scroll;
}

void RawInput::PressButton(int button) {
    if (SwitchState* s = Button(button)) {
        s->Press();
    }
}

void RawInput::ReleaseButton(int button) {
    if (SwitchState* s = Button(button)) {
        s->Release();
    }
}

void RawInput::PressKey(int key) {
    // The first event for a key creates its entry, which then stays until Reset.
    device().keys[key].Press();
}

void RawInput::ReleaseKey(int key) {
    device().keys[key].Release();
}

void RawInput::SetTouches(std::vector<Touch> touches) {
    device().fedTouches = std::move(touches);
}

void RawInput::SetAcceleration(Vector3 acceleration) {
    device().fedAcceleration = acceleration;
}

void RawInput::SetDeviceOrientation(int orientation) {
    device().fedOrientation = orientation;
}

void RawInput::SetMultiTouchEnabled(bool enabled) {
    device().multiTouchEnabled = enabled;
}

void RawInput::NewFrame() {
    Device& d = device();
    for (SwitchState& b : d.buttons) {
        b.NewFrame();
    }
    for (auto& [code, k] : d.keys) {
        k.NewFrame();
    }
    d.pointer = Vector3(d.fedPointer);
    // Steps add up between frames and start again from zero: feeding (0, 1) twice reports (0, 2)
    // for one frame.
    d.scroll = std::exchange(d.fedScroll, Vector2());
    // Copied rather than moved: touches, like the pointer, stay the same in later frames until new
    // ones are fed.
    d.touches = d.fedTouches;
    d.acceleration = d.fedAcceleration;
    d.orientation = d.fedOrientation;
}

void RawInput::Reset() {
    device() = Device{};
}

bool RawInput::GetKey(int key) {
    const SwitchState* s = Key(key);
    return s != nullptr && s->held;
}

bool RawInput::GetKeyDown(int key) {
    const SwitchState* s = Key(key);
    return s != nullptr && s->down;
}

bool RawInput::GetKeyUp(int key) {
    const SwitchState* s = Key(key);
    return s != nullptr && s->up;
}

bool RawInput::GetMouseButton(int button) {
    const SwitchState* s = Button(button);
    return s != nullptr && s->held;
}

bool RawInput::GetMouseButtonDown(int button) {
    const SwitchState* s = Button(button);
    return s != nullptr && s->down;
}

bool RawInput::GetMouseButtonUp(int button) {
    const SwitchState* s = Button(button);
    return s != nullptr && s->up;
}

Vector3 RawInput::mousePosition() {
    return device().pointer;
}

int RawInput::touchCount() {
    return static_cast<int>(device().touches.size());
}

// The reference points into the published list, which the next NewFrame or Reset rewrites; copy
// the Touch to keep it longer.
const Touch& RawInput::GetTouch(int i) {
    const auto& list = device().touches;
    if (i < 0 || i >= static_cast<int>(list.size())) {
        throw std::out_of_range("GetTouch: no touch " + std::to_string(i));
    }
    return list[static_cast<std::size_t>(i)];
}

const std::vector<Touch>& RawInput::touches() {
    return device().touches;
}

Vector3 RawInput::acceleration() {
    return device().acceleration;
}

int RawInput::deviceOrientation() {
    return device().orientation;
}

bool RawInput::multiTouchEnabled() {
    return device().multiTouchEnabled;
}
