/*
 * Paints the flat artwork of the asset build in code, from skin and stickers to backgrounds and
 * flags. The Write functions do not use one another's output: they draw on a CairoCanvas or fill a
 * pixel array, then hand the picture to the AssetWriter, with sprite rectangles where a sheet is
 * cut into cells. Canvas rows count from the top while sprite rectangles count from the bottom, so
 * loops over canvas cells flip the row. Masks are white and carry their shape in alpha.
 */
#include "Sheets.h"

#include "CairoCanvas.h"
#include "HandModel.h"
#include "ShapePaths.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

struct Rgb {
    float r, g, b;
};

// h wraps at 1, so 1.01 gives the same hue as 0.01; it must not be negative, because fmod keeps
// the sign. The whole part of h * 6 picks the sector and f blends within it: Hsv(0.5, 0.7, 0.95)
// lands on sector 3 with f 0, giving (0.285, 0.95, 0.95).
Rgb Hsv(float h, float s, float v) {
    h = std::fmod(h, 1.0f) * 6.0f;
    const int i = static_cast<int>(h);
    const float f = h - static_cast<float>(i);
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i % 6) {
    case 0:
        return {v, t, p};
    case 1:
        return {q, v, p};
    case 2:
        return {p, v, t};
    case 3:
        return {p, q, v};
    case 4:
        return {t, p, v};
    default:
        return {v, p, q};
    }
}

void SourceRgb(cairo_t* cr, Rgb c, float a = 1) {
    SetColor(cr, c.r, c.g, c.b, a);
}

// Rounds before clamping, so sums slightly outside 0 to 1 saturate instead of wrapping round in
// the byte. 0.5 becomes 128 and 1.02 becomes 255.
std::uint8_t ChannelByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v * 255.0f), 0L, 255L));
}

void Save(AssetWriter& out, const std::string& path, const CairoCanvas& c) {
    out.WritePng(path, c.width(), c.height(), c.Pixels());
}

// --- skin ---------------------------------------------------------------------------------

// Light, warm skin that the material's tint darkens; pores, blotches and creases stay subtle
// so they read as skin at close range without showing a pattern.
std::vector<Color32> SkinPixels(int size, std::uint32_t seed, float poreDepth) {
    // The size is widened before the multiplication, so the product is not worked out in int.
    std::vector<Color32> px(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float fx = static_cast<float>(x) / size, fy = static_cast<float>(y) / size;
            // Three noises at different scales, with shifted seeds so their patterns do not
            // coincide. The pore coordinate runs through 380 units over the sheet, about 2.7
            // texels a unit at size 1024.
            const float blotch = FractalNoise(fx * 6, fy * 6, 4, seed);
            const float pores = ValueNoise(fx * 380, fy * 380, seed + 7);
            const float redness = FractalNoise(fx * 3, fy * 3, 3, seed + 3);
            // Blotches darken the three channels by similar amounts, while redness raises red and
            // lowers green and blue, which shifts the hue rather than the brightness.
            float r = 0.98f - 0.05f * blotch + 0.02f * (redness - 0.5f);
            float g = 0.86f - 0.06f * blotch - 0.03f * (redness - 0.5f);
            float b = 0.78f - 0.06f * blotch - 0.02f * (redness - 0.5f);
            // One factor for all three channels, so a pore darkens the skin without tinting it.
            const float pore = 1.0f - poreDepth * pores;
            px[static_cast<std::size_t>(y) * size + x] =
                Color32(ChannelByte(r * pore), ChannelByte(g * pore), ChannelByte(b * pore), 255);
        }
    }
    return px;
}

// A joint's wrinkles: three short, gently bowed lines of different lengths, each fading out
// towards its ends (two even, round-capped lines read as a drawn band in the finger views).
void DrawCreases(cairo_t* cr, int size, const std::vector<SkinCrease>& creases) {
    // Offsets are in pixels down the sheet, spans are the start and end of a line as fractions of
    // the crease. The middle line is the longest, from 0.08 to 0.9.
    constexpr double kOffsets[3] = {-4.0, 0.0, 4.5};
    constexpr double kSpans[3][2] = {{0.22, 0.78}, {0.08, 0.9}, {0.18, 0.7}};
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_width(cr, 1.2);
    for (const auto& c : creases) {
        // uv has v up; Cairo's y runs down.
        const double x0 = c.from.x * size, y0 = (1 - c.from.y) * size;
        const double x1 = c.to.x * size, y1 = (1 - c.to.y) * size;
        for (int line = 0; line < 3; ++line) {
            const double a = kSpans[line][0], b = kSpans[line][1];
            const double sx = x0 + (x1 - x0) * a, sy = y0 + (y1 - y0) * a + kOffsets[line];
            const double ex = x0 + (x1 - x0) * b, ey = y0 + (y1 - y0) * b + kOffsets[line];
            // The gradient runs between the line's own ends, so a new one is needed for each line.
            // Its opacity peaks at 0.045 halfway and is 0 at both ends, which hides the butt caps.
            cairo_pattern_t* fade = cairo_pattern_create_linear(sx, sy, ex, ey);
            cairo_pattern_add_color_stop_rgba(fade, 0.0, 0.62, 0.42, 0.36, 0.0);
            cairo_pattern_add_color_stop_rgba(fade, 0.5, 0.62, 0.42, 0.36, 0.045);
            cairo_pattern_add_color_stop_rgba(fade, 1.0, 0.62, 0.42, 0.36, 0.0);
            cairo_set_source(cr, fade);
            // A negative bow lifts the curve on the sheet. A cubic reaches three quarters of its
            // control points' offset, so the lines rise by about 1.9, 2.6 and 3.4 pixels.
            const double bow = -2.5 - line;
            cairo_move_to(cr, sx, sy);
            cairo_curve_to(cr, (2 * sx + ex) / 3, sy + bow, (sx + 2 * ex) / 3, ey + bow, ex, ey);
            cairo_stroke(cr);
            // The context keeps its own reference to the source, so this gives up just the one
            // from the create call.
            cairo_pattern_destroy(fade);
        }
    }
}

} // namespace

// The two sheets differ in seed and pore depth, and the hand alone gets creases. The inner blocks
// free one canvas before the next is made.
void WriteSkinTextures(AssetWriter& out) {
    const int size = 1024;
    {
        CairoCanvas c(size, size);
        // The finger views magnify the skin about five times, where deep pores read as
        // wrinkles; faint ones still break up the flat colour.
        c.SetPixels(SkinPixels(size, 11, 0.012f));
        // Has to follow SetPixels, since the creases are blended over the skin already on the
        // canvas.
        DrawCreases(c.cr(), size, HandSkinCreases());
        Save(out, "Resources/Texture/Model/FemaleHand_diffuse", c);
    }
    {
        CairoCanvas c(size, size);
        // The foot's projection smears texels over the top of the foot: fine pores would
        // streak there, so they stay faint.
        c.SetPixels(SkinPixels(size, 23, 0.008f));
        Save(out, "Resources/Texture/Model/Foot01DiffuseMap", c);
    }
}

