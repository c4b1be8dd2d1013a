/*
 * Each frame picks the hand or foot model from the shared flag, switches the other off, and fits
 * the chosen one into the screen area the card leaves free. LateUpdate decides visibility and
 * measures the card, FreeArea turns that into a pixel rectangle, and Place uses ScaleToFill and
 * the camera to get the scale, position and turn. Nothing is kept between frames, so a resized
 * window or a changed flag takes effect on the next one.
 */
#include "game/menus/MenuModelPreview.h"

#include "game/core/GlobalVariables.h"
#include "game/menus/Menu.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

// A 1920 x 1080 screen is wide (1920 >= 1242), so a card whose xMax is 700 leaves 1220 x 1080
// pixels on its right. The clamp keeps the area from getting a negative size when the card reaches
// past the screen.
Rect MenuModelPreview::FreeArea(float screenWidth, float screenHeight, const Rect& card) {
    if (screenWidth >= screenHeight * kWideAspect) {
        const float left = std::clamp(card.xMax(), 0.0f, screenWidth);
        return Rect::MinMaxRect(left, 0.0f, screenWidth, screenHeight);
    }
    const float bottom = std::clamp(card.yMax(), 0.0f, screenHeight);
    return Rect::MinMaxRect(0.0f, bottom, screenWidth, screenHeight);
}

// With a field of view of 60 degrees the screen is about 23.1 units tall at kDistance; 540 of 1080
// pixels is half of that, so a radius of 4 gives 11.55 / 8, about 1.44. The lower bounds prevent
// division by zero.
float MenuModelPreview::ScaleToFill(float radius, float pixels, float screenHeight, float fov) {
    const float screenUnits = 2.0f * kDistance * std::tan(fov * 0.5f * Mathf::Deg2Rad);
    const float share = std::max(pixels, 0.0f) / std::max(screenHeight, 1.0f);
    return share * screenUnits / (2.0f * std::max(radius, 0.01f));
}

void MenuModelPreview::LateUpdate() {
    const bool visible = !shownWith || shownWith->IsOpen();
    const bool showHand = GlobalVariables::isModelNail;
    const Model& shown = showHand ? hand : foot;
    const Model& hidden = showHand ? foot : hand;
    // With the panel closed both models go inactive, as active needs visible as well.
    for (const Model* model : {&hidden, &shown}) {
        const bool active = visible && model == &shown;
        if (model->object && model->object->activeSelf() != active) {
            model->object->SetActive(active);
        }
    }
    if (!visible || !shown.object || !camera) {
        return;
    }
    // The overlay canvas's world space is the screen, so the card's corners are pixels.
    Rect cardRect;
    if (card) {
        const auto corners = card->GetWorldCorners();
        cardRect = Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
    }
    const auto width = static_cast<float>(Screen::width());
    const auto height = static_cast<float>(Screen::height());
    Place(shown, FreeArea(width, height, cardRect));
}

void MenuModelPreview::Place(const Model& model, const Rect& area) const {
    const float pixels = kFill * std::min(area.width, area.height);
    const float scale = ScaleToFill(model.radius, pixels, static_cast<float>(Screen::height()),
                                    camera->fieldOfView);
    const Vector2 middle = area.center();
    const Vector3 at = camera->ScreenPointToRay({middle.x, middle.y, 0.0f}).GetPoint(kDistance);
    const float sway =
        swayDegrees * std::sin(Time::time() * 2.0f * Mathf::PI / std::max(swaySeconds, 0.1f));
    // The sway is applied after the model's own rotation, so it stays about the vertical axis
    // however the model is tilted.
    const Quaternion turn = Quaternion::Euler(0.0f, sway, 0.0f) * Quaternion::Euler(model.rotation);
    Transform& t = model.object->transform();
    t.SetLocalScale(Vector3::one() * scale);
    // Subtracting the turned and scaled centre puts the model's middle, not its pivot, on the ray
    // point.
    t.SetPositionAndRotation(at - turn * (model.centre * scale), turn);
}

void MenuModelPreview::Fields(FieldVisitor& visitor) {
    visitor.Field("hand", hand.object);
    visitor.Field("handCentre", hand.centre);
    visitor.Field("handRadius", hand.radius);
    visitor.Field("handRotation", hand.rotation);
    visitor.Field("foot", foot.object);
    visitor.Field("footCentre", foot.centre);
    visitor.Field("footRadius", foot.radius);
    visitor.Field("footRotation", foot.rotation);
    visitor.Field("card", card);
    visitor.Field("shownWith", shownWith);
    visitor.Field("camera", camera);
    visitor.Field("swayDegrees", swayDegrees);
    visitor.Field("swaySeconds", swaySeconds);
}
