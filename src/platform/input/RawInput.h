#pragma once

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <vector>

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen, in screen pixels (origin bottom-left, y up).
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    float deltaTime = 0.0f;
    int tapCount = 0;
    TouchPhase phase = TouchPhase::Began;

    bool operator==(const Touch&) const = default;
};

// The device's raw input. The window (or a scenario script) feeds events at any time; NewFrame,
// called first in every frame, turns what was fed since the previous frame into this frame's
// state, so every query gives the same answer for the whole frame. The state is static because
// it is the device: there is exactly one.
class RawInput {
public:
    static constexpr int kButtonCount = 3;
    // Key codes as the window reports them: printable keys by their lower-case character,
    // Escape 27, the others as below.
    static constexpr int kEscape = 27;
    static constexpr int kRightArrow = 0x4000004F;
    static constexpr int kLeftArrow = 0x40000050;
    static constexpr int kDownArrow = 0x40000051;
    static constexpr int kUpArrow = 0x40000052;

    // Feeding side.
    static void SetPointerPosition(Vector2 screenPixels);
    // Wheel steps since the last frame: y > 0 away from the player (forward), x > 0 right.
    static void AddScroll(Vector2 steps);
    static void PressButton(int button);
    static void ReleaseButton(int button);
    static void PressKey(int key);
    static void ReleaseKey(int key);
    static void SetTouches(std::vector<Touch> touches);
    static void SetAcceleration(Vector3 acceleration);
    static void SetDeviceOrientation(int orientation);
    static void SetMultiTouchEnabled(bool enabled);

    // Publishes the fed events as this frame's state and edges.
    static void NewFrame();
    // Back to a device with nothing pressed and nothing fed (new session, tests).
    static void Reset();

    // Query side: this frame's state.
    static bool GetKey(int key);
    static bool GetKeyDown(int key);
    static bool GetKeyUp(int key);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Screen pixels, z = 0.
    static Vector3 mousePosition();
    // The wheel steps fed during the previous frame; zero when the wheel did not turn.
    static Vector2 mouseScrollDelta();
    static int touchCount();
    // Throws std::out_of_range for i outside 0 ... touchCount() - 1.
    static const Touch& GetTouch(int i);
    static const std::vector<Touch>& touches();
    static Vector3 acceleration();
    static int deviceOrientation();
    static bool multiTouchEnabled();
};
