/*
 * Keeps a Boolean and its check-mark graphic in step. Clicks go through SetIsOn, which updates the
 * graphic before it notifies, so listeners already see the new state.
 */
#include "platform/ui/Toggle.h"

#include "platform/scene/FieldVisitor.h"
#include "platform/ui/Graphic.h"

void Toggle::SetIsOn(bool value, bool notify) {
    if (isOn_ == value) {
        return;
    }
    isOn_ = value;
    ShowGraphic();
    if (notify) {
        onValueChanged.Invoke(isOn_);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) {
        SetIsOn(!isOn_);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // Fields hands out isOn_ without going through SetIsOn, so the graphic is matched to it here.
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get()) {
        g->SetEnabled(isOn_);
    }
}

void Toggle::Fields(FieldVisitor& visitor) {
    Selectable::Fields(visitor);
    visitor.Field("isOn", isOn_);
    visitor.Field("graphic", graphic);
}
