/*
 * Owns the shared text services and publishes itself as the current engine on construction. The
 * layout is built last because it takes references to the fonts and the atlas.
 */
#include "platform/ui/TextEngine.h"

#include "platform/text/FontLibrary.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/TextLayout.h"

namespace {
TextEngine* g_current = nullptr;
} // namespace

TextEngine::TextEngine(int atlasPageSize)
    : fonts_(std::make_unique<FontLibrary>()), atlas_(std::make_unique<GlyphAtlas>(atlasPageSize)),
      layout_(std::make_unique<TextLayout>(*fonts_, *atlas_)) {
    g_current = this;
}

TextEngine::~TextEngine() {
    // A newer engine may have taken over as current, and destroying the older one must not clear
    // it.
    if (g_current == this) {
        g_current = nullptr;
    }
}

TextEngine* TextEngine::Current() {
    return g_current;
}

std::shared_ptr<Texture2D> TextEngine::Page(int index) {
    if (index < 0 || index >= atlas_->pageCount()) {
        return nullptr;
    }
    while (static_cast<int>(pages_.size()) < atlas_->pageCount()) {
        Texture2D& page = atlas_->page(static_cast<int>(pages_.size()));
        // Shares ownership of lifetime_ but points at the atlas page, so a pointer kept by a
        // caller does not keep the page itself alive.
        pages_.push_back(std::shared_ptr<Texture2D>(lifetime_, &page));
    }
    return pages_[std::size_t(index)];
}
