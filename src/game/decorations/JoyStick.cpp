#include "game/decorations/JoyStick.h"

#include "game/core/SC.h"
#include "game/decorations/Stikerovanje.h"
#include "platform/log/Debug.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Time.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

#include <cstdio>
#include <string>

namespace {

std::string Format(Vector2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", static_cast<double>(p.x),
                  static_cast<double>(p.y));
    return text;
}

} // namespace

Vector2 JoyStick::KnobPosition(Vector2 p, float areaWidth) {
    const float r = areaWidth / 3.0f;
    const float length = p.magnitude();
    return length > r ? p * (r / length) : p;
}

Vector2 JoyStick::Direction(Vector2 p) {
    return p == Vector2::zero() ? Vector2::zero() : p.normalized();
}

// The joystick drives the scene's sticker manipulation. The subscriptions are this object's and
// go with it, and each call asks the registry, so a reloaded scene never reaches a dead one.
void JoyStick::Start() {
    startId_ = onJoystickStartDrag.AddListener([] {
        if (SC::stikerovanje) {
            SC::stikerovanje->OnDragStart();
        }
    });
    dragId_ = onJoystickDrag.AddListener([](Vector2 direction) {
        if (SC::stikerovanje) {
            SC::stikerovanje->OnDrag(direction);
        }
    });
    endId_ = onJoystickEndDrag.AddListener([] {
        if (SC::stikerovanje) {
            SC::stikerovanje->OnDragEnd();
        }
    });
}

void JoyStick::OnDestroy() {
    onJoystickStartDrag.RemoveListener(startId_);
    onJoystickDrag.RemoveListener(dragId_);
    onJoystickEndDrag.RemoveListener(endId_);
}

// Measured from the area's middle, where the knob rests, whatever the area's pivot.
Vector2 JoyStick::LocalPoint(Vector2 screenPoint) const {
    if (!dragArea) {
        return Vector2::zero();
    }
    const Vector3 local = dragArea->InverseTransformPoint(Vector3(screenPoint.x, screenPoint.y, 0));
    return local.xy() - dragArea->rect().center();
}

void JoyStick::OnBeginDrag(PointerEventData& data) {
    Debug::Log("OnBeginDrag : " + Format(LocalPoint(data.position)));
    StopCoroutine("ReturnToStart");
    onJoystickStartDrag.Invoke();
}

void JoyStick::OnDrag(PointerEventData& data) {
    if (!dragArea || !dragStick) {
        return;
    }
    const Vector2 p = KnobPosition(LocalPoint(data.position), dragArea->rect().width);
    dragStick->SetAnchoredPosition(p);
    onJoystickDrag.Invoke(Direction(p));
}

void JoyStick::OnEndDrag(PointerEventData&) {
    StartCoroutine("ReturnToStart", ReturnToStart());
    onJoystickEndDrag.Invoke();
}

// Glides by a tenth per step and stops close to the middle, not on it.
Task JoyStick::ReturnToStart() {
    co_await NextFrame();
    while (dragStick && dragStick->anchoredPosition().sqrMagnitude() > 0.001f) {
        dragStick->SetAnchoredPosition(dragStick->anchoredPosition() * 0.9f);
        co_await WaitForSeconds(Time::deltaTime() / static_cast<float>(speed > 0 ? speed : 1));
    }
}

void JoyStick::Fields(FieldVisitor& visitor) {
    visitor.Field("dragStick", dragStick);
    visitor.Field("dragArea", dragArea);
    visitor.Field("speed", speed);
}
