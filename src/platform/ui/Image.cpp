/*
 * Turns a sprite and a rectangle into textured quads, and reports sizes to the layout. Populate
 * picks the texture's quad list and hands it to one of three builders, chosen by type. The
 * builders share SpriteUv for texture coordinates and drawColor for the colour. They rely on
 * Populate having returned early when there is no RectTransform, because they read its pivot
 * unchecked. Border sizes are in sprite pixels, so PixelScale converts them both for drawing and
 * for the layout sizes.
 */
#include "platform/ui/Image.h"

#include "platform/scene/FieldVisitor.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace {

// The largest rectangle of that aspect (width / height) inside r, placed by the pivot.
Rect FitInside(const Rect& r, float aspect, Vector2 pivot) {
    // A degenerate rectangle or aspect comes back unchanged, which also keeps the divisions below
    // away from zero.
    if (aspect <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) {
        return r;
    }
    Rect out = r;
    // Too wide, so the height is kept and the pivot shares out the spare width: 200 x 100 at
    // aspect 1 with pivot 0.5 becomes 100 x 100, moved right by 50.
    if (r.width / r.height > aspect) {
        out.width = r.height * aspect;
        out.x = r.x + (r.width - out.width) * pivot.x;
    } else {
        out.height = r.width / aspect;
        out.y = r.y + (r.height - out.height) * pivot.y;
    }
    return out;
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

} // namespace

Rect Image::SpriteUv() const {
    if (!sprite || !sprite->texture || sprite->texture->width() == 0 ||
        sprite->texture->height() == 0) {
        return Rect(0, 0, 1, 1);
    }
    const float w = float(sprite->texture->width());
    const float h = float(sprite->texture->height());
    const Rect& r = sprite->rect;
    return Rect(r.x / w, r.y / h, r.width / w, r.height / h);
}

// A sprite of 50 pixels per unit gives 2. With no sprite, or a density of zero or less, the scale
// is 1.
float Image::PixelScale() const {
    return sprite && sprite->pixelsPerUnit > 0.0f ? 100.0f / sprite->pixelsPerUnit : 1.0f;
}

void Image::Populate(UiGeometry& geometry) {
    const RectTransform* rt = rectTransform();
    if (rt == nullptr) {
        return;
    }
    const std::shared_ptr<Texture2D> texture = sprite ? sprite->texture : nullptr;
    std::vector<UiQuad>& quads = geometry.PartFor(texture);
    const Rect r = rt->rect();
    switch (type) {
    case Type::Sliced:
        // AddSliced reads the sprite unchecked and divides by its width and height, so these tests
        // are its preconditions; a sliced image that fails them is drawn as a simple one.
        if (sprite && border != Vector4() && sprite->rect.width > 0.0f &&
            sprite->rect.height > 0.0f) {
            AddSliced(quads, r);
            return;
        }
        AddSimple(quads, r);
        return;
    case Type::Filled:
        AddFilled(quads, r);
        return;
    case Type::Simple:
        AddSimple(quads, r);
        return;
    }
}

void Image::AddSimple(std::vector<UiQuad>& quads, Rect r) const {
    if (preserveAspect && sprite && sprite->rect.height > 0.0f) {
        r = FitInside(r, sprite->rect.width / sprite->rect.height, rectTransform()->pivot());
    }
    quads.push_back({r, SpriteUv(), drawColor()});
}

