#include "game/menus/CommandBarPlacement.h"

namespace {

float ShiftInside(float min, float max, float limit, float margin) {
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
