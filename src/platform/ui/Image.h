#pragma once

#include "platform/math/Vector4.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"

#include <optional>

// A sprite (or, without one, plain colour) filling the element's rectangle.
//   Simple: the sprite stretched over the rectangle (or fitted inside it, keeping its aspect).
//   Sliced: the border (left, bottom, right, top, in sprite pixels) keeps its size and the
//           middle stretches, for buttons and panels of any size.
//   Filled: only fillAmount of the rectangle from the fill origin shows, for bars.
// Sprite pixels map to canvas units at 100 per unit, so a sprite of 100 pixels per unit shows
// one canvas unit per pixel.
class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    enum class FillOrigin { Start, End };

    std::optional<Sprite> sprite;
    Type type = Type::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Start;
    float fillAmount = 1.0f;
    Vector4 border; // left, bottom, right, top in sprite pixels

    void Populate(UiGeometry& geometry) override;

    float GetMinSize(int axis) const override;
    float GetPreferredSize(int axis) const override;

    void Fields(FieldVisitor& visitor) override;

private:
    // The sprite's texture coordinates, the whole texture without a sprite.
    Rect SpriteUv() const;
    // Canvas units per sprite pixel.
    float PixelScale() const;
    void AddSimple(std::vector<UiQuad>& quads, Rect r) const;
    void AddSliced(std::vector<UiQuad>& quads, Rect r) const;
    void AddFilled(std::vector<UiQuad>& quads, Rect r) const;
};
