/*
 * Collects the visible graphics of the canvases into batches that share a texture, render target
 * and clip, keeping what overlaps in its drawing order. Build walks the canvases in the order
 * given, AddElement drops what cannot be seen and asks the graphic for its quads, and AddPart
 * writes them as world-space triangles into the batch that BatchFor picks. Only the first count_
 * entries of batches_ belong to the current build.
 */
#include "platform/ui/UiBatcher.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace {

Rect Union(const Rect& a, const Rect& b) {
    return Rect::MinMaxRect(std::min(a.xMin(), b.xMin()), std::min(a.yMin(), b.yMin()),
                            std::max(a.xMax(), b.xMax()), std::max(a.yMax(), b.yMax()));
}

bool SameClip(const std::optional<Rect>& a, const std::optional<Rect>& b) {
    return a.has_value() == b.has_value() && (!a || *a == *b);
}

} // namespace

void UiBatcher::Build() {
    Build(Canvas::rootCanvases());
}

void UiBatcher::Build(const std::vector<Canvas*>& canvases) {
    // Resets the count but not the vector, so later builds can reuse the batches and the memory of
    // their buffers.
    count_ = 0;
    for (Canvas* canvas : canvases) {
        // Marks where this canvas begins, so that its elements never join a batch of an earlier
        // canvas.
        canvasFirstBatch_ = count_;
        elements_.clear();
        canvas->CollectElements(elements_);
        for (const CanvasElement& e : elements_) {
            AddElement(e);
        }
    }
}

void UiBatcher::AddElement(const CanvasElement& element) {
    Graphic& graphic = *element.graphic;
    const RectTransform* rt = graphic.rectTransform();
    if (rt == nullptr || element.alpha <= 0.0f) {
        return;
    }
    const float alpha = element.alpha;
    const Matrix4x4& toWorld = element.toWorld;
    const Rect bounds = RectTransform::WorldBounds(rt->rect(), toWorld);
    const std::optional<Rect> clip =
        element.hasClip ? std::optional<Rect>(element.clip) : std::nullopt;
    // Tested before Populate, so text outside its clip costs no layout.
    if (bounds.width <= 0.0f || bounds.height <= 0.0f || (clip && !clip->Overlaps(bounds))) {
        return;
    }
    scratch_.Clear();
    graphic.Populate(scratch_);
    for (const UiGeometry::Part& part : scratch_.parts) {
        if (!part.quads.empty()) {
            AddPart(part, clip, bounds, toWorld, alpha);
        }
    }
}

void UiBatcher::AddPart(const UiGeometry::Part& part, const std::optional<Rect>& clip,
                        const Rect& bounds, const Matrix4x4& toWorld, float alpha) {
    // Each part is placed by the bounds of the whole element. Parts with different textures thus
    // overlap each other and keep their order.
    UiBatch& b = BatchFor(part.texture, part.target, clip, bounds);
    for (const UiQuad& q : part.quads) {
        const int first = static_cast<int>(b.vertices.size());
        const Rect& p = q.position;
        b.vertices.push_back(toWorld.MultiplyPoint3x4(Vector3(p.xMin(), p.yMin(), 0)));
        b.vertices.push_back(toWorld.MultiplyPoint3x4(Vector3(p.xMin(), p.yMax(), 0)));
        b.vertices.push_back(toWorld.MultiplyPoint3x4(Vector3(p.xMax(), p.yMax(), 0)));
        b.vertices.push_back(toWorld.MultiplyPoint3x4(Vector3(p.xMax(), p.yMin(), 0)));
        b.uv.push_back(Vector2(q.uv.xMin(), q.uv.yMin()));
        b.uv.push_back(Vector2(q.uv.xMin(), q.uv.yMax()));
        b.uv.push_back(Vector2(q.uv.xMax(), q.uv.yMax()));
        b.uv.push_back(Vector2(q.uv.xMax(), q.uv.yMin()));
        Color c = q.color;
        c.a *= alpha;
        b.colors.insert(b.colors.end(), 4, c);
        // Two triangles over the corners pushed above. The second quad in a batch starts at vertex
        // 4 and adds 4, 5, 6 and 4, 6, 7.
        for (int i : {0, 1, 2, 0, 2, 3}) {
            b.indices.push_back(first + i);
        }
    }
}

UiBatch& UiBatcher::BatchFor(const std::shared_ptr<Texture2D>& texture,
                             const std::shared_ptr<RenderTexture>& target,
                             const std::optional<Rect>& clip, const Rect& bounds) {
    // Look back for a batch with the same state; stop at one that overlaps, since drawing into
    // an earlier batch would put this element under it.
    const std::size_t stop =
        std::max(canvasFirstBatch_, count_ > kLookBack ? count_ - kLookBack : 0);
    // Runs from the newest batch backwards. The index is unsigned, hence the i - 1 and the guarded
    // subtraction for stop.
    for (std::size_t i = count_; i > stop; --i) {
        UiBatch& b = batches_[i - 1];
        // Tested before the overlap, since joining a batch that overlaps is fine: the new quads
        // come after its own. With batches A and B, an element matching A joins it only if it does
        // not overlap B; otherwise it gets a new batch on top.
        if (b.texture == texture && b.target == target && SameClip(b.clip, clip)) {
            b.bounds = Union(b.bounds, bounds);
            return b;
        }
        if (b.bounds.Overlaps(bounds)) {
            break;
        }
    }
    if (count_ == batches_.size()) {
        batches_.emplace_back();
    }
    UiBatch& b = batches_[count_++];
    b.texture = texture;
    b.target = target;
    b.clip = clip;
    b.bounds = bounds;
    // A reused entry still holds the geometry of an earlier build.
    b.vertices.clear();
    b.uv.clear();
    b.colors.clear();
    b.indices.clear();
    return b;
}