// Writes four fully clear pictures: two of 512, the glitter one of 256 and the inspection one of
// 128 pixels a side.
void WriteTemplates(AssetWriter& out) {
    // The unpainted state is fully transparent: no polish, no glitter.
    const std::vector<Color32> clear512(512 * 512, Color32(0, 0, 0, 0));
    out.WritePng("Resources/Texture/Templates/BlankPainting", 512, 512, clear512);
    out.WritePng("Resources/Texture/Templates/StencilPreviewBlank", 512, 512, clear512);
    out.WritePng("Resources/Texture/Templates/BlankGlitter", 256, 256,
                 std::vector<Color32>(256 * 256, Color32(0, 0, 0, 0)));
    out.WritePng("Resources/Texture/Templates/StencilInspection", 128, 128,
                 std::vector<Color32>(128 * 128, Color32(0, 0, 0, 0)));
}

namespace {

// Indexed by sticker column, so there must be eight entries. The second four repeat the first and
// are told apart by their fur colour.
constexpr std::array<Motif, 8> kAnimals = {Motif::Cat, Motif::Bunny, Motif::Bear, Motif::Paw,
                                           Motif::Cat, Motif::Bunny, Motif::Bear, Motif::Paw};
// Also indexed by column, in step with the colours in Sticker's fruit row: column 4 is a second
// cherry, in a darker red.
constexpr std::array<Motif, 8> kFruit = {Motif::Cherry, Motif::Strawberry, Motif::Lemon,
                                         Motif::Apple,  Motif::Cherry,     Motif::Strawberry,
                                         Motif::Lemon,  Motif::Apple};

// Uses up the current path. The fill has to preserve it for the stroke, which comes second and
// straddles the edge, so half of the line's width covers the fill.
void FillWithOutline(cairo_t* cr, Rgb fill, Rgb line, double width) {
    SourceRgb(cr, fill);
    cairo_fill_preserve(cr);
    SourceRgb(cr, line);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// A glossy highlight on the upper left, as on a printed sticker.
void Shine(cairo_t* cr, double cx, double cy, double s) {
    // Expects an empty path, as FillWithOutline leaves it; otherwise the arc would be joined to
    // the old path.
    SetColor(cr, 1, 1, 1, 0.45f);
    cairo_save(cr);
    cairo_translate(cr, cx - s * 0.16, cy - s * 0.16);
    cairo_scale(cr, s * 0.1, s * 0.05);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    // The arc was added under the stretched matrix and stays an ellipse after the restore.
    cairo_restore(cr);
    cairo_fill(cr);
}

// Draws one cell of the atlas: row picks the theme and col, 0 to 7, the variant. s is the cell's
// drawing size, and line widths are fractions of it. Line width and source colour stay changed on
// return, so the caller saves and restores round it.
void Sticker(cairo_t* cr, int row, int col, double cx, double cy, double s) {
    const float hue = static_cast<float>(col) / 8.0f;
    const Rgb vivid = Hsv(hue, 0.7f, 0.95f);
    const Rgb dark = Hsv(hue, 0.8f, 0.45f);
    const Rgb white{1, 1, 1};
    switch (row) {
    case 0: // hearts
        MotifPath(cr, Motif::Heart, cx, cy, s * (col % 2 ? 0.8 : 0.9));
        // The first four hearts stay near red: their hue runs from 0.95 to 1.01, and Hsv wraps the
        // last one to 0.01. The others follow the column's hue.
        FillWithOutline(cr, col < 4 ? Hsv(0.95f + col * 0.02f, 0.75f, 0.95f) : vivid, white,
                        s * 0.04);
        // Columns 1, 4 and 7 get a smaller white heart inside.
        if (col % 3 == 1) {
            MotifPath(cr, Motif::Heart, cx, cy + s * 0.02, s * 0.45);
            SourceRgb(cr, white, 0.8f);
            cairo_fill(cr);
        }
        Shine(cr, cx, cy, s);
        break;
    case 1: // stars and suns
        // Columns 3 and 7 are suns, the rest stars.
        MotifPath(cr, col % 4 == 3 ? Motif::Sun : Motif::Star, cx, cy, s * 0.9);
        FillWithOutline(cr, Hsv(0.12f + 0.11f * col, 0.75f, 1.0f), white, s * 0.04);
        Shine(cr, cx, cy, s);
        break;
    case 2: // flowers
        MotifPath(cr, Motif::Flower, cx, cy, s * 0.9);
        FillWithOutline(cr, vivid, white, s * 0.03);
        // Covers the petal edges that the outline left in the middle. The motif's own centre has a
        // radius of 0.9 * 0.13 = 0.117 s, so this disc of 0.1 s sits just inside its white ring.
        cairo_arc(cr, cx, cy, s * 0.1, 0, 2 * std::numbers::pi);
        SetColor(cr, 1.0f, 0.85f, 0.2f);
        cairo_fill(cr);
        break;
    case 3: // butterflies
        MotifPath(cr, Motif::Butterfly, cx, cy, s * 0.9);
        FillWithOutline(cr, vivid, dark, s * 0.035);
        break;
    case 4: // bows, crowns, notes
        // Columns 0 to 3 are bows in the column's hue, 4 and 5 crowns, 6 and 7 notes; the last
        // four share one gold.
        MotifPath(cr, col < 4 ? Motif::Bow : (col < 6 ? Motif::Crown : Motif::Note), cx, cy,
                  s * 0.85);
        FillWithOutline(cr, col < 4 ? vivid : Hsv(0.13f, 0.8f, 0.95f), dark, s * 0.03);
        break;
    case 5: { // fruit
        const Rgb colours[] = {{0.85f, 0.1f, 0.2f}, {0.95f, 0.2f, 0.3f},  {1.0f, 0.88f, 0.2f},
                               {0.5f, 0.8f, 0.25f}, {0.55f, 0.05f, 0.3f}, {1.0f, 0.5f, 0.6f},
                               {0.6f, 0.9f, 0.3f},  {0.95f, 0.3f, 0.15f}};
        MotifPath(cr, kFruit[static_cast<std::size_t>(col)], cx, cy, s * 0.85);
        FillWithOutline(cr, colours[col], white, s * 0.035);
        Shine(cr, cx, cy, s);
        break;
    }
    case 6: { // letters on round badges
        // One letter a column. These eight are the letters the stroke font has; another one would
        // leave the badge blank.
        const char letters[] = "AEILNRTV";
        cairo_arc(cr, cx, cy, s * 0.42, 0, 2 * std::numbers::pi);
        FillWithOutline(cr, vivid, white, s * 0.04);
        const std::string text(1, letters[col]);
        const double h = s * 0.42;
        SourceRgb(cr, white);
        // Half the text width to the left centres the letter across, and a baseline h / 2 below
        // the centre does so in height.
        StrokeText(cr, text, cx - StrokeTextWidth(text, h) / 2, cy + h / 2, h, s * 0.07);
        break;
    }
    default: { // animals
        MotifPath(cr, kAnimals[static_cast<std::size_t>(col)], cx, cy, s * 0.85);
        const Rgb fur = col < 4 ? Rgb{0.95f, 0.75f, 0.55f} : Hsv(hue, 0.35f, 0.95f);
        FillWithOutline(cr, fur, dark, s * 0.035);
        // The paw has no face, so it gets no eyes or nose.
        if (kAnimals[static_cast<std::size_t>(col)] != Motif::Paw) {
            SetColor(cr, 0.15f, 0.1f, 0.1f);
            // Both eyes go into one path. The line Cairo adds between them is retraced when the
            // fill closes the path, so it covers no area.
            cairo_arc(cr, cx - s * 0.1, cy + s * 0.05, s * 0.035, 0, 2 * std::numbers::pi);
            cairo_arc(cr, cx + s * 0.1, cy + s * 0.05, s * 0.035, 0, 2 * std::numbers::pi);
            cairo_fill(cr);
            SetColor(cr, 1.0f, 0.5f, 0.6f);
            cairo_arc(cr, cx, cy + s * 0.14, s * 0.03, 0, 2 * std::numbers::pi);
            cairo_fill(cr);
        }
        break;
    }
    }
}

} // namespace

// Draws 64 stickers on a 1024 x 1024 sheet and names them row by row from the top. At 0.9 of the
// 128 pixel cell a sticker's box leaves a margin of 6.4 pixels on each side.
void WriteStickerAtlas(AssetWriter& out) {
    const int cell = 128, n = 8;
    CairoCanvas c(cell * n, cell * n);
    std::vector<SpriteRect> sprites;
    for (int y = 0; y < n; ++y) { // from the top
        for (int x = 0; x < n; ++x) {
            cairo_save(c.cr());
            Sticker(c.cr(), y, x, x * cell + cell / 2.0, y * cell + cell / 2.0, cell * 0.9);
            cairo_restore(c.cr());
            // The row is flipped for the rectangle: the sticker at column 3 of the top row is
            // Sticker_3, at x 384 and y 7 * 128 = 896.
            sprites.push_back(
                {"Sticker_" + std::to_string(x + y * n), x * cell, (n - 1 - y) * cell, cell, cell});
        }
    }
    Save(out, "Resources/Texture/Stickers/StickerAtlas", c);
    out.WriteSprites("Resources/Texture/Stickers/StickerAtlas", sprites);
}

namespace {

// An S-shaped step from 0 at a to 1 at b, flat at both ends and clamped outside. a and b must
// differ, as the range is divided by b - a.
float Smooth(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Coverage of pattern k at (u, v) in [0, 1]^2, v up.
float PatternAlpha(int k, float u, float v) {
    const float pi = static_cast<float>(std::numbers::pi);
    switch (k) {
    case 0:
        return Smooth(0.05f, 0.95f, v); // ombre up
    case 1:
        return 1.0f - Smooth(0.05f, 0.95f, v); // ombre down
    case 2:
        return Smooth(0.1f, 0.9f, 0.5f * (u + v)); // diagonal fade
    case 3:
        // The factor 1.6 puts full coverage within 0.0625 of the centre and none beyond 0.4375, so
        // the glow fades out before the cell's edge.
        return 1.0f - Smooth(0.1f, 0.7f, std::hypot(u - 0.5f, v - 0.5f) * 1.6f); // glow
    case 4:
        return std::sin(u * 8 * pi) > 0 ? 1.0f : 0.0f; // stripes
    case 5:
        // A threshold of 0.3 instead of 0 makes the stripes narrower than the gaps, about 40
        // percent of the period.
        return std::sin((u + v) * 10 * pi) > 0.3f ? 1.0f : 0.0f; // diagonal stripes
    case 6: {                                                    // dots
        // Splits the square into 6 x 6 tiles with coordinates from -0.5 to 0.5 about each tile's
        // centre; the dot's edge softens between radius 0.22 and 0.26.
        const float fu = std::fmod(u * 6, 1.0f) - 0.5f, fv = std::fmod(v * 6, 1.0f) - 0.5f;
        return 1.0f - Smooth(0.22f, 0.26f, std::hypot(fu, fv));
    }
    case 7:
        // The inner sine moves the phase of three horizontal bands back and forth twice across the
        // width, which bends them.
        return std::sin(v * 6 * pi + 0.6f * std::sin(u * 4 * pi) * pi) > 0 ? 1.0f : 0.0f; // waves
    case 8: { // chevrons
        // The folded term climbs from 0 to 1 and back four times across the width, so a chevron
        // rises by one whole stripe period.
        const float t = v * 5 + std::fabs(std::fmod(u * 4, 1.0f) - 0.5f) * 2;
        return std::fmod(t, 1.0f) < 0.5f ? 1.0f : 0.0f;
    }
    case 9: { // marble
        const float n = FractalNoise(u * 4, v * 4, 5, 91);
        // Veins are where the sine passes through zero, and the noise in its argument makes them
        // wander. Away from them coverage stays at 0.15 instead of dropping to nothing.
        const float vein = std::fabs(std::sin((u * 3 + v * 2 + n * 4) * pi));
        return 1.0f - Smooth(0.0f, 0.25f, vein) * 0.85f;
    }
    case 10: { // leopard
        const float n = ValueNoise(u * 9, v * 9, 57);
        // Noise from 0.55 to 0.69 forms the solid rim of a spot. Higher values are its inside at
        // 0.55 coverage, lower ones the clear ground.
        const float ring = std::fabs(n - 0.62f);
        return ring < 0.07f ? 1.0f : (n > 0.69f ? 0.55f : 0.0f);
    }
    case 11:
        return (static_cast<int>(u * 6) + static_cast<int>(v * 6)) % 2 ? 1.0f : 0.0f; // checks
    case 12:
        // The line follows v = 0.82 at the sides and 0.90 in the middle. It is solid at its centre
        // and has faded out 0.16 away.
        return 1.0f -
               Smooth(0.08f, 0.16f,
                      std::fabs(v - 0.82f - 0.08f * std::cos((u - 0.5f) * pi))); // french tip line
    case 13:
        return v > 0.72f + 0.12f * std::cos((u - 0.5f) * pi) ? 1.0f : 0.0f; // french tip
    case 14:
        return std::fabs(std::fmod(v * 6 + std::fabs(std::fmod(u * 6, 2.0f) - 1.0f), 1.0f) - 0.5f) <
                       0.15f
                   ? 1.0f
                   : 0.0f; // zigzag
    default: {             // galaxy sparkle
        const float n = FractalNoise(u * 8, v * 8, 4, 133);
        return Smooth(0.45f, 0.75f, n);
    }
    }
}

} // namespace

// Patterns are sampled at texel centres, hence the added 0.5, and stored as white with coverage in
// alpha.
void WritePatternSheets(AssetWriter& out) {
    // 16 patterns on four 512 x 512 sheets of 2 x 2 cells. Pattern (x, y) (x, y in 0..3) is
    // thumbnail x * 4 + y and lies on sheet (x / 2) * 2 + y / 2 in cell (x % 2, y % 2), cell
    // columns from the left and rows from the bottom.
    for (int sheet = 0; sheet < 4; ++sheet) {
        std::vector<Color32> px(512 * 512);
        std::vector<SpriteRect> sprites;
        for (int cy = 0; cy < 2; ++cy) {
            for (int cx = 0; cx < 2; ++cx) {
                // Inverts the mapping above: sheet 3, cell (1, 0) gives x = 3 and y = 2, so
                // pattern 14, and back again (3 / 2) * 2 + 2 / 2 = 3.
                const int x = (sheet / 2) * 2 + cx, y = (sheet % 2) * 2 + cy;
                const int k = x * 4 + y;
                for (int j = 0; j < 256; ++j) {
                    for (int i = 0; i < 256; ++i) {
                        const float a = PatternAlpha(k, (i + 0.5f) / 256, (j + 0.5f) / 256);
                        // Row 0 of the array is the bottom of the sheet, as in the sprite
                        // rectangles, so cy serves both without a flip.
                        px[static_cast<std::size_t>(cy * 256 + j) * 512 + cx * 256 + i] =
                            Color32(255, 255, 255, ChannelByte(a));
                    }
                }
                sprites.push_back(
                    {"PatternThumb_" + std::to_string(k), cx * 256, cy * 256, 256, 256});
            }
        }
        const std::string path = "Resources/Texture/Patterns/PatternSheet_" + std::to_string(sheet);
        out.WritePng(path, 512, 512, px);
        out.WriteSprites(path, sprites);
    }
}

// The 16 patterns appear four times over, each run of 16 cells at one scale: 0.6, 0.75, 0.9 and
// 1.05.
void WriteTestPatterns(AssetWriter& out) {
    // "Texture/Pattern": 64 cells of 128, each a pattern at a new scale and angle.
    std::vector<Color32> px(1024 * 1024);
    std::vector<SpriteRect> sprites;
    for (int cell = 0; cell < 64; ++cell) {
        // Cells are numbered from the top left while the array starts at the bottom, so cell 0
        // goes to row 7.
        const int cx = cell % 8, cy = 7 - cell / 8;
        const float scale = 0.6f + 0.15f * static_cast<float>(cell / 16);
        for (int j = 0; j < 128; ++j) {
            for (int i = 0; i < 128; ++i) {
                // A scale below 1 shows an enlarged part of the pattern from its lower left
                // corner. At 1.05 the coordinate passes 1, and fmod starts the pattern again.
                const float u = std::fmod((i + 0.5f) / 128 * scale, 1.0f);
                const float v = std::fmod((j + 0.5f) / 128 * scale, 1.0f);
                px[static_cast<std::size_t>(cy * 128 + j) * 1024 + cx * 128 + i] =
                    Color32(255, 255, 255, ChannelByte(PatternAlpha(cell % 16, u, v)));
            }
        }
        sprites.push_back({"Pattern_" + std::to_string(cell), cx * 128, cy * 128, 128, 128});
    }
    out.WritePng("Resources/Texture/Pattern", 1024, 1024, px);
    out.WriteSprites("Resources/Texture/Pattern", sprites);
}

namespace {

// The position is the number in the stencil's name, so reordering would put another shape behind
// the same Stencil_ name.
constexpr std::array<Motif, 24> kStencilMotifs = {
    Motif::Heart,     Motif::Star,   Motif::Flower,     Motif::Butterfly, Motif::Bow,
    Motif::Circle,    Motif::Moon,   Motif::Drop,       Motif::Leaf,      Motif::Diamond,
    Motif::Lightning, Motif::Cherry, Motif::Strawberry, Motif::Lemon,     Motif::Apple,
    Motif::Cat,       Motif::Bunny,  Motif::Bear,       Motif::Paw,       Motif::Sun,
    Motif::Crown,     Motif::Cloud,  Motif::Note,       Motif::Snowflake};

} // namespace

// The one source of the stencil names; WriteStencils labels its sprites from this list, so names
// and masks stay in step.
std::vector<std::string> StencilIds() {
    std::vector<std::string> ids;
    for (int i = 0; i < 32; ++i) {
        ids.push_back("Stencil_" + std::to_string(i));
    }
    return ids;
}

void WriteStencils(AssetWriter& out) {
    // 32 masks of 128 x 128 (the default brush's size) on a 1024 x 512 sheet: 24 motifs, then
    // 8 geometric masks (tips, halves, stripes, dots).
    CairoCanvas c(1024, 512);
    cairo_t* cr = c.cr();
    std::vector<SpriteRect> sprites;
    const auto ids = StencilIds();
    for (int i = 0; i < 32; ++i) {
        const int col = i % 8, row = i / 8; // row from the top
        const double x0 = col * 128, y0 = row * 128;
        SetColor(cr, 1, 1, 1, 1);
        if (i < 24) {
            // A size of 118 in a cell of 128 leaves 5 pixels round the motif's box.
            MotifPath(cr, kStencilMotifs[static_cast<std::size_t>(i)], x0 + 64, y0 + 64, 118);
            cairo_fill(cr);
        } else {
            cairo_save(cr);
            // Several of these shapes reach past their cell, and the clip keeps them off the
            // neighbours. cairo_clip also clears the path, so the shape below starts from an empty
            // one.
            cairo_rectangle(cr, x0, y0, 128, 128);
            cairo_clip(cr);
            switch (i - 24) {
            case 0:
                // The lower half of a circle centred 40 pixels above the cell: the tip's edge lies
                // 60 pixels down in the middle and about 37 at the sides.
                cairo_arc(cr, x0 + 64, y0 - 40, 100, 0, std::numbers::pi);
                break; // french tip
            case 1:
                cairo_rectangle(cr, x0, y0, 128, 64);
                break; // half
            case 2:
                cairo_move_to(cr, x0, y0);
                cairo_line_to(cr, x0 + 128, y0);
                cairo_line_to(cr, x0, y0 + 128);
                cairo_close_path(cr);
                break; // diagonal
            case 3:
                // The centre lies 22 pixels below the cell, so just the cap from 80 pixels down
                // shows.
                cairo_arc(cr, x0 + 64, y0 + 150, 70, 0, 2 * std::numbers::pi);
                break; // half moon
            case 4:
                for (int s = 0; s < 4; ++s)
                    cairo_rectangle(cr, x0 + 8 + s * 32, y0, 14, 128);
                break;
            case 5:
                for (int s = 0; s < 16; ++s) {
                    // Without it the dots would be strung together by lines, and the fill would
                    // cover the areas between them.
                    cairo_new_sub_path(cr);
                    cairo_arc(cr, x0 + 16 + (s % 4) * 32, y0 + 16 + (s / 4) * 32, 9, 0,
                              2 * std::numbers::pi);
                }
                break;
            case 6:
                cairo_move_to(cr, x0, y0 + 40);
                cairo_line_to(cr, x0 + 64, y0 + 90);
                cairo_line_to(cr, x0 + 128, y0 + 40);
                cairo_line_to(cr, x0 + 128, y0);
                cairo_line_to(cr, x0, y0);
                cairo_close_path(cr);
                break; // chevron tip
            default:
                for (int s = 0; s < 5; ++s) {
                    MotifPath(cr, Motif::Star, x0 + 20 + s * 22, y0 + 30 + (s % 2) * 60, 34);
                }
                break;
            }
            cairo_fill(cr);
            // Lifts the clip; clips can only shrink, so the next cell would otherwise draw
            // nothing.
            cairo_restore(cr);
        }
        sprites.push_back({ids[static_cast<std::size_t>(i)], col * 128, (3 - row) * 128, 128, 128});
    }
    Save(out, "Resources/Texture/PatternStencil", c);
    out.WriteSprites("Resources/Texture/PatternStencil", sprites);
}

namespace {

// One tattoo design in a square of size s at (x0, y0) (Cairo coordinates): fine line art.
void Tattoo(cairo_t* cr, int index, double x0, double y0, double s) {
    const double cx = x0 + s / 2, cy = y0 + s / 2;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, s * 0.025);
    const Motif motifs[] = {Motif::Heart, Motif::Star, Motif::Flower,    Motif::Butterfly,
                            Motif::Moon,  Motif::Leaf, Motif::Snowflake, Motif::Crown,
                            Motif::Sun,   Motif::Drop, Motif::Diamond,   Motif::Note,
                            Motif::Cat,   Motif::Paw,  Motif::Bow,       Motif::Lightning};
    MotifPath(cr, motifs[index], cx, cy, s * 0.62);
    // Even designs are outlined, odd ones solid. Both calls clear the path, so the dots below
    // start afresh.
    if (index % 2 == 0) {
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
    // A small flourish round each design.
    for (int d = 0; d < 3; ++d) {
        // The three dots stand 120 degrees apart, and each further design turns them by 36
        // degrees.
        const double a = 2 * std::numbers::pi * (d + index * 0.3) / 3;
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + std::cos(a) * s * 0.4, cy + std::sin(a) * s * 0.4, s * 0.025, 0,
                  2 * std::numbers::pi);
        cairo_fill(cr);
    }
}

} // namespace

void WriteTattoos(AssetWriter& out) {
    // 4 x 4 cells of 256; cell (x, y) with rows counted from the bottom; ink in the alpha,
    // white lines (the thumbnails are drawn in the ink's default dark).
    CairoCanvas sheet(1024, 1024);
    CairoCanvas thumbs(512, 512);
    std::vector<SpriteRect> sprites;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const int index = y * 4 + x;
            // White, so the ink colour the skin blend multiplies in shows as chosen.
            SetColor(sheet.cr(), 1, 1, 1, 1);
            // Tattoo takes the top left corner in canvas rows, so row y from the bottom starts at
            // (3 - y) * 256. The 16 pixel margin on both sides and the design's 224 fill the cell.
            Tattoo(sheet.cr(), index, x * 256 + 16, (3 - y) * 256 + 16, 224);
            SetColor(thumbs.cr(), 0.08f, 0.08f, 0.1f, 1);
            Tattoo(thumbs.cr(), index, x * 128 + 8, (3 - y) * 128 + 8, 112);
            // The rectangles describe the thumbnails; the large sheet is written without any.
            // Their y needs no flip because y already counts from the bottom.
            sprites.push_back({"PatrenThumb_" + std::to_string(x) + "_" + std::to_string(y),
                               x * 128, y * 128, 128, 128});
        }
    }
    Save(out, "Resources/Texture/Tattoo/TattooSheet", sheet);
    Save(out, "Resources/Texture/PatrenThumb", thumbs);
    out.WriteSprites("Resources/Texture/PatrenThumb", sprites);
}

