#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

// A check box: a click flips isOn, which shows or hides its check-mark graphic and tells the
// value-changed listeners.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    ObjectRef<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Listeners hear of a change only when notify is set.
    void SetIsOn(bool value, bool notify = true);

    void OnPointerClick(PointerEventData& data) override;
    void Fields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;

private:
    void ShowGraphic();

    bool isOn_ = true;
};