// Nine quads: corners keep the border's size, edges stretch one way, the centre both. When the
// rectangle is smaller than the borders, they shrink in proportion.
void Image::AddSliced(std::vector<UiQuad>& quads, Rect r) const {
    const float s = PixelScale();
    float left = border.x * s, bottom = border.y * s, right = border.z * s, top = border.w * s;
    // Each axis shrinks on its own: borders of 30 and 10 in a width of 20 give 0.5, so they become
    // 15 and 5 and leave no middle column.
    const float fitX = left + right > r.width && left + right > 0 ? r.width / (left + right) : 1.0f;
    const float fitY =
        bottom + top > r.height && bottom + top > 0 ? r.height / (bottom + top) : 1.0f;
    left *= fitX;
    right *= fitX;
    bottom *= fitY;
    top *= fitY;
    const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    const Rect uv = SpriteUv();
    // Texture coordinates per sprite pixel. The cuts below use the border before scaling and
    // shrinking, so a shrunken corner still shows its whole piece of the sprite.
    const float su = uv.width / sprite->rect.width;
    const float sv = uv.height / sprite->rect.height;
    const float us[4] = {uv.xMin(), uv.xMin() + border.x * su, uv.xMax() - border.z * su,
                         uv.xMax()};
    const float vs[4] = {uv.yMin(), uv.yMin() + border.y * sv, uv.yMax() - border.w * sv,
                         uv.yMax()};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            // A side without a border, or a middle squeezed to nothing, yields an empty column or
            // row and no quad.
            if ((x == 1 && y == 1 && !fillCenter) || xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) {
                continue;
            }
            quads.push_back({Rect::MinMaxRect(xs[x], ys[y], xs[x + 1], ys[y + 1]),
                             Rect::MinMaxRect(us[x], vs[y], us[x + 1], vs[y + 1]), drawColor()});
        }
    }
}

void Image::AddFilled(std::vector<UiQuad>& quads, Rect r) const {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) {
        return;
    }
    // Fitting comes before the cut, so fillAmount is a fraction of the visible sprite and not of
    // the whole element.
    if (preserveAspect && sprite && sprite->rect.height > 0.0f) {
        r = FitInside(r, sprite->rect.width / sprite->rect.height, rectTransform()->pivot());
    }
    Rect uv = SpriteUv();
    const bool fromEnd = fillOrigin == FillOrigin::End;
    // The shown span as fractions of the rectangle: an amount of 0.25 runs from 0 to 0.25 from the
    // start, or from 0.75 to 1 from the end.
    float t0 = fromEnd ? 1.0f - amount : 0.0f;
    float t1 = fromEnd ? 1.0f : amount;
    if (fillMethod == FillMethod::Horizontal) {
        r = Rect::MinMaxRect(Lerp(r.xMin(), r.xMax(), t0), r.yMin(), Lerp(r.xMin(), r.xMax(), t1),
                             r.yMax());
        // The same fractions cut the texture coordinates, so the bar uncovers the sprite instead
        // of squeezing it.
        uv = Rect::MinMaxRect(Lerp(uv.xMin(), uv.xMax(), t0), uv.yMin(),
                              Lerp(uv.xMin(), uv.xMax(), t1), uv.yMax());
    } else {
        r = Rect::MinMaxRect(r.xMin(), Lerp(r.yMin(), r.yMax(), t0), r.xMax(),
                             Lerp(r.yMin(), r.yMax(), t1));
        uv = Rect::MinMaxRect(uv.xMin(), Lerp(uv.yMin(), uv.yMax(), t0), uv.xMax(),
                              Lerp(uv.yMin(), uv.yMax(), t1));
    }
    quads.push_back({r, uv, drawColor()});
}

// The size below which AddSliced would start shrinking the borders: left and right of 10 pixels at
// scale 2 need 40 units. Other types answer 0, which counts as an opinion, unlike a negative
// value.
float Image::GetMinSize(int axis) const {
    if (type != Type::Sliced || !sprite) {
        return 0.0f;
    }
    return (axis == 0 ? border.x + border.z : border.y + border.w) * PixelScale();
}

float Image::GetPreferredSize(int axis) const {
    if (!sprite) {
        return 0.0f;
    }
    return (axis == 0 ? sprite->rect.width : sprite->rect.height) * PixelScale();
}

void Image::Fields(FieldVisitor& visitor) {
    Graphic::Fields(visitor);
    visitor.Field("sprite", AssetRefField(sprite));
    visitor.Field("type", type);
    visitor.Field("preserveAspect", preserveAspect);
    visitor.Field("fillCenter", fillCenter);
    visitor.Field("fillMethod", fillMethod);
    visitor.Field("fillOrigin", fillOrigin);
    visitor.Field("fillAmount", fillAmount);
    visitor.Field("border", border);
}