void WriteBrushes(AssetWriter& out) {
    // The default brush: a soft round disc, 128 x 128 like every stencil.
    std::vector<Color32> px(128 * 128);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            // Distance from the middle in units of 62 pixels. The disc is solid to 0.8 * 62 = 49.6
            // pixels and clear from 62 on, so it ends inside the picture's edge.
            const float d = std::hypot(x + 0.5f - 64, y + 0.5f - 64) / 62.0f;
            px[static_cast<std::size_t>(y) * 128 + x] =
                Color32(255, 255, 255, ChannelByte(1 - Smooth(0.8f, 1.0f, d)));
        }
    }
    out.WritePng("Resources/Texture/Brush/DefaultBrush", 128, 128, px);
    // Point stamps: 8 x 8 cells of 128 (127 used), cell (row from the top, column).
    CairoCanvas c(1024, 1024);
    std::vector<SpriteRect> sprites;
    const Motif stamps[] = {Motif::Circle,  Motif::Heart, Motif::Star, Motif::Flower,
                            Motif::Diamond, Motif::Moon,  Motif::Drop, Motif::Snowflake};
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 8; ++col) {
            SetColor(c.cr(), 1, 1, 1, 1);
            // The row sets the motif and the column its size, from 40 to 117 pixels. 63.5 is half
            // of the 127 pixels in use.
            MotifPath(c.cr(), stamps[row], col * 128 + 63.5, row * 128 + 63.5, 40 + col * 11);
            cairo_fill(c.cr());
            sprites.push_back({"Stamp_" + std::to_string(row) + "_" + std::to_string(col),
                               col * 128, (7 - row) * 128, 127, 127});
        }
    }
    Save(out, "Resources/Texture/Brush/PointStamps", c);
    out.WriteSprites("Resources/Texture/Brush/PointStamps", sprites);
}

