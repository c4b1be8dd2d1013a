#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"
#include "platform/text/TextSettings.h"
#include "platform/ui/LayoutElement.h"

#include <vector>

class FieldVisitor;
class RectTransform;

// Space kept free inside a layout group's edges, in canvas units.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    void Fields(FieldVisitor& visitor);
};

// A component that sizes rectangles during the layout pass: first CalculateLayoutInput for
// every element bottom-up (children before parents), then SetLayout top-down, one axis at a
// time (horizontal first, so wrapped text knows its width before its height is asked).
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void CalculateLayoutInput(int /*axis*/) {}
    virtual void SetLayout(int axis) = 0;
};

// Places its active children (those not ignoring layout) inside its own rectangle, less the
// padding, and reports the size it needs as a layout element itself.
class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    float GetMinSize(int axis) const override { return totals_[axis].min; }
    float GetPreferredSize(int axis) const override { return totals_[axis].preferred; }
    float GetFlexibleSize(int axis) const override { return totals_[axis].flexible; }

    void Fields(FieldVisitor& visitor) override;

protected:
    LayoutGroup() = default;

    // The children taking part, gathered when the horizontal input is calculated (the first
    // step of a layout pass) and reused by the later steps of that pass.
    std::vector<RectTransform*> LayoutChildren() const;
    void GatherChildren();
    RectTransform& rect() const;
    // 0 start (left or top), 0.5 middle, 1 end.
    float AlignmentOnAxis(int axis) const;
    // Where content of that size starts, from the left or top edge, with padding and alignment.
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Pins the child to the left (axis 0) or top (axis 1) edge at pos with that size.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);

    LayoutSizes totals_[2];

private:
    std::vector<ObjectRef<RectTransform>> children_;
};

// A row or column of children with spacing between them; the children's sizes come from their
// layout sizes when the group controls them, and spare room goes to flexible (or, with force
// expand, to all) children.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;

    void Fields(FieldVisitor& visitor) override;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    LayoutSizes ChildSizes(const RectTransform& child, int axis) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInput(int axis) override { CalcAlongAxis(axis, false); }
    void SetLayout(int axis) override { SetChildrenAlongAxis(axis, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInput(int axis) override { CalcAlongAxis(axis, true); }
    void SetLayout(int axis) override { SetChildrenAlongAxis(axis, true); }
};

// Children in equal cells, filled row by row (or column by column) from a start corner; the
// column or row count is free (as many as fit) or fixed.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;
    void Fields(FieldVisitor& visitor) override;

private:
    // Cells that fit along the axis (at least 1).
    int CellsThatFit(int axis) const;
};

// Sizes its own rectangle to its minimum or preferred layout size, per axis.
class ContentSizeFitter : public Behaviour, public ILayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayout(int axis) override;
    void Fields(FieldVisitor& visitor) override;
};
