/*
 * Moves the shared flag and the two private ones together; a release during a drag only marks the
 * wait that Update ends.
 */
#include "game/core/GuiPressFlag.h"

#include "game/core/GlobalVariables.h"

void GuiPressFlag::Raise() {
    GlobalVariables::clickedOnGUI = true;
    holding_ = true;
    waitingForRelease_ = false;
}

void GuiPressFlag::Lower() {
    GlobalVariables::clickedOnGUI = false;
    holding_ = false;
    waitingForRelease_ = false;
}

void GuiPressFlag::PointerUp(bool dragging) {
    if (dragging) {
        // Copies holding_, so an element that raised nothing does not start waiting.
        waitingForRelease_ = holding_;
        return;
    }
    Lower();
}

void GuiPressFlag::Update(bool pointerHeld) {
    if (waitingForRelease_ && !pointerHeld) {
        Lower();
    }
}

void GuiPressFlag::Release() {
    if (holding_) {
        Lower();
    }
}
