/*
 * Loads one FreeType face and keeps a HarfBuzz font tied to it, so shaping and rendering see the
 * same size. Open is the only way in and yields a complete object or null. Metrics stay zero until
 * SetPixelSize has succeeded once.
 */
#include "platform/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>

namespace {

std::string OrEmpty(const char* s) {
    return s ? std::string(s) : std::string();
}

// FreeType gives these in 26.6 fixed point, 64 units to a pixel: 1216 becomes 19.0.
float FromFixed(FT_Pos value) {
    return static_cast<float>(value) / 64.0f;
}

} // namespace

std::unique_ptr<FontFace> FontFace::Open(FT_LibraryRec_* library, const FontLocation& location,
                                         std::string* error) {
    FT_Face face = nullptr;
    const FT_Error status = FT_New_Face(library, location.file.c_str(), location.index, &face);
    if (status != 0) {
        if (error) {
            *error = "FreeType error " + std::to_string(status) + " opening '" + location.file +
                     "' face " + std::to_string(location.index);
        }
        return nullptr;
    }
    return std::unique_ptr<FontFace>(new FontFace(location, face));
}

FontFace::FontFace(FontLocation location, FT_FaceRec_* face)
    : location_(std::move(location)), face_(face) {
    familyName_ = OrEmpty(face_->family_name);
    styleName_ = OrEmpty(face_->style_name);
    // HarfBuzz takes its own reference to the face, released in hb_font_destroy.
    hbFont_ = hb_ft_font_create_referenced(face_);
}

FontFace::~FontFace() {
    hb_font_destroy(hbFont_);
    FT_Done_Face(face_);
}

bool FontFace::isScalable() const {
    return FT_IS_SCALABLE(face_);
}

std::uint32_t FontFace::GlyphIndex(char32_t cp) const {
    return FT_Get_Char_Index(face_, cp);
}

bool FontFace::SetPixelSize(int pixels) {
    if (pixels == pixelSize_) {
        return true;
    }
    if (pixels < 1 || FT_Set_Pixel_Sizes(face_, 0, FT_UInt(pixels)) != 0) {
        // Testing the range first keeps a negative size from becoming a huge unsigned one.
        return false;
    }
    pixelSize_ = pixels;
    // HarfBuzz keeps its own scale taken from the face; without this call it would go on shaping
    // at the old size.
    hb_ft_font_changed(hbFont_);
    return true;
}

FontMetrics FontFace::Metrics() const {
    if (pixelSize_ == 0) {
        return {};
    }
    const FT_Size_Metrics& m = face_->size->metrics;
    return {FromFixed(m.ascender), FromFixed(m.descender), FromFixed(m.height)};
}
