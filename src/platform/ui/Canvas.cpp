/*
 * Keeps the list of enabled canvases, fits the root ones to the screen and flattens a canvas's
 * hierarchy into a list of elements in draw order. A layout pass places the canvas first, because
 * the elements are laid out inside a rectangle that depends on the screen and the scale.
 * Collecting is a single walk that hands the inherited alpha, blocking and clip down by value, so
 * what one child changes never reaches its siblings.
 */
#include "platform/ui/Canvas.h"

#include "platform/render/Screen.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

std::vector<Canvas*> Canvas::rootCanvases() {
    // Drops references whose canvas is gone, so the loop below can dereference the rest without a
    // check.
    std::erase_if(enabled_, [](const ObjectRef<Canvas>& c) { return c.get() == nullptr; });
    std::vector<Canvas*> out;
    for (const ObjectRef<Canvas>& c : enabled_) {
        if (c->isRootCanvas()) {
            out.push_back(c.get());
        }
    }
    // The sort has to be stable, or canvases with equal sortingOrder could swap places.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return out;
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* canvas : rootCanvases()) {
        canvas->UpdateLayout();
    }
}

// The search starts at the parent, so this canvas is not taken for its own ancestor.
bool Canvas::isRootCanvas() const {
    GameObject* parent = gameObject().parentObject();
    return parent == nullptr || parent->GetComponentInParent<Canvas>() == nullptr;
}

float Canvas::scaleFactor() const {
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    const Vector2 screen(float(Screen::width()), float(Screen::height()));
    const float scale = scaler ? scaler->ScaleFor(screen) : 1.0f;
    // PlaceOnScreen divides by this value, so a zero or negative scale falls back to 1.
    return scale > 0.0f ? scale : 1.0f;
}

RectTransform* Canvas::rectTransform() const {
    return GetComponent<RectTransform>(); // only the Transform can be one
}

void Canvas::UpdateLayout() {
    PlaceOnScreen();
    if (RectTransform* rt = rectTransform()) {
        LayoutRebuilder::Rebuild(*rt);
    }
}

// On a 1600x1200 screen with scale 2 the rectangle is 800x600 units. Scaled by 2 about its centre
// pivot at (800, 600), it spans the screen from (0, 0) to (1600, 1200), so world coordinates under
// a root canvas are screen pixels.
void Canvas::PlaceOnScreen() {
    RectTransform* rt = rectTransform();
    if (rt != nullptr && isRootCanvas()) {
        const float scale = scaleFactor();
        const Vector2 screen(float(Screen::width()), float(Screen::height()));
        rt->SetAnchorMin(Vector2::zero());
        rt->SetAnchorMax(Vector2::zero());
        rt->SetPivot(Vector2(0.5f, 0.5f));
        rt->SetSizeDelta(screen / scale);
        rt->SetLocalRotation(Quaternion::identity());
        rt->SetLocalScale(Vector3(scale, scale, scale));
        rt->SetLocalPosition(Vector3(screen.x * 0.5f, screen.y * 0.5f, 0.0f));
    }
}

namespace {

struct Inherited {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool hasClip = false;
    Rect clip;
};

// Rectangles that do not meet give an empty one, not a negative size: x ranges 0 to 10 and 20 to
// 30 give x0 = 20 and x1 = max(20, 10) = 20.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin());
    const float y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::max(x0, std::min(a.xMax(), b.xMax()));
    const float y1 = std::max(y0, std::min(a.yMax(), b.yMax()));
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

// This walk is the hot path of drawing and pointer casts: components are found through the
// objects' type lookups, and matrices are built on the way down, once per object, instead of
// once per question.
void Walk(GameObject& go, Inherited state, const Matrix4x4& toWorld,
          std::vector<CanvasElement>& out) {
    // Elements of objects visited earlier are already in the list. This index marks where the
    // object's own begin, so that the loop after the masks fills in only those.
    const std::size_t firstGraphic = out.size();
    for (std::size_t i = 0; Graphic* g = go.NthComponent<Graphic>(i); ++i) {
        if (g->isActiveAndEnabled()) {
            out.push_back({g, 1.0f, true, false, Rect(), toWorld});
        }
    }
    // Groups and masks change what the object's graphics inherit: alpha and blocking from the
    // groups in order, the clip from the masks.
    for (std::size_t i = 0; const CanvasGroup* group = go.NthComponent<CanvasGroup>(i); ++i) {
        if (group->enabled()) {
            // Ignoring the parents' groups resets what groups give, not the clipping.
            Inherited parent = state;
            if (group->ignoreParentGroups) {
                parent.alpha = 1.0f;
                parent.blocksRaycasts = true;
            }
            // With an inherited alpha of 0.5, a group of 0.5 gives 0.25, or 0.5 when it ignores
            // its parents. A second group on the same object builds on the first one's result.
            state.alpha = parent.alpha * group->alpha;
            state.blocksRaycasts = parent.blocksRaycasts && group->blocksRaycasts;
        }
    }
    for (std::size_t i = 0; const RectMask2D* mask = go.NthComponent<RectMask2D>(i); ++i) {
        const RectTransform* rt = go.GetComponent<RectTransform>();
        if (mask->enabled() && rt != nullptr) {
            // The clip is the axis-aligned world bounds of the mask, and it also applies to
            // graphics on the mask's own object. Nested masks can only shrink it.
            const Rect r = RectTransform::WorldBounds(rt->rect(), toWorld);
            state.clip = state.hasClip ? Intersect(state.clip, r) : r;
            state.hasClip = true;
        }
    }
    for (std::size_t i = firstGraphic; i < out.size(); ++i) {
        out[i].alpha = state.alpha;
        out[i].blocksRaycasts = state.blocksRaycasts;
        out[i].hasClip = state.hasClip;
        out[i].clip = state.clip;
    }
    const Transform& t = go.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        const Transform& child = *t.GetChild(i);
        // An inactive child is skipped with its whole subtree. Children come after the object's
        // own graphics and so draw above them.
        if (child.gameObject().activeSelf()) {
            const Matrix4x4 local =
                Matrix4x4::TRS(child.localPosition(), child.localRotation(), child.localScale());
            Walk(child.gameObject(), state, toWorld * local, out);
        }
    }
}

} // namespace

void Canvas::CollectElements(std::vector<CanvasElement>& out) const {
    // Walk tests activeSelf of the children only, so the state of the canvas and its parents is
    // settled here.
    if (gameObject().activeInHierarchy()) {
        Walk(gameObject(), Inherited{}, transform().localToWorldMatrix(), out);
    }
}

void Canvas::Fields(FieldVisitor& visitor) {
    visitor.Field("sortingOrder", sortingOrder);
}

void Canvas::OnEnable() {
    enabled_.push_back(this);
    PlaceOnScreen();
}

void Canvas::OnDisable() {
    std::erase_if(enabled_, [this](const ObjectRef<Canvas>& c) { return c.get() == this; });
}
