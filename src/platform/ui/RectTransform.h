#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/Transform.h"

#include <array>

// The placement of an interface element inside its parent's rectangle. The anchors are
// normalised points of the parent's rectangle (min == max pins the element to a point, min !=
// max stretches it with the parent); sizeDelta is the size beyond the anchor span and
// anchoredPosition places the pivot relative to the anchor reference point. The rectangle's
// local position is derived from these each time they change or the parent's size changes
// (Apply), so the Transform's world matrix always matches.
class RectTransform : public Transform {
public:
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 pivot() const { return pivot_; }
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    void SetSizeDelta(Vector2 value);
    void SetPivot(Vector2 value);

    // The corners of the rectangle relative to the lower-left and upper-right anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    // Anchors at the parent's corners with zero offsets: fills the parent.
    void Stretch();
    // Sets the size along one axis (0 x, 1 y) so the element has that size whatever its anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The rectangle in local coordinates: the pivot is the origin.
    Rect rect() const;
    // The parent's rectangle size (zero without a rect parent).
    Vector2 parentSize() const;
    // Lower-left, upper-left, upper-right, lower-right in world coordinates.
    std::array<Vector3, 4> GetWorldCorners() const;
    // The axis-aligned world rectangle; for an overlay canvas this is screen pixels.
    Rect worldRect() const;
    // The axis-aligned bounds of a local rectangle under a local-to-world matrix.
    static Rect WorldBounds(const Rect& local, const Matrix4x4& toWorld);
    // True when the world point lies in the rectangle.
    bool ContainsWorldPoint(Vector2 point) const;

    // Recomputes the local position from the anchors and the parent's rectangle.
    void Apply();

    void Fields(FieldVisitor& visitor) override;

private:
    // The parent as a rect transform (null when it is none), cached because layout asks for it
    // constantly; the cache holds while the same live parent is in place.
    const RectTransform* rectParent() const;

    mutable ObjectRef<Transform> seenParent_;
    mutable const RectTransform* rectParent_ = nullptr;
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 pivot_{0.5f, 0.5f};
};
