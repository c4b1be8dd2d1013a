#include "InterfaceSprites.h"

#include "CairoCanvas.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
// The shadow is plum (#4A2340) at 12 % under the panel.
constexpr float kShadowR = 0x4A / 255.0f, kShadowG = 0x23 / 255.0f, kShadowB = 0x40 / 255.0f;
constexpr float kShadowAlpha = 0.12f;

// A blurred shadow as stacked, growing, faint copies of the shape: cheap, smooth and exact
// to repeat (no random sampling).
template <class Shape>
void SoftShadow(cairo_t* cr, double blur, double dropY, Shape shape) {
    constexpr int kSteps = 16;
    for (int i = kSteps; i >= 1; --i) {
        const double grow = blur * i / kSteps;
        cairo_save(cr);
        cairo_translate(cr, 0, dropY);
        shape(cr, grow);
        SetColor(cr, kShadowR, kShadowG, kShadowB, kShadowAlpha * 2.2f / kSteps);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void WritePanel(AssetWriter& out) {
    constexpr int kSize = 92;
    constexpr double kInset = 22, kRadius = 18;
    CairoCanvas c(kSize, kSize);
    cairo_t* cr = c.cr();
    const double inner = kSize - 2 * kInset;
    // Cairo's y runs down the picture, so a drop "below" the panel is +y here.
    SoftShadow(cr, 16, 4, [&](cairo_t* g, double grow) {
        RoundedRect(g, kInset - grow * 0.5, kInset - grow * 0.5, inner + grow, inner + grow,
                    kRadius + grow * 0.5);
    });
    RoundedRect(cr, kInset, kInset, inner, inner, kRadius);
    SetColor(cr, 1, 1, 1, 1);
    cairo_fill(cr);
    out.WritePng("Resources/Texture/UI/Panel18", kSize, kSize, c.Pixels());
}

void WriteRound(AssetWriter& out) {
    constexpr int kSize = 48;
    CairoCanvas c(kSize, kSize);
    RoundedRect(c.cr(), 0, 0, kSize, kSize, 12);
    SetColor(c.cr(), 1, 1, 1, 1);
    cairo_fill(c.cr());
    out.WritePng("Resources/Texture/UI/Round12", kSize, kSize, c.Pixels());
}

void WriteCircle(AssetWriter& out) {
    constexpr int kSize = 128;
    CairoCanvas c(kSize, kSize);
    cairo_t* cr = c.cr();
    SoftShadow(cr, 12, 3, [&](cairo_t* g, double grow) {
        cairo_arc(g, kSize / 2.0, kSize / 2.0, 48 + grow * 0.5, 0, 2 * kPi);
    });
    cairo_arc(cr, kSize / 2.0, kSize / 2.0, 48, 0, 2 * kPi);
    SetColor(cr, 1, 1, 1, 1);
    cairo_fill(cr);
    out.WritePng("Resources/Texture/UI/Circle", kSize, kSize, c.Pixels());
}

void WriteDot(AssetWriter& out) {
    constexpr int kSize = 64;
    CairoCanvas c(kSize, kSize);
    cairo_arc(c.cr(), kSize / 2.0, kSize / 2.0, kSize / 2.0 - 1, 0, 2 * kPi);
    SetColor(c.cr(), 1, 1, 1, 1);
    cairo_fill(c.cr());
    out.WritePng("Resources/Texture/UI/Dot", kSize, kSize, c.Pixels());
}

void WriteRing(AssetWriter& out) {
    constexpr int kSize = 128;
    CairoCanvas c(kSize, kSize);
    cairo_arc(c.cr(), kSize / 2.0, kSize / 2.0, kSize / 2.0 - 4, 0, 2 * kPi);
    cairo_set_line_width(c.cr(), 6);
    SetColor(c.cr(), 1, 1, 1, 1);
    cairo_stroke(c.cr());
    out.WritePng("Resources/Texture/UI/Ring", kSize, kSize, c.Pixels());
}

// A picture frame with a hill and a sun, split by a jagged crack: the mark of a saved design
// that cannot be read.
void WriteBrokenImage(AssetWriter& out) {
    constexpr int kSize = 128;
    CairoCanvas c(kSize, kSize);
    cairo_t* cr = c.cr();
    SetColor(cr, 1, 1, 1, 1);
    RoundedRect(cr, 14, 22, 100, 84, 10);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    cairo_arc(cr, 86, 48, 9, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_move_to(cr, 22, 98);
    cairo_line_to(cr, 52, 60);
    cairo_line_to(cr, 72, 84);
    cairo_line_to(cr, 84, 72);
    cairo_line_to(cr, 106, 98);
    cairo_close_path(cr);
    cairo_fill(cr);
    // The crack cuts through everything drawn so far.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_move_to(cr, 70, 10);
    cairo_line_to(cr, 58, 40);
    cairo_line_to(cr, 72, 58);
    cairo_line_to(cr, 56, 84);
    cairo_line_to(cr, 66, 118);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    out.WritePng("Resources/Texture/UI/BrokenImage", kSize, kSize, c.Pixels());
}

} // namespace

void WriteInterfaceSprites(AssetWriter& out) {
    WritePanel(out);
    WriteRound(out);
    WriteCircle(out);
    WriteDot(out);
    WriteRing(out);
    WriteBrokenImage(out);
}
