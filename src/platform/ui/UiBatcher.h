#pragma once

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/UiGeometry.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

class Canvas;
class RenderTexture;
class Graphic;
struct CanvasElement;

// Quads that draw with one call: one texture (or plain colour) and one clip rectangle. Vertices
// are in world (screen-pixel) coordinates.
struct UiBatch {
    std::shared_ptr<Texture2D> texture;
    // A camera's target shown instead of texture (premultiplied, as cameras draw).
    std::shared_ptr<RenderTexture> target;
    std::optional<Rect> clip;
    Rect bounds;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<int> indices;
    int quadCount() const { return static_cast<int>(vertices.size() / 4); }
};

// Turns the canvases' elements into as few batches as their draw order allows: an element joins
// the most recent batch with its texture and clip unless something drawn after that batch
// overlaps it (it would then draw under what should cover it). Elements wholly clipped away,
// wholly transparent or of zero size are left out. Batches are kept between frames so their
// storage is reused.
class UiBatcher {
public:
    // Batches for every root canvas by sortingOrder.
    void Build();
    void Build(const std::vector<Canvas*>& canvases);

    const UiBatch& batch(std::size_t i) const { return batches_[i]; }
    std::size_t batchCount() const { return count_; }

private:
    // How far back a new element looks for a batch to join.
    static constexpr std::size_t kLookBack = 8;

    void AddElement(const CanvasElement& element);
    void AddPart(const UiGeometry::Part& part, const std::optional<Rect>& clip, const Rect& bounds,
                 const Matrix4x4& toWorld, float alpha);
    UiBatch& BatchFor(const std::shared_ptr<Texture2D>& texture,
                      const std::shared_ptr<RenderTexture>& target, const std::optional<Rect>& clip,
                      const Rect& bounds);

    std::vector<UiBatch> batches_;
    std::size_t count_ = 0;
    std::size_t canvasFirstBatch_ = 0; // batches never merge across canvases
    UiGeometry scratch_;
    std::vector<CanvasElement> elements_;
};
