#pragma once

#include "platform/input/RawInput.h"
#include "platform/math/Vector3.h"
#include "platform/scene/ObjectRef.h"

#include <cstdint>
#include <span>

class EventSystem;

// The game's gate in front of the device input. Every touch and key handler asks this class, so
// that a full-screen overlay (an advert) can switch all interaction off: while the gate is
// closed nothing reads as pressed, the pointer is parked far off screen and the UI dispatcher is
// disabled.
//
// Every query reads the device's state of this frame (RawInput) through the gate, so a handler
// sees the same answer wherever it runs in the frame and no scene needs a gate object. The gate's
// own state survives scene changes.
class Input {
public:
    Input() = delete;

    // The dispatcher that was current when interaction was switched off.
    static inline ObjectRef<EventSystem> last;
    // true while interaction is switched off.
    static inline bool overRideNeeded = false;
    // Where the pointer is parked while the gate is closed: no ray cast from it hits anything.
    static constexpr Vector3 outsite{-55555.0f, 555555.0f, 55555.0f};

    // Screen pixels, z = 0; what every touch handler casts its rays from. outsite while closed.
    static Vector3 mousePosition();
    // Wheel steps of this frame (y > 0 forward); zero while closed.
    static Vector2 mouseScrollDelta();
    // 0 and no touches while closed.
    static std::int32_t touchCount();
    static std::span<const Touch> touches();
    // Not gated: they carry no interaction.
    static Vector3 acceleration();
    static std::int32_t deviceOrientation();
    static bool multiTouchEnabled();

    static bool GetKey(int key);
    static bool GetKeyDown(int key);
    static bool GetKeyUp(int key);
    // Button 0 is the primary button or the first touch.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // While closed, a touch with every field zero.
    static Touch GetTouch(int i);

    // Closes the gate (also when already closed, then re-reading the current dispatcher).
    static void TurnOffUserInteraction();
    // Opens the gate and restores the remembered dispatcher if it still exists.
    static void TurnOnUserInteraction();
};
