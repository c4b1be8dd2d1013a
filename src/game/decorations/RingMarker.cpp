#include "game/decorations/RingMarker.h"

#include "platform/render/Camera.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

// The interface canvas is an overlay whose world space is the screen in pixels.
void RingMarker::Follow() {
    if (!slot || !kamera) {
        return;
    }
    const Vector3 screen = kamera->WorldToScreenPoint(slot->position());
    transform().SetPosition(Vector3(screen.x, screen.y, 0.0f));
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
