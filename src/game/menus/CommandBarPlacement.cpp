/*
 * Computes the shift that brings a bar back on screen, one axis at a time, and moves an element to
 * a screen point.
 */
#include "game/menus/CommandBarPlacement.h"

#include "platform/math/Vector3.h"
#include "platform/ui/RectTransform.h"

namespace {

float ShiftInside(float min, float max, float limit, float margin) {
    // The near edge wins for an oversized bar. With limit 1000 and margin 10, a bar from 950 to
    // 1050 moves by 1000 - 10 - 1050 = -60.
    if (min < margin || max - min > limit - 2.0f * margin) {
        return margin - min;
    }
    if (max > limit - margin) {
        return limit - margin - max;
    }
    return 0.0f;
}

} // namespace

Vector2 ShiftInsideScreen(const Rect& bar, Vector2 screen, float margin) {
    return {ShiftInside(bar.xMin(), bar.xMax(), screen.x, margin),
            ShiftInside(bar.yMin(), bar.yMax(), screen.y, margin)};
}

void PlaceRectAt(RectTransform& rect, Vector2 screenPoint) {
    rect.Apply();
    const Vector3 before = rect.localPosition();
    rect.SetPosition(Vector3(screenPoint.x, screenPoint.y, rect.position().z));
    const Vector3 after = rect.localPosition();
    // The world move is measured as a change of local position, which is then added to the
    // anchored position.
    rect.SetAnchoredPosition(rect.anchoredPosition() +
                             Vector2(after.x - before.x, after.y - before.y));
}
