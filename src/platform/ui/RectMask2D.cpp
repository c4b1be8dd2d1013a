/*
 * Finds the clip rectangle of an object by walking up its parents and intersecting the world
 * rectangles of the active masks met on the way.
 */
#include "platform/ui/RectMask2D.h"

#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace {

Rect IntersectRects(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin());
    const float y0 = std::max(a.yMin(), b.yMin());
    // Rectangles that don't meet collapse to zero size instead of a negative one: 0 to 10 and 20
    // to 30 give 20 to 20.
    const float x1 = std::max(x0, std::min(a.xMax(), b.xMax()));
    const float y1 = std::max(y0, std::min(a.yMax(), b.yMax()));
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

} // namespace

std::optional<Rect> RectMask2D::ClipRectFor(const GameObject& go) {
    std::optional<Rect> clip;
    // The walk begins at go itself, so a mask on that object clips it too.
    for (const GameObject* o = &go; o != nullptr; o = o->parentObject()) {
        const RectMask2D* mask = o->GetComponent<RectMask2D>();
        const auto* rt = dynamic_cast<const RectTransform*>(&o->transform());
        if (mask == nullptr || !mask->isActiveAndEnabled() || rt == nullptr) {
            continue;
        }
        const Rect r = rt->worldRect();
        clip = clip ? IntersectRects(*clip, r) : r;
    }
    return clip;
}
