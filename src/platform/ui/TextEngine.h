#pragma once

#include "platform/render/Texture2D.h"

#include <memory>
#include <vector>

class FontLibrary;
class GlyphAtlas;
class TextLayout;

// The fonts, the glyph atlas and the layout that every label shares. The app makes one (tests
// and tools too) before labels draw; while it lives it is the current one. Without one, labels
// draw nothing and ask for no space.
class TextEngine {
public:
    // Throws std::runtime_error when the font system cannot start.
    explicit TextEngine(int atlasPageSize = 1024);
    ~TextEngine();
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    static TextEngine* Current();

    FontLibrary& fonts() { return *fonts_; }
    GlyphAtlas& atlas() { return *atlas_; }
    TextLayout& layout() { return *layout_; }
    // The atlas page as a texture a material can hold; valid while this engine lives.
    std::shared_ptr<Texture2D> Page(int index);

private:
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<GlyphAtlas> atlas_;
    std::unique_ptr<TextLayout> layout_;
    // Owns nothing but ties the handed-out page pointers' lifetime to this engine, so the GPU
    // caches see them go with it.
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
    std::vector<std::shared_ptr<Texture2D>> pages_;
};
