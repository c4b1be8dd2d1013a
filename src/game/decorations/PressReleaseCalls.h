#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/PersistentCall.h"
#include "platform/ui/EventHandlers.h"

// Calls bound in the scene when a control is pressed and when that press ends: for buttons
// that act while they are held (the sticker's scale and rotate buttons). A press ends on
// release, when a drag takes it over, or when the control goes away.
class PressReleaseCalls : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    PersistentCallList onPointerDown;
    PersistentCallList onPointerUp;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    void Fields(FieldVisitor& visitor) override;

protected:
    void OnDisable() override;

private:
    bool pressed_ = false;
};
