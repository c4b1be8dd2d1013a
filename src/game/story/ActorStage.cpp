/*
 * Keeps a stage camera matched to the screen and to the menu it belongs to. LateUpdate switches
 * the camera with the menu and calls Frame when the screen size differs from the last one framed,
 * which starts at 0 x 0.
 */
#include "game/story/ActorStage.h"

#include "game/menus/Menu.h"
#include "game/story/ActorControl.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <algorithm>

Vector2 ActorStage::CameraFor(Vector3 point, Vector2 place, float size, float aspect) {
    // With place (0.3, 0.08), size 12 and aspect 0.5, the camera sits 2.4 right of the point and
    // 10.08 above it.
    return {point.x - (place.x - 0.5f) * 2.0f * size * aspect,
            point.y - (place.y - 0.5f) * 2.0f * size};
}

void ActorStage::LateUpdate() {
    if (!stageCamera) {
        return;
    }
    const bool visible = !shownWith || shownWith->IsOpen();
    if (stageCamera->enabled() != visible) {
        stageCamera->SetEnabled(visible);
    }
    // Framing does not depend on visibility, so a hidden stage follows size changes too.
    if (Screen::width() != framedWidth_ || Screen::height() != framedHeight_) {
        Frame(Screen::width(), Screen::height());
    }
}

void ActorStage::Frame(int width, int height) {
    framedWidth_ = width;
    framedHeight_ = height;
    if (!actor) {
        return;
    }
    // Must come first: the tall branch reads the actor position that this call sets.
    actor->SetXPosition();
    Transform& camera = stageCamera->transform();
    Vector3 at = camera.localPosition();
    if (width >= height) {
        stageCamera->orthographicSize = wideSize;
        at.x = 0.0f;
        at.y = 0.0f;
    } else {
        stageCamera->orthographicSize = tallSize;
        const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
        const Vector2 xy =
            CameraFor(actor->transform().localPosition(), tallPlace, tallSize, aspect);
        at.x = xy.x;
        at.y = xy.y;
    }
    camera.SetLocalPosition(at);
}

void ActorStage::Fields(FieldVisitor& visitor) {
    visitor.Field("actor", actor);
    visitor.Field("stageCamera", stageCamera);
    visitor.Field("shownWith", shownWith);
    visitor.Field("wideSize", wideSize);
    visitor.Field("tallSize", tallSize);
    visitor.Field("tallPlace", tallPlace);
}
