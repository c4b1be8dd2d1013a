/*
 * Sends pointer clicks and the registered "Press" method through the same check, so neither fires
 * onClick while the button is inactive or not interactable.
 */
#include "platform/ui/Button.h"

#include "platform/scene/MethodTable.h"

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::RegisterMethods(MethodRegistry<Button>& registry) {
    registry.Method("Press", &Button::Press);
}

void Button::Fields(FieldVisitor& visitor) {
    Selectable::Fields(visitor);
    visitor.List("onClick", onClick.persistentCalls);
}
