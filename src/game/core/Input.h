#pragma once

#include "platform/input/RawInput.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

#include <cstdint>
#include <optional>
#include <vector>

class EventSystem;

// The game's gate in front of the device input. Every touch and key handler asks this class, so
// that a full-screen overlay (an advert) can switch all interaction off: while the gate is
// closed nothing reads as pressed, the pointer is parked far off screen and the UI dispatcher is
// disabled.
//
// One instance must be active in each scene so that its Update refreshes the static state; the
// state itself survives scene changes.
class Input : public Behaviour {
public:
    // The dispatcher that was current when interaction was switched off.
    static inline ObjectRef<EventSystem> last;
    static inline Vector3 acceleration;
    // Where the pointer is parked while the gate is closed: no ray cast from it hits anything.
    static inline Vector3 outsite{-55555.0f, 555555.0f, 55555.0f};
    // Screen pixels, z = 0; what every touch handler casts its rays from.
    static inline Vector3 mousePosition;
    // true while interaction is switched off.
    static inline bool overRideNeeded = false;
    static inline std::int32_t touchCount = 0;
    // None while the gate is closed.
    static inline std::optional<std::vector<Touch>> touches;
    static inline bool multiTouchEnabled = false;
    static inline std::int32_t deviceOrientation = 0;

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

protected:
    void Awake() override;
    void Update() override;
};
