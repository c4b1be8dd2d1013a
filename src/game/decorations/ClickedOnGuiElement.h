#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/ui/EventHandlers.h"

// Marks an interface control that lies over the 3D view: while a press or a drag that began on
// it lasts, GlobalVariables::clickedOnGUI is set, so the scene's touch handlers (painting,
// hand rotation, finger taps, sticker moves, ring taps) ignore that touch.
//
// The marker is no drag handler itself, so it never takes a drag from a list or slider around
// it. When such a parent takes the drag, the marker hears only the press and an early release
// (during the drag); it then lowers the flag itself once the pointer is no longer held.
class ClickedOnGuiElement : public Behaviour,
                            public IPointerDownHandler,
                            public IPointerUpHandler,
                            public IBeginDragHandler,
                            public IEndDragHandler {
public:
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    void Fields(FieldVisitor& visitor) override;

protected:
    void Update() override;
    // A marker that goes away in the middle of its press must not leave the flag raised.
    void OnDisable() override;

private:
    // Released during a drag that another handler owns: lowered when the pointer is let go.
    bool waitingForRelease_ = false;
    // This marker raised the flag and has not lowered it yet.
    bool holding_ = false;

    void Raise();
    void Lower();
};
