/*
 * Polls the model flag every frame and gives the two segments opposite states, calling SetActive
 * only when a segment's state differs from the one wanted.
 */
#include "game/menus/ModelChoice.h"

#include "game/core/GlobalVariables.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"

void ModelChoice::Update() {
    const bool hand = GlobalVariables::isModelNail;
    if (handSelected && handSelected->activeSelf() != hand) {
        handSelected->SetActive(hand);
    }
    if (footSelected && footSelected->activeSelf() == hand) {
        footSelected->SetActive(!hand);
    }
}

void ModelChoice::Fields(FieldVisitor& visitor) {
    visitor.Field("handSelected", handSelected);
    visitor.Field("footSelected", footSelected);
}