void WriteBackgrounds(AssetWriter& out) {
    const int w = 2048, h = 1024;
    { // studio gradient: light above, warm grey floor, soft horizon
        std::vector<Color32> px(static_cast<std::size_t>(w) * h);
        // Rows count from the bottom here, so v grows upwards and the picture gets lighter towards
        // the top, with the change between 0.3 and 0.75 of the height.
        for (int y = 0; y < h; ++y) {
            const float v = (y + 0.5f) / h;
            const float t = Smooth(0.3f, 0.75f, v);
            for (int x = 0; x < w; ++x) {
                // One grain value is added to all three channels, so it varies the brightness and
                // not the colour.
                const float grain = (ValueNoise(x * 0.7f, y * 0.7f, 5) - 0.5f) * 0.012f;
                px[static_cast<std::size_t>(y) * w + x] = Color32(
                    ChannelByte(0.62f + 0.33f * t + grain), ChannelByte(0.6f + 0.33f * t + grain),
                    ChannelByte(0.62f + 0.34f * t + grain), 255);
            }
        }
        out.WritePng("Resources/Texture/back_Default", w, h, px);
    }
    { // soft bokeh lights
        CairoCanvas c(w, h);
        cairo_t* cr = c.cr();
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.35, 0.22, 0.3);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.12, 0.07, 0.12);
        cairo_set_source(cr, g);
        // Paints the opaque ground that the translucent lights are then blended over.
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        for (int i = 0; i < 160; ++i) {
            // The second argument gives a light separate numbers for x, y, radius and hue from the
            // same i. For a hash from 0 to 1, the centres keep to the middle 70 percent of the
            // height and the radii run from 20 to 90 pixels.
            const double x = Hash01(i, 1) * w, y = (0.15 + 0.7 * Hash01(i, 2)) * h;
            const double r = 20 + 70 * Hash01(i, 3);
            const Rgb col = Hsv(0.05f + 0.12f * Hash01(i, 4), 0.45f, 1.0f);
            cairo_pattern_t* rg = cairo_pattern_create_radial(x, y, 0, x, y, r);
            // Opacity drops just from 0.35 to 0.25 over the first 80 percent of the radius and
            // then falls to 0, so a light reads as an almost even disc with a soft rim.
            cairo_pattern_add_color_stop_rgba(rg, 0, col.r, col.g, col.b, 0.35);
            cairo_pattern_add_color_stop_rgba(rg, 0.8, col.r, col.g, col.b, 0.25);
            cairo_pattern_add_color_stop_rgba(rg, 1, col.r, col.g, col.b, 0);
            cairo_set_source(cr, rg);
            cairo_arc(cr, x, y, r, 0, 2 * std::numbers::pi);
            cairo_fill(cr);
            cairo_pattern_destroy(rg);
        }
        Save(out, "Resources/Texture/back_Svetalca", c);
    }
    { // terry cloth: loops of pile
        std::vector<Color32> px(static_cast<std::size_t>(w) * h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const float loops = ValueNoise(x * 0.45f, y * 0.45f, 17);
                const float rib =
                    0.5f + 0.5f * std::sin(y * 0.35f + 2 * ValueNoise(x * 0.05f, y * 0.05f, 3));
                const float fold = FractalNoise(x / 300.0f, y / 300.0f, 3, 29);
                const float l = 0.68f + 0.16f * loops + 0.06f * rib + 0.12f * fold;
                px[static_cast<std::size_t>(y) * w + x] = Color32(
                    ChannelByte(l * 0.98f), ChannelByte(l * 0.93f), ChannelByte(l * 0.9f), 255);
            }
        }
        out.WritePng("Resources/Texture/back_Towel", w, h, px);
    }
    { // white satin: long soft folds with sheen
        std::vector<Color32> px(static_cast<std::size_t>(w) * h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const float u = static_cast<float>(x) / w, v = static_cast<float>(y) / h;
                const float warp = FractalNoise(u * 3, v * 2, 4, 41);
                // The noise is added to the sine's argument, so the folds bend but keep their full
                // contrast.
                const float fold =
                    std::sin((u * 9 + v * 3 + warp * 3.5f) * static_cast<float>(std::numbers::pi));
                // The sixth power limits the sheen to the crests. At fold 1, l is 0.78 + 0.1 +
                // 0.14 = 1.02 and saturates; at fold 0 the sheen is about 0.016 and l about 0.78.
                const float sheen = std::pow(0.5f + 0.5f * fold, 6.0f);
                const float l = 0.78f + 0.1f * fold + 0.14f * sheen;
                px[static_cast<std::size_t>(y) * w + x] =
                    Color32(ChannelByte(l), ChannelByte(l * 0.985f), ChannelByte(l * 0.97f), 255);
            }
        }
        out.WritePng("Resources/Texture/back_WhiteSatin", w, h, px);
    }
}

