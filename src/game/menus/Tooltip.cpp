/*
 * Puts a control's text into the canvas's one shared bubble once the pointer has rested on it. The
 * pointer handlers only set the hover flag and start time or clear them; Update compares that time
 * with the delay and calls Show. Leaving, pressing and disabling all end in Hide, which acts only
 * if this control's own showing_ is set.
 */
#include "game/menus/Tooltip.h"

#include "game/menus/CommandBarPlacement.h"
#include "platform/render/Screen.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

GameObject* Bubble() {
    GameObject* canvas = GameObject::Find("/Canvas");
    Transform* bubble = canvas != nullptr ? canvas->transform().Find("TooltipBubble") : nullptr;
    return bubble != nullptr ? &bubble->gameObject() : nullptr;
}

RectTransform* RectOf(GameObject& object) {
    return dynamic_cast<RectTransform*>(&object.transform());
}

} // namespace

void Tooltip::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    restingSince_ = Time::unscaledTime();
}

void Tooltip::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    Hide();
}

void Tooltip::OnPointerDown(PointerEventData&) {
    // A press answers the question the tooltip would have; it stays away until the next rest.
    hovered_ = false;
    Hide();
}

void Tooltip::Update() {
    // While Show returns early, showing_ stays false, so the next frame tries again.
    if (hovered_ && !showing_ && Time::unscaledTime() - restingSince_ >= kDelay) {
        Show();
    }
}

void Tooltip::OnDisable() {
    hovered_ = false;
    Hide();
}

void Tooltip::Show() {
    GameObject* bubble = Bubble();
    RectTransform* control = RectOf(gameObject());
    if (bubble == nullptr || control == nullptr || text.empty()) {
        return;
    }
    if (Transform* label = bubble->transform().Find("Label")) {
        if (auto* t = label->gameObject().GetComponent<Text>()) {
            t->text = text;
        }
    }
    bubble->SetActive(true);
    RectTransform* rect = RectOf(*bubble);
    if (rect == nullptr) {
        return;
    }
    // Under the control (the bubble's pivot is its top middle), or above it where the screen
    // ends below, then moved back inside the screen.
    const Rect c = control->worldRect();
    const float height = rect->worldRect().height;
    const bool roomBelow = c.yMin() - kGap - height >= kScreenMargin;
    // A control with its bottom at y 50 and a bubble 40 high leaves 50 - 12 - 40 = -2, under the
    // margin of 8, so the bubble goes above.
    const Vector2 at(c.center().x, roomBelow ? c.yMin() - kGap : c.yMax() + kGap + height);
    PlaceRectAt(*rect, at);
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    // The shift needs the rectangle as it lies after the first placement, so it is measured again
    // here.
    PlaceRectAt(*rect, at + ShiftInsideScreen(rect->worldRect(), screen, kScreenMargin));
    showing_ = true;
}

void Tooltip::Hide() {
    // Without this check, a control that shows nothing would close a bubble another control has
    // opened.
    if (!showing_) {
        return;
    }
    showing_ = false;
    if (GameObject* bubble = Bubble()) {
        bubble->SetActive(false);
    }
}

void Tooltip::Fields(FieldVisitor& visitor) {
    visitor.Field("text", text);
}
