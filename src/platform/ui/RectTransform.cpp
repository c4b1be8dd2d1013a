/*
 * Turns anchors, offsets and pivot into a rectangle and a local position. The size is not stored:
 * rect() works it out from the parent's rect(), and so on up to the topmost rectangle, so it
 * follows a parent's change at once. The position is stored and needs Apply to refresh it. The
 * setters call Apply on this element, and LayoutRebuilder calls it down a tree, parents first.
 */
#include "platform/ui/RectTransform.h"

#include "platform/scene/FieldVisitor.h"

#include <algorithm>

namespace {

Vector2 Component2(Vector2 v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
    return v;
}

} // namespace

const RectTransform* RectTransform::rectParent() const {
    Transform* p = parent();
    if (p == nullptr) {
        return nullptr;
    }
    // A parent that is no RectTransform is remembered as null, so the cast isn't repeated for it
    // on each call.
    if (seenParent_.get() != p) {
        seenParent_ = p;
        rectParent_ = dynamic_cast<const RectTransform*>(p);
    }
    return rectParent_;
}

void RectTransform::SetAnchorMin(Vector2 value) {
    anchorMin_ = value;
    Apply();
}

void RectTransform::SetAnchorMax(Vector2 value) {
    anchorMax_ = value;
    Apply();
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    anchoredPosition_ = value;
    Apply();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    sizeDelta_ = value;
    Apply();
}

void RectTransform::SetPivot(Vector2 value) {
    pivot_ = value;
    Apply();
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

// Moving one corner keeps the other where it is.
void RectTransform::SetOffsetMin(Vector2 value) {
    // With pivot 0.5, size 100 and position 0, offsetMin is -50. Setting it to -30 gives a shift
    // of 20, size 80 and position 10, and offsetMax stays at 50.
    const Vector2 shift = value - offsetMin();
    sizeDelta_ -= shift;
    anchoredPosition_ += Vector2::Scale(shift, Vector2::one() - pivot_);
    Apply();
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 shift = value - offsetMax();
    // The position moves by the pivot's share of the growth, which leaves offsetMin() unchanged.
    sizeDelta_ += shift;
    anchoredPosition_ += Vector2::Scale(shift, pivot_);
    Apply();
}

void RectTransform::Stretch() {
    anchorMin_ = Vector2::zero();
    anchorMax_ = Vector2::one();
    anchoredPosition_ = Vector2::zero();
    sizeDelta_ = Vector2::zero();
    Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    // The anchors already supply part of the size: in a parent 400 wide, anchors 0.25 and 0.75
    // span 200, so a size of 300 needs a sizeDelta of 100.
    const float span = axis == 0 ? parentSize().x * (anchorMax_.x - anchorMin_.x)
                                 : parentSize().y * (anchorMax_.y - anchorMin_.y);
    sizeDelta_ = Component2(sizeDelta_, axis, size - span);
    Apply();
}

Vector2 RectTransform::parentSize() const {
    const RectTransform* parent = rectParent();
    return parent ? parent->rect().size() : Vector2::zero();
}

Rect RectTransform::rect() const {
    // Without a rect parent the span is zero and sizeDelta_ alone is the size.
    const Vector2 span = Vector2::Scale(parentSize(), anchorMax_ - anchorMin_);
    const Vector2 size = span + sizeDelta_;
    return Rect(-Vector2::Scale(size, pivot_), size);
}

void RectTransform::Apply() {
    const RectTransform* parent = rectParent();
    if (parent == nullptr) {
        return; // a root (a canvas) is placed by its canvas
    }
    const Rect p = parent->rect();
    // The reference point lies between the anchors at the pivot's fraction. In a parent running
    // from -100 to 100, anchors 0 and 1 with pivot 0.5 give 0, and an anchored position of 10 then
    // puts the pivot at 10.
    const Vector2 anchorPivot = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    const Vector2 reference = p.min() + Vector2::Scale(p.size(), anchorPivot);
    const Vector2 local = reference + anchoredPosition_;
    // Anchors say nothing about depth, so z is carried over.
    SetLocalPosition(Vector3(local.x, local.y, localPosition().z));
}

namespace {

std::array<Vector3, 4> Corners(const Rect& r, const Matrix4x4& m) {
    return {m.MultiplyPoint3x4(Vector3(r.xMin(), r.yMin(), 0)),
            m.MultiplyPoint3x4(Vector3(r.xMin(), r.yMax(), 0)),
            m.MultiplyPoint3x4(Vector3(r.xMax(), r.yMax(), 0)),
            m.MultiplyPoint3x4(Vector3(r.xMax(), r.yMin(), 0))};
}

} // namespace

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    return Corners(rect(), localToWorldMatrix());
}

Rect RectTransform::WorldBounds(const Rect& local, const Matrix4x4& toWorld) {
    const auto c = Corners(local, toWorld);
    float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
    // Rotation or a negative scale can make any corner the outermost, so all four are compared.
    for (const Vector3& p : c) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

Rect RectTransform::worldRect() const {
    return WorldBounds(rect(), localToWorldMatrix());
}

bool RectTransform::ContainsWorldPoint(Vector2 point) const {
    // Testing in local space respects rotation, where the bounds from worldRect() would also
    // accept points beside a turned rectangle.
    const Vector3 local = InverseTransformPoint(Vector3(point.x, point.y, 0.0f));
    return rect().Contains(Vector2(local.x, local.y));
}

void RectTransform::Fields(FieldVisitor& visitor) {
    visitor.Field("anchorMin", anchorMin_);
    visitor.Field("anchorMax", anchorMax_);
    visitor.Field("anchoredPosition", anchoredPosition_);
    visitor.Field("sizeDelta", sizeDelta_);
    visitor.Field("pivot", pivot_);
    // A visitor that writes these members bypasses the setters, so the position is derived again
    // here.
    Apply();
}
