#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/Task.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/UiEvent.h"

#include <cstdint>

class RectTransform;

// The on-screen joystick that moves the active sticker: the knob follows the pointer inside a
// circle of a third of the area's width and glides back to the middle when let go. Listeners
// hear the start, every direction (unit length, or zero) and the end of a drag.
class JoyStick : public Behaviour,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // The knob and the area it moves in; set in the scene.
    ObjectRef<RectTransform> dragStick;
    ObjectRef<RectTransform> dragArea;
    // How quickly the knob glides back (higher is quicker).
    std::int32_t speed = 2;

    // Class-wide: every joystick's drags, for whoever drives a sticker with them.
    static inline UiEvent<Vector2> onJoystickDrag;
    static inline UiEvent<> onJoystickStartDrag;
    static inline UiEvent<> onJoystickEndDrag;

    // The knob's place for a pointer at local point p of an area areaWidth wide.
    static Vector2 KnobPosition(Vector2 p, float areaWidth);
    // p as a unit direction; zero stays zero.
    static Vector2 Direction(Vector2 p);

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    void Fields(FieldVisitor& visitor) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Vector2 LocalPoint(Vector2 screenPoint) const;
    Task ReturnToStart();

    int dragId_ = -1;
    int startId_ = -1;
    int endId_ = -1;
};
