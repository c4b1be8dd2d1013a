/*
 * Raises the shared clickedOnGUI flag when a press or drag starts and lowers it when that touch
 * ends. The pointer handlers, Update and OnDisable go through Raise and Lower, which keep the flag
 * and the marker's own state in step.
 */
#include "game/decorations/ClickedOnGuiElement.h"

#include "game/core/GlobalVariables.h"
#include "game/core/Input.h"
#include "platform/ui/PointerEventData.h"

void ClickedOnGuiElement::Raise() {
    GlobalVariables::clickedOnGUI = true;
    holding_ = true;
    waitingForRelease_ = false;
}

void ClickedOnGuiElement::Lower() {
    GlobalVariables::clickedOnGUI = false;
    holding_ = false;
    waitingForRelease_ = false;
}

void ClickedOnGuiElement::OnPointerDown(PointerEventData&) {
    Raise();
}

void ClickedOnGuiElement::OnPointerUp(PointerEventData& data) {
    if (data.dragging) {
        // The drag goes on; its end (here or, for a parent's drag, the release) lowers it.
        waitingForRelease_ = holding_;
        return;
    }
    Lower();
}

void ClickedOnGuiElement::OnBeginDrag(PointerEventData&) {
    Raise();
}

void ClickedOnGuiElement::OnEndDrag(PointerEventData&) {
    Lower();
}

void ClickedOnGuiElement::Update() {
    if (waitingForRelease_ && !Input::GetMouseButton(0)) {
        Lower();
    }
}

void ClickedOnGuiElement::OnDisable() {
    // A marker that holds nothing must not clear the flag, since another marker may have raised
    // it.
    if (holding_) {
        Lower();
    }
}

void ClickedOnGuiElement::Fields(FieldVisitor&) {}
