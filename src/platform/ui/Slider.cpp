/*
 * Maps a pointer position to a value in a range and shows that value through the anchors of the
 * fill and the handle. A press or drag goes through SetFromPointer, which finds a 0 to 1 position,
 * and SetNormalizedValue, which scales it to the range. Both end in SetValue, where the value is
 * limited, drawn and reported. The range setters go through SetValue too, so a change of range can
 * also move the value and notify listeners.
 */
#include "platform/ui/Slider.h"

#include "platform/math/Mathf.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace {

Vector2 WithAxis(Vector2 v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
    return v;
}

} // namespace

int Slider::axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

float Slider::Clamp(float value) const {
    float v = Mathf::Clamp(value, minValue_, maxValue_);
    if (wholeNumbers_) {
        v = Mathf::Round(v);
    }
    return v;
}

// The current value is fitted to the new range at once: with value 2 and maximum 10, a minimum of
// 5 makes the value 5 and tells the listeners.
void Slider::SetMinValue(float value) {
    minValue_ = value;
    SetValue(value_);
}

void Slider::SetMaxValue(float value) {
    maxValue_ = value;
    SetValue(value_);
}

void Slider::SetWholeNumbers(bool value) {
    wholeNumbers_ = value;
    SetValue(value_);
}

void Slider::SetValue(float value, bool notify) {
    const float v = Clamp(value);
    const bool changed = v != value_;
    value_ = v;
    // Redrawn even when the value is unchanged, because a new minimum or maximum moves the handle
    // under the same value.
    UpdateVisuals();
    if (changed && notify) {
        onValueChanged.Invoke(value_);
    }
}

float Slider::normalizedValue() const {
    // An empty range would make the position a division by zero, so it counts as the start.
    if (Mathf::Approximately(minValue_, maxValue_)) {
        return 0.0f;
    }
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float value) {
    SetValue(Mathf::Lerp(minValue_, maxValue_, value));
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Fields hands out value_ and the limits directly, past Clamp, so the value is fitted and
    // drawn here, without telling listeners.
    SetValue(value_, false);
}

void Slider::UpdateVisuals() {
    const int a = axis();
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        // Only the slider's axis changes; the other anchor coordinate is kept. At t = 0.25 the
        // fill spans 0 to 0.25, or 0.75 to 1 when reversed, with the handle at 0.25 or 0.75.
        Vector2 lo = WithAxis(fill->anchorMin(), a, reversed() ? 1.0f - t : 0.0f);
        Vector2 hi = WithAxis(fill->anchorMax(), a, reversed() ? 1.0f : t);
        fill->SetAnchorMin(lo);
        fill->SetAnchorMax(hi);
    }
    if (RectTransform* handle = handleRect.get()) {
        const float at = reversed() ? 1.0f - t : t;
        handle->SetAnchorMin(WithAxis(handle->anchorMin(), a, at));
        handle->SetAnchorMax(WithAxis(handle->anchorMax(), a, at));
    }
}

void Slider::SetFromPointer(Vector2 screenPoint) {
    const RectTransform* area = dynamic_cast<const RectTransform*>(&transform());
    if (RectTransform* h = handleRect.get()) {
        // The handle's anchors are relative to its parent, so the pointer is measured in that same
        // rectangle. A parent that is no RectTransform gives null, and the press is ignored.
        area = dynamic_cast<const RectTransform*>(h->parent());
    } else if (RectTransform* f = fillRect.get()) {
        area = dynamic_cast<const RectTransform*>(f->parent());
    }
    if (area == nullptr) {
        return;
    }
    const Vector3 local = area->InverseTransformPoint(Vector3(screenPoint.x, screenPoint.y, 0));
    const Rect r = area->rect();
    const int a = axis();
    const float size = a == 0 ? r.width : r.height;
    if (size <= 0.0f) {
        return;
    }
    // In an area 200 wide with xMin -100, local x -50 gives 50 / 200 = 0.25, or 0.75 when
    // reversed. Points beyond the area clamp to its ends.
    float t = Mathf::Clamp01(((a == 0 ? local.x - r.xMin() : local.y - r.yMin())) / size);
    if (reversed()) {
        t = 1.0f - t;
    }
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) {
        SetFromPointer(data.position);
    }
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
    data.useDragThreshold = false; // the handle follows the finger at once
}

void Slider::OnDrag(PointerEventData& data) {
    if (isActiveAndEnabled() && IsInteractable()) {
        SetFromPointer(data.position);
    }
}

void Slider::Fields(FieldVisitor& visitor) {
    Selectable::Fields(visitor);
    visitor.Field("fillRect", fillRect);
    visitor.Field("handleRect", handleRect);
    visitor.Field("direction", direction);
    visitor.Field("minValue", minValue_);
    visitor.Field("maxValue", maxValue_);
    visitor.Field("wholeNumbers", wholeNumbers_);
    visitor.Field("value", value_);
    visitor.List("onValueChanged", onValueChanged.persistentCalls);
}
