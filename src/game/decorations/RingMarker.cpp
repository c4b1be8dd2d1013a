/*
 * Keeps a UI rectangle over a 3D slot: the slot's world position is projected through the camera
 * and the rectangle placed at that screen point, on enable and again in each LateUpdate.
 */
#include "game/decorations/RingMarker.h"

#include "game/menus/CommandBarPlacement.h"
#include "platform/render/Camera.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"

void RingMarker::Follow() {
    auto* rect = dynamic_cast<RectTransform*>(&transform());
    if (!slot || !kamera || rect == nullptr) {
        return;
    }
    PlaceRectAt(*rect, kamera->WorldToScreenPoint(slot->position()).xy());
}

void RingMarker::OnEnable() {
    Follow();
}

void RingMarker::LateUpdate() {
    Follow();
}

void RingMarker::Fields(FieldVisitor& visitor) {
    visitor.Field("slot", slot);
    visitor.Field("kamera", kamera);
}