void WriteWatermark(AssetWriter& out) {
    CairoCanvas c(512, 128);
    cairo_t* cr = c.cr();
    const std::string name = "NAIL ATELIER";
    const double h = 56;
    // At height 56 the text is about 478 pixels wide, which leaves some 17 on each side of the
    // 512. A longer name or a greater height can run off the picture.
    const double width = StrokeTextWidth(name, h);
    SetColor(cr, 0, 0, 0, 0.35f);
    // The dark copy, 2 pixels right and down, goes first so that the white text lies over its own
    // shadow. With the baseline at 92 the capitals span 36 to 92, centred in the height of 128.
    StrokeText(cr, name, (512 - width) / 2 + 2, 92 + 2, h, 7);
    SetColor(cr, 1, 1, 1, 0.9f);
    StrokeText(cr, name, (512 - width) / 2, 92, h, 7);
    Save(out, "Resources/Texture/WaterMark", c);
}

// A code serves both as the flag's file name and as the key that Flag compares, so a new one needs
// a branch there too. The list is built on the first call, and later calls return the same object.
const std::vector<std::string>& FlagCodes() {
    static const std::vector<std::string> codes = {"ar",  "el",  "fr", "de", "ita", "pt", "es",
                                                   "eng", "usa", "rs", "pl", "tr",  "ru", "id",
                                                   "jp",  "ko",  "ms", "se", "zh"};
    return codes;
}

