#pragma once

#include "platform/scene/PersistentCall.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

class RectTransform;

// A slider's value change: the calls bound in the scene file first (with their own argument,
// usually the slider, whose value the handler reads), then the listeners added from code.
class SliderEvent : public UiEvent<float> {
public:
    PersistentCallList persistentCalls;

    void Invoke(float value) const {
        persistentCalls.Invoke();
        UiEvent<float>::Invoke(value);
    }
};

// A value between minValue and maxValue picked by pressing or dragging along the slider. The
// fill rectangle stretches from the start to the value and the handle sits at the value (both
// through their anchors, inside their parents' rectangles).
class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    ObjectRef<RectTransform> fillRect;
    ObjectRef<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    SliderEvent onValueChanged;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetMinValue(float value);
    void SetMaxValue(float value);
    void SetWholeNumbers(bool value);

    float value() const { return value_; }
    // Clamped to the range (and rounded with whole numbers); listeners hear of a change only
    // when notify is set.
    void SetValue(float value, bool notify = true);
    // The value as 0 ... 1 of the range.
    float normalizedValue() const;
    void SetNormalizedValue(float value);

    void OnPointerDown(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

    void Fields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;

private:
    int axis() const;
    bool reversed() const;
    float Clamp(float value) const;
    void UpdateVisuals();
    // Sets the value from a screen point within the handle's (or fill's, or own) area.
    void SetFromPointer(Vector2 screenPoint);

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
};
