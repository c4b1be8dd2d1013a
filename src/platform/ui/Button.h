#pragma once

#include "platform/scene/MethodTable.h"
#include "platform/scene/PersistentCall.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

// A button's click: the calls bound in the scene file first, then the listeners added from code.
class ButtonClickedEvent : public UiEvent<> {
public:
    PersistentCallList persistentCalls;

    void Invoke() const {
        persistentCalls.Invoke();
        UiEvent<>::Invoke();
    }
};

// A push button: a click (press and release on it, without dragging off into a scroll) while it
// is active and interactable runs its click actions.
class Button : public Selectable, public IPointerClickHandler {
public:
    ButtonClickedEvent onClick;

    // Runs the click as a click on the button would (nothing while inactive or not interactable).
    void Press();
    void OnPointerClick(PointerEventData& data) override;

    void Fields(FieldVisitor& visitor) override;
    static void RegisterMethods(MethodRegistry<Button>& registry);
};