namespace {

// Equal bands from the left or from the top. Band edges can fall between pixels, as with 64 / 3,
// so each band is half a pixel too large; the next one paints over the excess and no seam shows. A
// colour listed twice makes a band of double size.
void Bands(cairo_t* cr, int w, int h, bool vertical, std::initializer_list<Rgb> colours) {
    const int n = static_cast<int>(colours.size());
    int i = 0;
    for (const Rgb& c : colours) {
        SourceRgb(cr, c);
        if (vertical) {
            cairo_rectangle(cr, w * i / static_cast<double>(n), 0, w / static_cast<double>(n) + 0.5,
                            h);
        } else {
            cairo_rectangle(cr, 0, h * i / static_cast<double>(n), w,
                            h / static_cast<double>(n) + 0.5);
        }
        cairo_fill(cr);
        ++i;
    }
}

// The four black trigrams at the corners of the Korean flag, each three bars (a broken bar
// is two halves) laid along the diagonal through the centre.
void KoreanTrigrams(cairo_t* cr, int w, int h) {
    // Solid (true) or broken bars, outermost last; top left, top right, bottom right, bottom left.
    const bool bars[4][3] = {
        {true, true, true}, {false, true, false}, {false, false, false}, {true, false, true}};
    const double corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    SourceRgb(cr, {0.05f, 0.05f, 0.05f});
    for (int k = 0; k < 4; ++k) {
        cairo_save(cr);
        cairo_translate(cr, w / 2.0, h / 2.0);
        // Scaling the corner by w and h gives the angle of the flag's real diagonal, about 34
        // degrees at 96 x 64. After the turn, x runs from the centre towards the corner and the
        // bars lie across it.
        cairo_rotate(cr, std::atan2(corners[k][1] * h, corners[k][0] * w));
        const double length = h * 0.2, thick = h * 0.035;
        for (int b = 0; b < 3; ++b) {
            const double x = h * 0.36 + b * thick * 1.6;
            if (bars[k][b]) {
                cairo_rectangle(cr, x, -length / 2, thick, length);
            } else {
                // Two pieces of 0.44 of the length leave a gap of 0.12 in the middle.
                cairo_rectangle(cr, x, -length / 2, thick, length * 0.44);
                cairo_rectangle(cr, x, length * 0.06, thick, length * 0.44);
            }
        }
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// Expects a canvas it may cover completely. Measures are fractions of w and h, with stars, discs
// and crosses sized by h to keep their proportions. Layers are painted from back to front, so the
// order within a branch matters. A code without a branch gets the last drawing, which is the one
// for "ar".
void Flag(cairo_t* cr, const std::string& code, int w, int h) {
    const Rgb red{0.8f, 0.1f, 0.15f}, white{1, 1, 1}, blue{0.0f, 0.2f, 0.55f},
        green{0.0f, 0.45f, 0.25f}, yellow{1.0f, 0.8f, 0.0f}, black{0.05f, 0.05f, 0.05f};
    if (code == "fr")
        Bands(cr, w, h, true, {blue, white, red});
    else if (code == "ita")
        Bands(cr, w, h, true, {green, white, red});
    else if (code == "de")
        Bands(cr, w, h, false, {black, red, yellow});
    else if (code == "ru")
        Bands(cr, w, h, false, {white, blue, red});
    else if (code == "rs")
        Bands(cr, w, h, false, {red, blue, white});
    else if (code == "pl")
        Bands(cr, w, h, false, {white, red});
    else if (code == "id")
        Bands(cr, w, h, false, {red, white});
    else if (code == "es") {
        // Yellow is listed twice, which makes the middle band half of the height.
        Bands(cr, w, h, false, {red, yellow, yellow, red});
    } else if (code == "pt") {
        // Brazilian Portuguese: a yellow rhombus on green round a blue globe with its band.
        SourceRgb(cr, {0.0f, 0.61f, 0.23f});
        cairo_paint(cr);
        SourceRgb(cr, yellow);
        cairo_move_to(cr, w * 0.08, h * 0.5);
        cairo_line_to(cr, w * 0.5, h * 0.1);
        cairo_line_to(cr, w * 0.92, h * 0.5);
        cairo_line_to(cr, w * 0.5, h * 0.9);
        cairo_close_path(cr);
        cairo_fill(cr);
        SourceRgb(cr, {0.0f, 0.15f, 0.46f});
        cairo_arc(cr, w * 0.5, h * 0.5, h * 0.24, 0, 2 * std::numbers::pi);
        cairo_fill(cr);
        cairo_save(cr);
        // The fill used up the circle, so it is traced again as the clip that keeps the white band
        // inside the globe.
        cairo_arc(cr, w * 0.5, h * 0.5, h * 0.24, 0, 2 * std::numbers::pi);
        cairo_clip(cr);
        SourceRgb(cr, white);
        cairo_set_line_width(cr, h * 0.05);
        cairo_arc(cr, w * 0.42, h * 0.95, h * 0.5, -0.62 * std::numbers::pi,
                  -0.28 * std::numbers::pi);
        cairo_stroke(cr);
        cairo_restore(cr);
    } else if (code == "se") {
        SourceRgb(cr, {0.0f, 0.35f, 0.65f});
        cairo_paint(cr);
        SourceRgb(cr, yellow);
        cairo_rectangle(cr, w * 0.3, 0, h * 0.2, h);
        cairo_rectangle(cr, 0, h * 0.4, w, h * 0.2);
        cairo_fill(cr);
    } else if (code == "el") {
        // Nine stripes, starting and ending in blue. The square below covers five of them in
        // height, and the arms of its cross are one stripe thick.
        for (int i = 0; i < 9; ++i) {
            SourceRgb(cr, i % 2 ? white : Rgb{0.05f, 0.37f, 0.69f});
            cairo_rectangle(cr, 0, h * i / 9.0, w, h / 9.0 + 0.5);
            cairo_fill(cr);
        }
        SourceRgb(cr, {0.05f, 0.37f, 0.69f});
        cairo_rectangle(cr, 0, 0, h * 5 / 9.0, h * 5 / 9.0);
        cairo_fill(cr);
        SourceRgb(cr, white);
        cairo_rectangle(cr, h * 2 / 9.0, 0, h / 9.0, h * 5 / 9.0);
        cairo_rectangle(cr, 0, h * 2 / 9.0, h * 5 / 9.0, h / 9.0);
        cairo_fill(cr);
    } else if (code == "tr") {
        SourceRgb(cr, red);
        cairo_paint(cr);
        SourceRgb(cr, white);
        MotifPath(cr, Motif::Moon, w * 0.38, h * 0.5, h * 0.75);
        cairo_fill(cr);
        MotifPath(cr, Motif::Star, w * 0.58, h * 0.5, h * 0.3);
        cairo_fill(cr);
    } else if (code == "jp") {
        SourceRgb(cr, white);
        cairo_paint(cr);
        SourceRgb(cr, red);
        cairo_arc(cr, w / 2.0, h / 2.0, h * 0.3, 0, 2 * std::numbers::pi);
        cairo_fill(cr);
    } else if (code == "ko") {
        SourceRgb(cr, white);
        cairo_paint(cr);
        SourceRgb(cr, red);
        // pi to 2 pi is the upper half in y-down space, and the fill closes it along the diameter.
        // The blue half uses the other range.
        cairo_arc(cr, w / 2.0, h / 2.0, h * 0.25, std::numbers::pi, 2 * std::numbers::pi);
        cairo_fill(cr);
        SourceRgb(cr, blue);
        cairo_arc(cr, w / 2.0, h / 2.0, h * 0.25, 0, std::numbers::pi);
        cairo_fill(cr);
        KoreanTrigrams(cr, w, h);
    } else if (code == "zh") {
        SourceRgb(cr, red);
        cairo_paint(cr);
        SourceRgb(cr, yellow);
        MotifPath(cr, Motif::Star, w * 0.2, h * 0.3, h * 0.35);
        cairo_fill(cr);
        for (int i = 0; i < 4; ++i) {
            MotifPath(cr, Motif::Star, w * 0.36, h * (0.12 + 0.12 * i), h * 0.12);
            cairo_fill(cr);
        }
    } else if (code == "ms") {
        for (int i = 0; i < 14; ++i) {
            SourceRgb(cr, i % 2 ? white : red);
            cairo_rectangle(cr, 0, h * i / 14.0, w, h / 14.0 + 0.5);
            cairo_fill(cr);
        }
        SourceRgb(cr, blue);
        // 0.57 of the height is about eight of the fourteen stripes.
        cairo_rectangle(cr, 0, 0, w * 0.5, h * 0.57);
        cairo_fill(cr);
        SourceRgb(cr, yellow);
        MotifPath(cr, Motif::Moon, w * 0.18, h * 0.28, h * 0.4);
        cairo_fill(cr);
    } else if (code == "usa") {
        for (int i = 0; i < 13; ++i) {
            SourceRgb(cr, i % 2 ? white : red);
            cairo_rectangle(cr, 0, h * i / 13.0, w, h / 13.0 + 0.5);
            cairo_fill(cr);
        }
        SourceRgb(cr, blue);
        // Seven thirteenths of the height, so the blue field ends exactly on a stripe's edge.
        cairo_rectangle(cr, 0, 0, w * 0.4, h * 7 / 13.0);
        cairo_fill(cr);
        SourceRgb(cr, white);
        for (int i = 0; i < 12; ++i) {
            // Twelve stars in a grid: i % 4 is the column and i / 4 the row.
            MotifPath(cr, Motif::Star, w * (0.05 + 0.1 * (i % 4)), h * (0.08 + 0.14 * (i / 4)),
                      h * 0.1);
            cairo_fill(cr);
        }
    } else if (code == "eng") {
        SourceRgb(cr, blue);
        cairo_paint(cr);
        // Each red line runs over a wider white one, which leaves a white border. The upright
        // crosses come after the diagonals to cover where those meet, with a border of (0.34 -
        // 0.2) / 2 = 0.07 of the height.
        cairo_set_line_width(cr, h * 0.2);
        SourceRgb(cr, white);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, w, h);
        cairo_move_to(cr, w, 0);
        cairo_line_to(cr, 0, h);
        cairo_stroke(cr);
        cairo_set_line_width(cr, h * 0.07);
        SourceRgb(cr, red);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, w, h);
        cairo_move_to(cr, w, 0);
        cairo_line_to(cr, 0, h);
        cairo_stroke(cr);
        SourceRgb(cr, white);
        cairo_rectangle(cr, w * 0.5 - h * 0.17, 0, h * 0.34, h);
        cairo_rectangle(cr, 0, h * 0.33, w, h * 0.34);
        cairo_fill(cr);
        SourceRgb(cr, red);
        cairo_rectangle(cr, w * 0.5 - h * 0.1, 0, h * 0.2, h);
        cairo_rectangle(cr, 0, h * 0.4, w, h * 0.2);
        cairo_fill(cr);
    } else {
        SourceRgb(cr, green);
        cairo_paint(cr);
        SourceRgb(cr, white); // ar
        cairo_rectangle(cr, w * 0.2, h * 0.62, w * 0.6, h * 0.06);
        cairo_fill(cr);
        cairo_set_line_width(cr, h * 0.05);
        cairo_move_to(cr, w * 0.22, h * 0.45);
        cairo_curve_to(cr, w * 0.4, h * 0.25, w * 0.6, h * 0.55, w * 0.78, h * 0.35);
        cairo_stroke(cr);
    }
}

} // namespace

