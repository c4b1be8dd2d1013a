/*
 * Arranges child rectangles in rows, columns or grids, and fits an object to its own content. Each
 * axis has a calculating step, which stores the group's needs in totals_, and a placing step,
 * which sets child sizes and positions. The calculation for axis 0 also collects the children that
 * later steps use, so it has to come first. Rows and columns place children from those totals,
 * while the grid works out its cells again from the current rectangle. Positions run from the left
 * and top edges until SetChildAlongAxis converts them to anchored ones.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/scene/FieldVisitor.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

float Along(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Works on a copy, so the caller's vector stays as it was and the other axis is carried over.
Vector2 With(Vector2 v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
    return v;
}

// Division rounded up, for counting lines: 7 children in lines of 3 need 3 lines.
int CeilDiv(int a, int b) {
    return b <= 0 ? 0 : (a + b - 1) / b;
}

} // namespace

void RectOffset::Fields(FieldVisitor& visitor) {
    visitor.Field("left", left);
    visitor.Field("right", right);
    visitor.Field("top", top);
    visitor.Field("bottom", bottom);
}

void LayoutGroup::Fields(FieldVisitor& visitor) {
    visitor.Field("padding", padding);
    visitor.Field("childAlignment", childAlignment);
}

// The cast is unchecked, so a layout group has to sit on an object whose Transform is a
// RectTransform.
RectTransform& LayoutGroup::rect() const {
    return static_cast<RectTransform&>(transform());
}

// Rebuilds the list from the direct children in sibling order, which becomes the layout order. A
// child counts by its own active switch, whatever the state of its parents.
void LayoutGroup::GatherChildren() {
    children_.clear();
    const Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        auto* child = t.GetChild(i)->gameObject().GetComponent<RectTransform>();
        if (child != nullptr && child->gameObject().activeSelf() &&
            !LayoutUtility::IgnoresLayout(*child)) {
            children_.push_back(child);
        }
    }
}

// The list outlives the step that gathered it, so children whose reference has since become null
// are left out here.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    out.reserve(children_.size());
    for (const ObjectRef<RectTransform>& c : children_) {
        if (RectTransform* child = c.get()) {
            out.push_back(child);
        }
    }
    return out;
}

// Reads the alignment's number as a cell of a 3 x 3 table, row by row: 5 is column 2 and row 1,
// giving 1 across and 0.5 down. The enumerators' order must keep to that.
float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment);
    return axis == 0 ? float(a % 3) * 0.5f : float(a / 3) * 0.5f;
}

// Where the content starts, measured from the left or top edge. In a size of 200 with padding 10
// on both sides, content of 100 leaves 80 spare; centred, it starts at 10 + 40 = 50. Content that
// is too large makes the spare space negative, so centred content sticks out on both sides.
float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required =
        requiredSpaceWithoutPadding + float(axis == 0 ? padding.horizontal() : padding.vertical());
    const float available = Along(rect().rect().size(), axis);
    const float surplus = available - required;
    return float(axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    // The size goes first because the overload below reads it back from sizeDelta to place the
    // pivot.
    child.SetSizeDelta(With(child.sizeDelta(), axis, size));
    SetChildAlongAxis(child, axis, pos);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    // Left edge for x, top edge for y (y runs downwards from the top in layout terms).
    const float edge = axis == 0 ? 0.0f : 1.0f;
    // With both anchors on one edge, sizeDelta is the child's actual size on this axis and no
    // longer an offset from the parent's.
    child.SetAnchorMin(With(child.anchorMin(), axis, edge));
    child.SetAnchorMax(With(child.anchorMax(), axis, edge));
    const float size = Along(child.sizeDelta(), axis);
    const float pivot = Along(child.pivot(), axis);
    // The anchored position locates the pivot, not the edge. At pos 10, size 40 and pivot 0.5 this
    // gives 30 for x, and -30 for y because anchored y grows upwards.
    const float anchored = axis == 0 ? pos + size * pivot : -pos - size * (1.0f - pivot);
    child.SetAnchoredPosition(With(child.anchoredPosition(), axis, anchored));
}

// ---- rows and columns ----

void HorizontalOrVerticalLayoutGroup::Fields(FieldVisitor& visitor) {
    LayoutGroup::Fields(visitor);
    visitor.Field("spacing", spacing);
    visitor.Field("childForceExpandWidth", childForceExpandWidth);
    visitor.Field("childForceExpandHeight", childForceExpandHeight);
    visitor.Field("childControlWidth", childControlWidth);
    visitor.Field("childControlHeight", childControlHeight);
}

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child,
                                                        int axis) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    LayoutSizes s;
    if (control) {
        s = LayoutUtility::GetSizes(child, axis);
    } else {
        // A child whose size the group does not control needs exactly the size it has, so
        // squeezing the group never narrows its cell.
        s.min = s.preferred = Along(child.sizeDelta(), axis);
    }
    if (expand) {
        // Forced expansion gives each child a weight of at least 1, so children without a flexible
        // size also share the spare space.
        s.flexible = std::max(s.flexible, 1.0f);
    }
    return s;
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    if (axis == 0) {
        GatherChildren();
    }
    const float pad = float(axis == 0 ? padding.horizontal() : padding.vertical());
    // True on the axis across the stacking direction: a column (isVertical) on axis 0, or a row on
    // axis 1.
    const bool alongOther = isVertical != (axis == 1);
    // Starting from the padding means a group without children still asks for its padding.
    LayoutSizes total{pad, pad, 0.0f};
    const auto children = LayoutChildren();
    for (const RectTransform* child : children) {
        const LayoutSizes s = ChildSizes(*child, axis);
        // Across the stack the largest child decides; along it the sizes and the spacing add up.
        if (alongOther) {
            total.min = std::max(s.min + pad, total.min);
            total.preferred = std::max(s.preferred + pad, total.preferred);
            total.flexible = std::max(s.flexible, total.flexible);
        } else {
            total.min += s.min + spacing;
            total.preferred += s.preferred + spacing;
            total.flexible += s.flexible;
        }
    }
    // The loop added a spacing after each child, one too many. Three children of 50 with spacing
    // 10 and padding 20 come to 200, corrected to 190.
    if (!alongOther && !children.empty()) {
        total.min -= spacing;
        total.preferred -= spacing;
    }
    total.preferred = std::max(total.min, total.preferred);
    // SetChildrenAlongAxis reads this, so both steps must see the same children and settings.
    totals_[axis] = total;
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = Along(rect().rect().size(), axis);
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const float alignment = AlignmentOnAxis(axis);
    const bool alongOther = isVertical != (axis == 1);
    const auto children = LayoutChildren();
    if (alongOther) {
        const float inner = size - float(axis == 0 ? padding.horizontal() : padding.vertical());
        for (RectTransform* child : children) {
            const LayoutSizes s = ChildSizes(*child, axis);
            // With 180 inside the padding, a child with minimum 20 and preferred 60 gets 60, or
            // the full 180 when it is flexible.
            const float required = std::clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
            const float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                // The child keeps its own size and is aligned within its cell: 60 wide in a
                // centred cell of 180, it moves in by 60.
                const float inCell = (required - Along(child->sizeDelta(), axis)) * alignment;
                SetChildAlongAxis(*child, axis, start + inCell);
            }
        }
        return;
    }
    const LayoutSizes& total = totals_[axis];
    const float pad = float(axis == 0 ? padding.horizontal() : padding.vertical());
    float pos = float(axis == 0 ? padding.left : padding.top);
    float flexMultiplier = 0.0f;
    const float surplus = size - total.preferred;
    if (surplus > 0.0f) {
        if (total.flexible == 0.0f) {
            // Nobody takes the spare space, so the whole block is aligned. The padding comes off
            // first because StartOffset adds it again.
            pos = StartOffset(axis, total.preferred - pad);
        } else {
            // Spare space per unit of flexible weight: 90 over weights 1 and 2 gives 30, so the
            // children grow by 30 and 60.
            flexMultiplier = surplus / total.flexible;
        }
    }
    float minToPreferred = 0.0f;
    // How far all children get from minimum towards preferred: totals of 100 and 200 in a size of
    // 150 give 0.5. Equal totals would divide by zero. Below the total minimum the value stays 0,
    // and the children overflow rather than shrink further.
    if (total.min != total.preferred) {
        minToPreferred = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
    }
    for (RectTransform* child : children) {
        const LayoutSizes s = ChildSizes(*child, axis);
        const float childSize =
            s.min + (s.preferred - s.min) * minToPreferred + s.flexible * flexMultiplier;
        if (control) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            const float inCell = (childSize - Along(child->sizeDelta(), axis)) * alignment;
            SetChildAlongAxis(*child, axis, pos + inCell);
        }
        // Moves on by the cell and not by the child's own size, so an uncontrolled child does not
        // shift those after it.
        pos += childSize + spacing;
    }
}

// ---- grid ----

void GridLayoutGroup::Fields(FieldVisitor& visitor) {
    LayoutGroup::Fields(visitor);
    visitor.Field("cellSize", cellSize);
    visitor.Field("spacing", spacing);
    visitor.Field("startCorner", startCorner);
    visitor.Field("startAxis", startAxis);
    visitor.Field("constraint", constraint);
    visitor.Field("constraintCount", constraintCount);
}

int GridLayoutGroup::CellsThatFit(int axis) const {
    const float step = Along(cellSize, axis) + Along(spacing, axis);
    if (step <= 0.0f) {
        return INT_MAX;
    }
    const float pad = float(axis == 0 ? padding.horizontal() : padding.vertical());
    const float size = Along(rect().rect().size(), axis);
    // The last cell needs no spacing after it, so one spacing is added before dividing: cells of
    // 90 with spacing 10 in 310 less 20 padding give 300 / 100 = 3. The small addend keeps
    // rounding from losing a cell that just fits, and one cell is the least.
    return std::max(1, int(std::floor((size - pad + Along(spacing, axis) + 0.001f) / step)));
}

void GridLayoutGroup::CalculateLayoutInput(int axis) {
    if (axis == 0) {
        GatherChildren();
    }
    const int count = int(LayoutChildren().size());
    const int fixed = std::max(1, constraintCount);
    int minCells = 1;
    int preferredCells = 1;
    if (axis == 0) {
        if (constraint == Constraint::FixedColumnCount) {
            minCells = preferredCells = fixed;
        } else if (constraint == Constraint::FixedRowCount) {
            minCells = preferredCells = CeilDiv(count, fixed);
        } else {
            // Prefers a roughly square grid, so 10 children ask for 4 columns, while the minimum
            // stays at one.
            preferredCells = std::max(1, int(std::ceil(std::sqrt(float(count)))));
        }
    } else {
        if (constraint == Constraint::FixedColumnCount) {
            minCells = CeilDiv(count, fixed);
        } else if (constraint == Constraint::FixedRowCount) {
            minCells = fixed;
        } else {
            // The rows needed depend on the group's current width, so that has to be settled
            // before the vertical calculation.
            minCells = CeilDiv(count, CellsThatFit(0));
        }
        preferredCells = minCells;
    }
    const float pad = float(axis == 0 ? padding.horizontal() : padding.vertical());
    const float step = Along(cellSize, axis) + Along(spacing, axis);
    const auto extent = [&](int cells) { return pad + step * float(cells) - Along(spacing, axis); };
    // The flexible size is 0 because cells have a fixed size and the grid gains nothing from extra
    // space.
    totals_[axis] = {extent(minCells), std::max(extent(minCells), extent(preferredCells)), 0.0f};
}

void GridLayoutGroup::SetLayout(int axis) {
    const auto children = LayoutChildren();
    // The horizontal step only sets widths. Positions wait for the vertical step, since the
    // arrangement depends on both dimensions of the group, and that step then places both axes.
    if (axis == 0) {
        for (RectTransform* child : children) {
            child->SetSizeDelta(Vector2(cellSize.x, child->sizeDelta().y));
        }
        return;
    }
    const int count = int(children.size());
    // Besides having nothing to place, an empty grid would give the clamp below an upper bound
    // under its lower one.
    if (count == 0) {
        return;
    }
    int cellsX = CellsThatFit(0);
    int cellsY = CellsThatFit(1);
    const int fixed = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = fixed;
        cellsY = CeilDiv(count, fixed);
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = fixed;
        cellsX = CeilDiv(count, fixed);
    }
    const bool rows = startAxis == Axis::Horizontal;
    const int perMain = std::max(1, rows ? cellsX : cellsY);
    // Counts only the cells in use, so that alignment works on the visible block: 2 children in
    // lines of 4 make a block 2 cells long.
    const int mainCount = std::clamp(perMain, 1, count);
    const int crossCount = std::max(1, std::min(rows ? cellsY : cellsX, CeilDiv(count, perMain)));
    const int actualX = rows ? mainCount : crossCount;
    const int actualY = rows ? crossCount : mainCount;
    const Vector2 required(float(actualX) * cellSize.x + float(actualX - 1) * spacing.x,
                           float(actualY) * cellSize.y + float(actualY - 1) * spacing.y);
    const Vector2 start(StartOffset(0, required.x), StartOffset(1, required.y));
    const int corner = static_cast<int>(startCorner);
    for (int i = 0; i < count; ++i) {
        // With 3 cells per line, child 5 lands at x 2, y 1 when filling rows, and at x 1, y 2 when
        // filling columns.
        int x = rows ? i % perMain : i / perMain;
        int y = rows ? i / perMain : i % perMain;
        // Odd corner numbers mirror the columns, and numbers from 2 up mirror the rows. In a block
        // 3 wide, the first child then goes to x 2. This ties the code to the order of the corner
        // enumerators.
        if (corner % 2 == 1) {
            x = actualX - 1 - x;
        }
        if (corner / 2 == 1) {
            y = actualY - 1 - y;
        }
        SetChildAlongAxis(*children[std::size_t(i)], 0,
                          start.x + (cellSize.x + spacing.x) * float(x), cellSize.x);
        SetChildAlongAxis(*children[std::size_t(i)], 1,
                          start.y + (cellSize.y + spacing.y) * float(y), cellSize.y);
    }
}

// ---- fitter ----

void ContentSizeFitter::SetLayout(int axis) {
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    // A checked cast, so on an object with a plain Transform the fitter does nothing.
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    if (mode == FitMode::Unconstrained || rt == nullptr) {
        return;
    }
    // Asks the components on the fitter's own object. When none of them gives a size the result is
    // 0, and the rectangle collapses on this axis.
    const LayoutSizes s = LayoutUtility::GetSizes(*rt, axis);
    rt->SetSizeWithCurrentAnchors(axis, mode == FitMode::MinSize ? s.min : s.preferred);
}

void ContentSizeFitter::Fields(FieldVisitor& visitor) {
    visitor.Field("horizontalFit", horizontalFit);
    visitor.Field("verticalFit", verticalFit);
}
