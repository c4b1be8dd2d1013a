/*
 * Scrolls a content rectangle behind a view by changing its anchored position. UpdateBounds
 * measures both rectangles in the view's local space, and CalculateOffset and the normalized
 * position work from those stored bounds, so they must be fresh before use. A drag records its
 * start in OnBeginDrag and moves the content in OnDrag. LateUpdate then springs or glides the
 * content when no drag is on, samples the velocity while one is, and finally reports changes
 * through NotifyIfMoved.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/math/Mathf.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace {

float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Takes temporaries such as viewBounds_.size(), which the reference overload above can't bind to.
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// The stretch shown for dragging `over` past an end of a view `viewSize` long: it grows ever
// slower and never reaches the view's size.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    // Dragging 100 past the end of a view of 100 shows a stretch of about 35; the sign keeps the
    // direction.
    return (1.0f - 1.0f / (std::fabs(over) * 0.55f / viewSize + 1.0f)) * viewSize *
           Mathf::Sign(over);
}

// A critically damped spring towards target reaching it in about smoothTime seconds.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // The floor keeps the division below defined when the time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // A rational approximation of exp(-x), which stays between 0 and 1 however long the frame is.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Never overshoot.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        speed = dt > 0.0f ? (out - target) / dt : 0.0f;
    }
    return out;
}

// Going through world corners takes in the scale and rotation between the two rectangles.
Rect BoundsOf(const RectTransform& rect, const RectTransform& in) {
    const auto corners = rect.GetWorldCorners();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector3& c : corners) {
        const Vector3 p = in.InverseTransformPoint(c);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

} // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) {
        return v;
    }
    return dynamic_cast<RectTransform*>(&transform());
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = viewRect();
    RectTransform* c = content.get();
    if (view == nullptr || c == nullptr) {
        viewBounds_ = contentBounds_ = Rect();
        return;
    }
    viewBounds_ = view->rect();
    Rect b = BoundsOf(*c, *view);
    Vector2 size = b.size();
    Vector2 centre = b.center();
    const Vector2 excess = viewBounds_.size() - size;
    for (int axis = 0; axis < 2; ++axis) {
        // Content smaller than the view is treated as filling it, with the spare room placed by
        // the content's pivot. For a view 100 high and content 60 high with pivot 1 at the top,
        // the centre drops by 20 and the bounds match the view, so no correction is asked for.
        if (At(excess, axis) > 0.0f) {
            At(centre, axis) -= At(excess, axis) * (At(c->pivot(), axis) - 0.5f);
            At(size, axis) = At(viewBounds_.size(), axis);
        }
    }
    contentBounds_ = Rect(centre - size * 0.5f, size);
}

// Returns the correction that closes the gap left if the content moved by delta; the stored bounds
// stay as they are. With a view from 0 to 100 and content from 0 to 300, a delta of 20 opens a gap
// on the left and gives -20. UpdateBounds makes the content at least as large as the view, so gaps
// at both ends of an axis can't occur together.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) {
        return offset;
    }
    Vector2 lo = contentBounds_.min();
    Vector2 hi = contentBounds_.max();
    if (horizontal) {
        lo.x += delta.x;
        hi.x += delta.x;
        if (lo.x > viewBounds_.xMin()) {
            offset.x = viewBounds_.xMin() - lo.x;
        } else if (hi.x < viewBounds_.xMax()) {
            offset.x = viewBounds_.xMax() - hi.x;
        }
    }
    if (vertical) {
        lo.y += delta.y;
        hi.y += delta.y;
        if (hi.y < viewBounds_.yMax()) {
            offset.y = viewBounds_.yMax() - hi.y;
        } else if (lo.y > viewBounds_.yMin()) {
            offset.y = viewBounds_.yMin() - lo.y;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.get();
    if (c == nullptr) {
        return;
    }
    // A locked axis keeps its present position, whatever the caller worked out for it.
    if (!horizontal) {
        position.x = c->anchoredPosition().x;
    }
    if (!vertical) {
        position.y = c->anchoredPosition().y;
    }
    if (position != c->anchoredPosition()) {
        c->SetAnchoredPosition(position);
        // Later steps of the same frame read the bounds, so they must follow the move.
        UpdateBounds();
    }
}

Vector2 ScrollRect::LocalCursor(Vector2 screenPoint) const {
    const RectTransform* view = viewRect();
    const Vector3 p = view->InverseTransformPoint(Vector3(screenPoint.x, screenPoint.y, 0));
    return Vector2(p.x, p.y);
}

// Pressing stops a glide at once, before it is known whether a drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity_ = Vector2::zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!isActiveAndEnabled() || content.get() == nullptr || viewRect() == nullptr) {
        return;
    }
    UpdateBounds();
    pointerStartCursor_ = LocalCursor(data.position);
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || content.get() == nullptr) {
        return;
    }
    UpdateBounds();
    // Measured from the start of the drag rather than the last event, so distance lost to clamping
    // isn't accumulated and the content stays in step with the pointer when it returns.
    const Vector2 pointerDelta = LocalCursor(data.position) - pointerStartCursor_;
    Vector2 position = contentStartPosition_ + pointerDelta;
    const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    // The full correction puts the content at its end; the elastic mode then gives part of it
    // back. In a view of 100, an offset of -100 becomes a visible stretch of about 35.
    position += offset;
    if (movementType == MovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis) {
            if (At(offset, axis) != 0.0f) {
                At(position, axis) -= RubberDelta(At(offset, axis), At(viewBounds_.size(), axis));
            }
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (dragging_ || content.get() == nullptr) {
        return;
    }
    UpdateBounds();
    // Turning the wheel forward shows what lies above (or, sideways, what comes next): the
    // content moves the other way.
    Vector2 delta(data.scrollDelta.x, -data.scrollDelta.y);
    if (vertical && !horizontal) {
        // With one axis enabled the stronger wheel direction drives it, so a sideways wheel also
        // scrolls a vertical list.
        delta = {0.0f, std::abs(delta.x) > std::abs(delta.y) ? delta.x : delta.y};
    } else if (horizontal && !vertical) {
        delta = {std::abs(delta.y) > std::abs(delta.x) ? delta.y : delta.x, 0.0f};
    }
    Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
    if (movementType != MovementType::Unrestricted) {
        // The wheel stops at the ends in the elastic mode too, without any stretch.
        position += CalculateOffset(position - content->anchoredPosition());
    }
    StopMovement();
    SetContentAnchoredPosition(position);
}

// The velocity is kept, so LateUpdate can carry the movement on.
void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = Vector2::zero();
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (c == nullptr) {
        return;
    }
    UpdateBounds();
    // Unscaled time lets scrolling go on while the game's time scale is zero.
    const float dt = Time::unscaledDeltaTime();
    const Vector2 offset = CalculateOffset(Vector2::zero());
    if (!dragging_ && dt > 0.0f && (offset != Vector2::zero() || velocity_ != Vector2::zero())) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && At(offset, axis) != 0.0f) {
                // The spring starts with the current velocity, so a glide past the end runs
                // smoothly into the pull back.
                float speed = At(velocity_, axis);
                const float from = At(c->anchoredPosition(), axis);
                At(position, axis) =
                    SmoothDamp(from, from + At(offset, axis), speed, elasticity, dt);
                At(velocity_, axis) = std::fabs(speed) < 1.0f ? 0.0f : speed;
            } else if (inertia) {
                // The power makes the slowing independent of the frame rate: at a rate of 0.25, a
                // velocity of 400 falls to 200 after half a second.
                At(velocity_, axis) *= std::pow(decelerationRate, dt);
                if (std::fabs(At(velocity_, axis)) < 1.0f) {
                    At(velocity_, axis) = 0.0f;
                }
                At(position, axis) += At(velocity_, axis) * dt;
            } else {
                At(velocity_, axis) = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) {
            position += CalculateOffset(position - c->anchoredPosition());
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0.0f) {
        // prevPosition_ still holds the position from the last NotifyIfMoved, so this must come
        // before the call below. Holding the pointer still feeds in zeros, which wears the
        // velocity down before release. At a dt of 0.02 each sample counts for a fifth.
        const Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
        velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10.0f);
    }
    NotifyIfMoved();
}

// Needs content to be set; LateUpdate has checked it.
void ScrollRect::NotifyIfMoved() {
    RectTransform* c = content.get();
    const Vector2 position = c->anchoredPosition();
    const bool moved = viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ ||
                       position != prevPosition_;
    // Stored before the listeners run, so a move made by one of them is noticed in the next
    // LateUpdate.
    prevPosition_ = position;
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    if (moved) {
        onValueChanged.Invoke(normalizedPosition());
    }
}

// 0 shows the content's left or bottom end and 1 the opposite one. With a view from 0 to 100 and
// content from -50 to 250, 200 are hidden and the result is 50 / 200 = 0.25.
Vector2 ScrollRect::normalizedPosition() {
    UpdateBounds();
    Vector2 out;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = At(contentBounds_.size(), axis) - At(viewBounds_.size(), axis);
        const float viewMin = At(viewBounds_.min(), axis);
        const float contentMin = At(contentBounds_.min(), axis);
        if (hidden <= 0.0f) {
            At(out, axis) = viewMin > contentMin ? 1.0f : 0.0f;
        } else {
            At(out, axis) = (viewMin - contentMin) / hidden;
        }
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedAxis(value.x, 0);
    SetNormalizedAxis(value.y, 1);
}

void ScrollRect::SetNormalizedAxis(float value, int axis) {
    RectTransform* c = content.get();
    if (c == nullptr) {
        return;
    }
    UpdateBounds();
    const float hidden = At(contentBounds_.size(), axis) - At(viewBounds_.size(), axis);
    // The inverse of normalizedPosition(): 0.25 with 200 hidden and the view starting at 0 wants
    // the content to start at -50. Values outside 0 to 1 are not clamped.
    const float wantedMin = At(viewBounds_.min(), axis) - value * hidden;
    Vector2 position = c->anchoredPosition();
    At(position, axis) += wantedMin - At(contentBounds_.min(), axis);
    // Smaller differences are ignored, which also leaves the velocity alone.
    if (std::fabs(At(position, axis) - At(c->anchoredPosition(), axis)) > 0.01f) {
        // Set directly on the content, so this works on an axis the user can't scroll.
        c->SetAnchoredPosition(position);
        velocity_ = Vector2::zero();
        UpdateBounds();
    }
}

void ScrollRect::Fields(FieldVisitor& visitor) {
    visitor.Field("content", content);
    visitor.Field("viewport", viewport);
    visitor.Field("horizontal", horizontal);
    visitor.Field("vertical", vertical);
    visitor.Field("movementType", movementType);
    visitor.Field("elasticity", elasticity);
    visitor.Field("inertia", inertia);
    visitor.Field("decelerationRate", decelerationRate);
    visitor.Field("scrollSensitivity", scrollSensitivity);
}