void WriteFlags(AssetWriter& out) {
    for (const auto& code : FlagCodes()) {
        CairoCanvas c(96, 64);
        // Softly rounded corners, as the interface's cards have.
        RoundedRect(c.cr(), 0, 0, 96, 64, 8);
        // Stays in force for this canvas, so the flag and the edge line both keep to the rounded
        // shape. It also clears the path before Flag starts.
        cairo_clip(c.cr());
        Flag(c.cr(), code, 96, 64);
        // A faint edge, so white fields stay visible on white cards.
        RoundedRect(c.cr(), 0.75, 0.75, 94.5, 62.5, 7.5);
        SetColor(c.cr(), 0.29f, 0.14f, 0.25f, 0.22f);
        cairo_set_line_width(c.cr(), 1.5);
        cairo_stroke(c.cr());
        Save(out, "Resources/Texture/Flags/" + code, c);
    }
}

void WritePoseThumbnails(AssetWriter& out) {
    // Silhouettes of the four hand poses and the four foot views, white on clear.
    for (int pose = 1; pose <= 4; ++pose) {
        CairoCanvas c(128, 128);
        cairo_t* cr = c.cr();
        SetColor(cr, 1, 1, 1, 1);
        // A higher pose number fans the fingers wider, by 0.12 to 0.48 between neighbours, and
        // also turns the thumb further out.
        const double spread = 0.12 * pose;
        cairo_save(cr);
        cairo_translate(cr, 64, 84);
        cairo_rotate(cr, (pose - 2.5) * 0.15);
        cairo_arc(cr, 0, 0, 26, 0, 2 * std::numbers::pi);
        cairo_fill(cr);
        for (int f = 0; f < 4; ++f) {
            cairo_save(cr);
            cairo_rotate(cr, (f - 1.5) * spread);
            // f - 1.5 runs from -1.5 to 1.5, so the fingers lie evenly about the hand's axis. The
            // outer ones start 12 pixels lower than the topmost line and the inner ones 4; their
            // lower ends overlap the palm.
            cairo_rectangle(cr, -6 + (f - 1.5) * 13, -70 + std::abs(f - 1.5) * 8, 11, 50);
            cairo_fill(cr);
            cairo_restore(cr);
        }
        // The finger turns have been undone, so the thumb is turned from the hand's own frame.
        cairo_rotate(cr, -0.9 - spread);
        cairo_rectangle(cr, -5, -50, 11, 36);
        cairo_fill(cr);
        cairo_restore(cr);
        Save(out, "Resources/Texture/Poses/PoseHand_" + std::to_string(pose), c);

        CairoCanvas f(128, 128);
        cr = f.cr();
        SetColor(cr, 1, 1, 1, 1);
        cairo_save(cr);
        cairo_translate(cr, 64, 64);
        // A view turns the foot half a radian further clockwise than the one before. The toe
        // angles below include the same term, which keeps the toes at the foot's upper end.
        cairo_rotate(cr, (pose - 1) * 0.5);
        cairo_scale(cr, 1.0, 1.9);
        cairo_arc(cr, 0, 0, 24, 0, 2 * std::numbers::pi);
        cairo_restore(cr);
        cairo_fill(cr);
        for (int t = 0; t < 5; ++t) {
            // Angles are measured from straight up, hence sine for x and minus cosine for y. Five
            // toes span one radian, and their radius shrinks from 9 to 5.
            const double a = (pose - 1) * 0.5 - 0.5 + t * 0.25;
            cairo_arc(cr, 64 + std::sin(a) * 50, 64 - std::cos(a) * 50, 9 - t, 0,
                      2 * std::numbers::pi);
            cairo_fill(cr);
        }
        Save(out, "Resources/Texture/Poses/PoseFoot_" + std::to_string(pose), f);
    }
}
