#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct FT_FaceRec_;
struct FT_LibraryRec_;
struct hb_font_t;

// Where a font lives: a file and the face index inside it (a .ttc holds several faces).
struct FontLocation {
    std::string file;
    int index = 0;

    bool operator==(const FontLocation&) const = default;
};

// Vertical metrics at the face's current pixel size, in pixels, y up (descender < 0).
struct FontMetrics {
    float ascender = 0.0f;
    float descender = 0.0f;
    float lineHeight = 0.0f;
};

// One loaded FreeType face with the HarfBuzz font that shapes with it. A face has one active
// pixel size; the layout and the glyph atlas set the size they need before each use, which is
// cheap when it does not change.
class FontFace {
public:
    // Opens the face; returns null and sets *error when FreeType cannot read it.
    static std::unique_ptr<FontFace> Open(FT_LibraryRec_* library, const FontLocation& location,
                                          std::string* error);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const FontLocation& location() const { return location_; }
    const std::string& familyName() const { return familyName_; }
    const std::string& styleName() const { return styleName_; }
    bool isScalable() const;

    // The glyph id the character maps to, 0 (.notdef) when the face lacks it.
    std::uint32_t GlyphIndex(char32_t cp) const;
    bool HasGlyph(char32_t cp) const { return GlyphIndex(cp) != 0; }

    // Returns false (and keeps the old size) when the face cannot be drawn at that size.
    bool SetPixelSize(int pixels);
    int pixelSize() const { return pixelSize_; }
    FontMetrics Metrics() const;

    FT_FaceRec_* ftFace() const { return face_; }
    hb_font_t* hbFont() const { return hbFont_; }

private:
    FontFace(FontLocation location, FT_FaceRec_* face);

    FontLocation location_;
    FT_FaceRec_* face_ = nullptr;
    hb_font_t* hbFont_ = nullptr;
    std::string familyName_;
    std::string styleName_;
    int pixelSize_ = 0;
};
