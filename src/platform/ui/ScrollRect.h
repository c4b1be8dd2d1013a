#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/UiEvent.h"

class RectTransform;

// A scroll view: dragging moves the content rectangle inside the viewport (the scroll rect's own
// rectangle without one) along the allowed axes. After the finger lifts the content glides on
// and slows down (inertia); past an end it stretches like rubber while dragged and springs back
// (Elastic), stops hard (Clamped) or goes anywhere (Unrestricted). Put a RectMask2D on the
// viewport to hide the content outside it. Value-changed listeners get the normalized position
// whenever the content moves.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    ObjectRef<RectTransform> content;
    ObjectRef<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f; // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f; // velocity kept after one second
    float scrollSensitivity = 60.0f; // content units per wheel step
    UiEvent<Vector2> onValueChanged;

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 value) { velocity_ = value; }
    void StopMovement() { velocity_ = Vector2::zero(); }

    // 0 ... 1 per axis: (0, 0) shows the content's bottom-left end, (1, 1) its top-right end.
    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedAxis(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedAxis(value, 1); }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    // The wheel moves the content by whole steps, never past its ends; a list that scrolls on
    // one axis only takes either wheel axis.
    void OnScroll(PointerEventData& data) override;

    void Fields(FieldVisitor& visitor) override;

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    RectTransform* viewRect() const;
    // The view and the content in the view's local coordinates; content smaller than the view
    // counts as view-sized, pinned at its pivot.
    void UpdateBounds();
    // How far the content must move to stay inside the ends, if it first moved by delta.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedAxis(float value, int axis);
    Vector2 LocalCursor(Vector2 screenPoint) const;
    void NotifyIfMoved();

    Rect viewBounds_;
    Rect contentBounds_;
    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStartCursor_;
    Vector2 contentStartPosition_;
    Vector2 prevPosition_;
    Rect prevViewBounds_;
    Rect prevContentBounds_;
};
