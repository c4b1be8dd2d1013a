#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"
#include "platform/ui/PointerEventData.h"

// The user-interface event dispatcher. One is current at a time; a destroyed dispatcher reads
// as no current one.
//
// Disabling the current dispatcher keeps it current on purpose: the input gate disables it
// while an overlay is up, and a second switch-off must find the same (disabled) dispatcher.
//
// Every frame (its Update, so only while enabled) it lays out the canvases, casts the pointer
// (touch 0, else the mouse) into them and sends enter/exit, down/up/click and
// begin-drag/drag/end-drag to the handlers (see ExecuteEvents). A press that moves more than
// pixelDragThreshold pixels turns into a drag: the pressed object gets its up event and no
// click, and the drag goes to the nearest drag handler up from the pressed element.
class EventSystem : public Behaviour {
public:
    static EventSystem* current() { return current_.get(); }
    static void SetCurrent(EventSystem* system) { current_ = system; }

    int pixelDragThreshold = 10;

    // The topmost pointer target at a screen point: canvases by sortingOrder (highest first),
    // then elements in reverse draw order; only raycast targets, inside their clipping masks and
    // not under a canvas group that lets the pointer through. Null when none.
    static GameObject* RaycastTopmost(Vector2 screenPoint);
    // Whether the pointer (touch 0, else the mouse) is over a pointer target right now.
    bool IsPointerOverGameObject() const;
    const PointerEventData& pointer() const { return pointer_; }

    void Fields(FieldVisitor& visitor) override;

protected:
    // The first dispatcher enabled while none is current becomes current.
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct PointerInput {
        bool present = false;
        bool pressed = false;  // went down this frame
        bool released = false; // went up this frame
        bool held = false;
        bool touch = false;
        Vector2 position;
    };

    static PointerInput ReadPointer();
    void ProcessPress(GameObject* hit);
    void ProcessRelease(GameObject* hit, bool touch);
    void ProcessDrag();
    // Sends exit to what the pointer left and enter to what it entered, up to their common parent.
    void HandleExitAndEnter(GameObject* newEnter);
    void CancelPress();

    PointerEventData pointer_;
    bool pressing_ = false;

    static inline ObjectRef<EventSystem> current_;
};
