/*
 * Lays out a label in screen pixels and converts the result back to canvas units for drawing and
 * measuring. ScreenScale supplies the factor, Settings applies it to the font sizes and the
 * rectangle, and the shared TextEngine builds the layout. Populate and GetPreferredSize then
 * divide by the same factor. Drawing and measuring keep separate caches, each reused while the
 * text, the scaled settings and the engine stay the same.
 */
#include "platform/ui/Text.h"

#include "platform/math/Mathf.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextEngine.h"

namespace {

// Decides whether a cached layout may be reused. A setting that affects layout but is not compared
// here would leave stale text on screen when it changes. Sizes are compared exactly, so any resize
// rebuilds.
bool SameSettings(const TextSettings& a, const TextSettings& b) {
    return a.fontFamily == b.fontFamily && a.fontStyle == b.fontStyle && a.fontSize == b.fontSize &&
           a.lineSpacing == b.lineSpacing && a.width == b.width && a.height == b.height &&
           a.alignment == b.alignment && a.horizontalOverflow == b.horizontalOverflow &&
           a.verticalOverflow == b.verticalOverflow && a.bestFit == b.bestFit &&
           a.minSize == b.minSize && a.maxSize == b.maxSize && a.direction == b.direction;
}

} // namespace

Text::Text() {
    color = Color(0.1960784f, 0.1960784f, 0.1960784f, 1.0f);
}

float Text::ScreenScale() const {
    const Canvas* c = canvas();
    while (c != nullptr && !c->isRootCanvas()) {
        // Starts from the parent object so that the search moves past the nested canvas just
        // examined. Without a root canvas the scale is 1.
        GameObject* parent = c->gameObject().parentObject();
        c = parent ? parent->GetComponentInParent<Canvas>() : nullptr;
    }
    return c ? c->scaleFactor() : 1.0f;
}

TextSettings Text::Settings(float scale) const {
    TextSettings s;
    s.fontFamily = font;
    s.fontStyle = fontStyle;
    // At scale 2, font size 14 becomes 28 and a 100 by 30 rectangle becomes 200 by 60. The
    // best-fit limits scale too, so they stay in proportion.
    s.fontSize = Mathf::RoundToInt(float(fontSize) * scale);
    s.lineSpacing = lineSpacing;
    const RectTransform* rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect();
    s.width = r.width * scale;
    s.height = r.height * scale;
    s.alignment = alignment;
    s.horizontalOverflow = horizontalOverflow;
    s.verticalOverflow = verticalOverflow;
    s.bestFit = resizeTextForBestFit;
    s.minSize = Mathf::RoundToInt(float(resizeTextMinSize) * scale);
    s.maxSize = Mathf::RoundToInt(float(resizeTextMaxSize) * scale);
    s.direction = direction;
    return s;
}

const TextLayoutResult* Text::Layout() {
    TextEngine* engine = TextEngine::Current();
    if (engine == nullptr) {
        return nullptr;
    }
    const TextSettings settings = Settings(ScreenScale());
    if (!cache_ || cache_->engine != engine || cache_->text != text ||
        !SameSettings(cache_->settings, settings)) {
        // The engine is part of the key because the glyphs hold page numbers that are looked up in
        // that engine's atlas.
        cache_ = Cache{text, settings, engine, engine->layout().Build(text, settings)};
    }
    return &cache_->result;
}

void Text::Populate(UiGeometry& geometry) {
    const RectTransform* rt = rectTransform();
    const TextLayoutResult* layout = Layout();
    if (rt == nullptr || layout == nullptr) {
        return;
    }
    TextEngine& engine = *TextEngine::Current();
    const float inv = 1.0f / ScreenScale();
    const Vector2 origin = rt->rect().min();
    const Color c = drawColor();
    int lastPage = -1;
    std::vector<UiQuad>* quads = nullptr;
    for (const GlyphQuad& g : layout->glyphs) {
        // The part is looked up only when the page changes: glyphs on pages 0, 0, 1 need two
        // lookups. Starting lastPage at -1 makes the first glyph fetch quads before it is used.
        if (g.page != lastPage) {
            quads = &geometry.PartFor(engine.Page(g.page));
            lastPage = g.page;
        }
        const Rect& s = g.screen;
        // Glyph positions count from the rectangle's minimum corner in pixels. At scale 2, a glyph
        // at x = 40 lands 20 units right of the origin.
        quads->push_back(
            {Rect(origin.x + s.x * inv, origin.y + s.y * inv, s.width * inv, s.height * inv), g.uv,
             c});
    }
}

float Text::GetPreferredSize(int axis) const {
    TextEngine* engine = TextEngine::Current();
    if (engine == nullptr) {
        return 0.0f;
    }
    const float scale = ScreenScale();
    TextSettings settings = Settings(scale);
    // Lets the text run past the rectangle's current height, so that the height asked for is not
    // cut to the one it already has. For the width, wrapping is turned off as well.
    settings.verticalOverflow = VerticalWrapMode::Overflow;
    if (axis == 0) {
        settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    }
    // One cache per axis, because the two layouts can differ in horizontal overflow and would
    // otherwise keep replacing each other.
    std::optional<Cache>& cache = preferredCache_[axis == 0 ? 0 : 1];
    if (!cache || cache->engine != engine || cache->text != text ||
        !SameSettings(cache->settings, settings)) {
        cache = Cache{text, settings, engine, engine->layout().Build(text, settings)};
    }
    const TextLayoutResult& r = cache->result;
    return (axis == 0 ? r.preferredWidth : r.preferredHeight) / scale;
}

void Text::Fields(FieldVisitor& visitor) {
    Graphic::Fields(visitor);
    visitor.Field("text", text);
    visitor.Field("font", font);
    visitor.Field("fontStyle", fontStyle);
    visitor.Field("fontSize", fontSize);
    visitor.Field("lineSpacing", lineSpacing);
    visitor.Field("alignment", alignment);
    visitor.Field("horizontalOverflow", horizontalOverflow);
    visitor.Field("verticalOverflow", verticalOverflow);
    visitor.Field("resizeTextForBestFit", resizeTextForBestFit);
    visitor.Field("resizeTextMinSize", resizeTextMinSize);
    visitor.Field("resizeTextMaxSize", resizeTextMaxSize);
    visitor.Field("direction", direction);
}
