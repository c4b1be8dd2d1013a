#include "BuiltinDesigns.h"

#include "CairoCanvas.h"
#include "NailShapes.h"

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kPaintingSize = 512;
// The glitter mask has half the painting texture's size.
constexpr int kGlitterSize = 256;
// A 1280 x 720 screen's thumbnail: a quarter each way.
constexpr int kThumbWidth = 320;
constexpr int kThumbHeight = 180;
constexpr int kNailCount = 5;

float Smoothstep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v * 255.0f), 0L, 255L));
}

Color32 ToPixel(Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

Color Opaque(Color c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

void Source(cairo_t* cr, Color c) {
    SetColor(cr, c.r, c.g, c.b, c.a);
}

// --- where a nail shape lies in its textures ----------------------------------------------

// A nail shape's uv is linear in nail space (u across, v along; the cuticle at the low v, the
// free edge at the high v), so the box its vertices span and their uv give the mapping both
// ways, and the outline says where the free edge runs.
struct NailFrame {
    float xMin = 0, xMax = 1, yMin = 0, yMax = 1;
    float uMin = 0, uMax = 1, vMin = 0, vMax = 1;
    std::vector<Vector2> outline; // convex, counter-clockwise, nail space

    float U(float x) const { return uMin + (x - xMin) * (uMax - uMin) / (xMax - xMin); }
    float V(float y) const { return vMin + (y - yMin) * (vMax - vMin) / (yMax - yMin); }
    float X(float u) const { return xMin + (u - uMin) * (xMax - xMin) / (uMax - uMin); }
    float Y(float v) const { return yMin + (v - vMin) * (yMax - yMin) / (vMax - vMin); }
    float halfWidth() const { return 0.5f * (xMax - xMin); }
    float length() const { return yMax - yMin; }
};

float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Every nail outline is convex (the cuticle's U bulges outwards), so the hull of the shell's
// vertices seen along z is the outline.
std::vector<Vector2> ConvexHull(std::vector<Vector2> p) {
    std::sort(p.begin(), p.end(),
              [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Vector2> hull(2 * p.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p[i]) <= 0) {
            --k;
        }
        hull[k++] = p[i];
    }
    for (std::size_t i = p.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], p[i - 1]) <= 0) {
            --k;
        }
        hull[k++] = p[i - 1];
    }
    hull.resize(k - 1);
    return hull;
}

NailFrame FrameOf(int shapeIndex) {
    const std::shared_ptr<Mesh> mesh = BuildNailShape(shapeIndex);
    const std::vector<Vector3>& pos = mesh->vertices();
    const std::vector<Vector2>& uv = mesh->uv();
    std::size_t left = 0, right = 0, low = 0, high = 0;
    std::vector<Vector2> flat;
    for (std::size_t i = 0; i < pos.size(); ++i) {
        left = pos[i].x < pos[left].x ? i : left;
        right = pos[i].x > pos[right].x ? i : right;
        low = pos[i].y < pos[low].y ? i : low;
        high = pos[i].y > pos[high].y ? i : high;
        flat.emplace_back(pos[i].x, pos[i].y);
    }
    NailFrame f;
    f.xMin = pos[left].x, f.uMin = uv[left].x;
    f.xMax = pos[right].x, f.uMax = uv[right].x;
    f.yMin = pos[low].y, f.vMin = uv[low].y;
    f.yMax = pos[high].y, f.vMax = uv[high].y;
    f.outline = ConvexHull(std::move(flat));
    return f;
}

// The height of the free edge above x (x clamped into the nail).
float FreeEdge(const NailFrame& f, float x) {
    x = std::clamp(x, f.xMin + 1e-4f, f.xMax - 1e-4f);
    float edge = f.yMin;
    const std::size_t n = f.outline.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 a = f.outline[i], b = f.outline[(i + 1) % n];
        if (a.x == b.x || (a.x - x) * (b.x - x) > 0) {
            continue;
        }
        edge = std::max(edge, a.y + (x - a.x) / (b.x - a.x) * (b.y - a.y));
    }
    return edge;
}

// Cairo user space = nail space on a size x size texture (Cairo's rows run top down, the
// texture's bottom up).
cairo_matrix_t NailToTexture(const NailFrame& f, int size) {
    const double su = (f.uMax - f.uMin) / (f.xMax - f.xMin);
    const double sv = (f.vMax - f.vMin) / (f.yMax - f.yMin);
    cairo_matrix_t m;
    cairo_matrix_init(&m, size * su, 0, 0, -size * sv, size * (f.uMin - f.xMin * su),
                      size * (1.0 - f.vMin + f.yMin * sv));
    return m;
}

void OutlinePath(cairo_t* cr, const NailFrame& f) {
    cairo_new_path(cr);
    for (Vector2 p : f.outline) {
        cairo_line_to(cr, p.x, p.y);
    }
    cairo_close_path(cr);
}

// --- painting -----------------------------------------------------------------------------

struct NailArt {
    std::vector<Color32> painting; // 512 x 512, texture order
    std::vector<Color32> glitter;  // 256 x 256, texture order, amount in alpha
};

// Fills every texel, the margin round the nail included, so filtering at the nail's edge never
// reaches unpainted texels. fn gets the texel centre in nail space and one texel's width there.
std::vector<Color32> Texels(const NailFrame& f, int size,
                            const std::function<Color(Vector2, float)>& fn) {
    std::vector<Color32> px(static_cast<std::size_t>(size) * size);
    const float texel = (f.xMax - f.xMin) / ((f.uMax - f.uMin) * static_cast<float>(size));
    for (int j = 0; j < size; ++j) {
        const float y = f.Y((static_cast<float>(j) + 0.5f) / static_cast<float>(size));
        for (int i = 0; i < size; ++i) {
            const float x = f.X((static_cast<float>(i) + 0.5f) / static_cast<float>(size));
            px[static_cast<std::size_t>(j) * size + i] = ToPixel(fn({x, y}, texel));
        }
    }
    return px;
}

// The glitter mask holds the amount in every channel, as the painter writes it.
std::vector<Color32> GlitterTexels(const NailFrame& f,
                                   const std::function<float(Vector2, float)>& fn) {
    return Texels(f, kGlitterSize, [&fn](Vector2 p, float texel) {
        const float g = std::clamp(fn(p, texel), 0.0f, 1.0f);
        return Color(g, g, g, g);
    });
}

// Draws motifs with Cairo in nail space over texels.
std::vector<Color32> DrawOver(const NailFrame& f, int size, const std::vector<Color32>& texels,
                              const std::function<void(cairo_t*)>& draw) {
    CairoCanvas c(size, size);
    c.SetPixels(texels);
    const cairo_matrix_t m = NailToTexture(f, size);
    cairo_set_matrix(c.cr(), &m);
    draw(c.cr());
    return c.Pixels();
}

void GlitterToGrey(std::vector<Color32>& glitter) {
    for (Color32& g : glitter) {
        g = Color32(g.a, g.a, g.a, g.a);
    }
}

// A heart of width about `size`, its point towards the cuticle (nail space has y up).
void HeartPath(cairo_t* cr, Vector2 centre, float size) {
    cairo_save(cr);
    cairo_translate(cr, centre.x, centre.y);
    cairo_scale(cr, size, size);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -0.5);
    cairo_curve_to(cr, -0.18, -0.33, -0.55, -0.08, -0.5, 0.18);
    cairo_curve_to(cr, -0.45, 0.46, -0.1, 0.52, 0, 0.26);
    cairo_curve_to(cr, 0.1, 0.52, 0.45, 0.46, 0.5, 0.18);
    cairo_curve_to(cr, 0.55, -0.08, 0.18, -0.33, 0, -0.5);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void Heart(cairo_t* cr, Vector2 centre, float size) {
    HeartPath(cr, centre, size);
    Source(cr, {0.84f, 0.2f, 0.4f, 1});
    cairo_fill(cr);
    // A glint on the upper left lobe, as a gel heart catches the light.
    cairo_save(cr);
    cairo_translate(cr, centre.x - 0.22 * size, centre.y + 0.2 * size);
    cairo_scale(cr, 0.1 * size, 0.07 * size);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_restore(cr);
    Source(cr, {1, 0.86f, 0.9f, 0.75f});
    cairo_fill(cr);
}

void Dot(cairo_t* cr, Vector2 centre, float radius, Color colour) {
    cairo_new_path(cr);
    cairo_arc(cr, centre.x, centre.y, radius, 0, 2 * std::numbers::pi);
    Source(cr, colour);
    cairo_fill(cr);
}

// --- design "0": soft pink french, a glitter accent on the ring finger, small hearts -------

const Color kSheerPink{0.96f, 0.75f, 0.78f, 1};
const Color kSheerPinkTip{0.98f, 0.84f, 0.85f, 1};
const Color kFrenchWhite{0.995f, 0.985f, 0.975f, 1};
const Color kShimmerLine{0.97f, 0.8f, 0.87f, 1};
constexpr float kSheerCoverage = 0.9f;
constexpr float kSmileLineWidth = 0.035f;

// Where the smile line runs: it follows the free edge and dips at the sides.
float SmileAt(const NailFrame& f, float x) {
    const float t = x / f.halfWidth();
    return FreeEdge(f, x) - (0.2f * f.length() + 0.14f * t * t);
}

Color FrenchTexel(const NailFrame& f, Vector2 p, float texel) {
    const Color base = Color::Lerp(kSheerPink, kSheerPinkTip, p.y / f.length());
    const float d = p.y - SmileAt(f, p.x);
    const float tip = Smoothstep(-texel, texel, d);
    const float line = 1.0f - Smoothstep(kSmileLineWidth * 0.5f - texel,
                                         kSmileLineWidth * 0.5f + texel, std::fabs(d));
    Color c = Color::Lerp(base, kFrenchWhite, tip);
    c = Color::Lerp(c, kShimmerLine, 0.8f * line);
    return Opaque(c, kSheerCoverage + (1.0f - kSheerCoverage) * std::max(tip, line));
}

float FrenchGlitter(const NailFrame& f, Vector2 p, float texel) {
    const float w = kSmileLineWidth * 0.7f;
    return 0.9f * (1.0f - Smoothstep(w - texel, w + texel, std::fabs(p.y - SmileAt(f, p.x))));
}

// The accent nail: pink glitter polish, deeper and densest towards the free edge.
Color AccentTexel(const NailFrame& f, Vector2 p) {
    const float t = Smoothstep(0.1f, 1.0f, p.y / f.length());
    return Opaque(Color::Lerp({0.97f, 0.8f, 0.84f, 1}, {0.93f, 0.58f, 0.7f, 1}, t), 1);
}

float AccentGlitter(const NailFrame& f, Vector2 p) {
    return 0.5f + 0.5f * Smoothstep(0.1f, 0.95f, p.y / f.length());
}

// Glitter polish shows its flakes even where the light does not catch them: silver and rose
// specks, crowding towards the free edge.
void PinkFlecks(cairo_t* cr, const NailFrame& f) {
    const Color silver{0.99f, 0.94f, 0.97f, 0.95f}, rose{0.85f, 0.42f, 0.58f, 0.9f};
    for (std::uint32_t i = 0; i < 320; ++i) {
        const float x = f.xMin + (f.xMax - f.xMin) * Hash01(i, 31);
        const float along = 1.0f - Hash01(i, 32) * Hash01(i, 33);
        const float radius = 0.006f + 0.01f * Hash01(i, 34);
        Dot(cr, {x, f.yMin + f.length() * along}, radius, i % 3 == 0 ? rose : silver);
    }
}

// Nail 4 (the ring finger) is the glitter accent; the index finger has a heart under the smile
// line and the little finger two.
NailArt FrenchNail(const NailFrame& f, int nail) {
    const bool accent = nail == 4;
    NailArt art;
    art.painting = Texels(f, kPaintingSize, [&](Vector2 p, float texel) {
        return accent ? AccentTexel(f, p) : FrenchTexel(f, p, texel);
    });
    art.glitter = GlitterTexels(f, [&](Vector2 p, float texel) {
        return accent ? AccentGlitter(f, p) : FrenchGlitter(f, p, texel);
    });
    art.painting = DrawOver(f, kPaintingSize, art.painting, [&](cairo_t* cr) {
        if (accent) {
            PinkFlecks(cr, f);
        } else if (nail == 2) {
            Heart(cr, {0.14f, SmileAt(f, 0.14f) - 0.21f}, 0.3f);
        } else if (nail == 5) {
            Heart(cr, {-0.12f, SmileAt(f, -0.12f) - 0.2f}, 0.27f);
            Heart(cr, {0.17f, SmileAt(f, 0.17f) - 0.45f}, 0.19f);
        }
    });
    return art;
}

// --- design "1": rose-to-burgundy ombre, gold glitter tips, gold dots ---------------------

const Color kRose{0.88f, 0.5f, 0.58f, 1};
const Color kBerry{0.66f, 0.16f, 0.3f, 1};
const Color kBurgundy{0.4f, 0.04f, 0.13f, 1};
const Color kGold{0.85f, 0.68f, 0.34f, 1};
const Color kPaleGold{0.98f, 0.9f, 0.66f, 1};

Color OmbreAt(const NailFrame& f, float y) {
    const float t = y / f.length();
    return t < 0.45f ? Color::Lerp(kRose, kBerry, Smoothstep(0.0f, 0.45f, t))
                     : Color::Lerp(kBerry, kBurgundy, Smoothstep(0.45f, 0.85f, t));
}

// How far below the free edge the gold starts to fade out, and where it is gone.
constexpr float kGoldFull = 0.15f;
constexpr float kGoldGone = 0.3f;

Color OmbreTexel(const NailFrame& f, Vector2 p) {
    const float below = FreeEdge(f, p.x) - p.y;
    return Color::Lerp(OmbreAt(f, p.y), kGold, Smoothstep(kGoldGone, kGoldFull, below));
}

float OmbreGlitter(const NailFrame& f, Vector2 p) {
    return Smoothstep(kGoldGone + 0.06f, kGoldFull, FreeEdge(f, p.x) - p.y);
}

// Loose gold flakes below the tip, thinning out towards the cuticle.
void GoldFlakes(cairo_t* cr, const NailFrame& f, std::uint32_t seed, Color colour) {
    for (std::uint32_t i = 0; i < 110; ++i) {
        const float x = f.xMin + (f.xMax - f.xMin) * Hash01(i, seed);
        const float spread = Hash01(i, seed + 1);
        const float below = kGoldFull + 0.4f * spread * spread;
        const float radius = 0.007f + 0.011f * Hash01(i, seed + 2);
        Dot(cr, {x, FreeEdge(f, x) - below}, radius, colour);
    }
}

// A dotting-tool flower: five gold petals round a rose centre.
void DotFlower(cairo_t* cr, Vector2 centre, float radius, bool glitter) {
    for (int i = 0; i < 5; ++i) {
        const double a = std::numbers::pi / 2 + 2 * std::numbers::pi * i / 5;
        const Vector2 petal(centre.x + radius * static_cast<float>(std::cos(a)),
                            centre.y + radius * static_cast<float>(std::sin(a)));
        Dot(cr, petal, 0.48f * radius, glitter ? Color::white() : kGold);
        if (!glitter) {
            Dot(cr, petal + Vector2(-0.12f, 0.14f) * radius, 0.14f * radius, kPaleGold);
        }
    }
    Dot(cr, centre, 0.4f * radius, glitter ? Color(1, 1, 1, 0.3f) : kRose);
}

// Nail 1 (the big toe) has a dotted flower, nail 3 a single gold dot.
void OmbreMotifs(cairo_t* cr, const NailFrame& f, int nail, bool glitter) {
    const Color gold = glitter ? Color::white() : kGold;
    GoldFlakes(cr, f, 40u + static_cast<std::uint32_t>(nail), gold);
    if (nail == 1) {
        DotFlower(cr, {0.0f, 0.42f * f.length()}, 0.15f, glitter);
    } else if (nail == 3) {
        Dot(cr, {0.0f, 0.4f * f.length()}, 0.075f, gold);
        if (!glitter) {
            Dot(cr, {-0.02f, 0.42f * f.length()}, 0.022f, kPaleGold);
        }
    }
}

NailArt OmbreNail(const NailFrame& f, int nail) {
    NailArt art;
    art.painting = Texels(f, kPaintingSize, [&](Vector2 p, float) { return OmbreTexel(f, p); });
    art.glitter = GlitterTexels(f, [&](Vector2 p, float) { return OmbreGlitter(f, p); });
    art.painting = DrawOver(f, kPaintingSize, art.painting,
                            [&](cairo_t* cr) { OmbreMotifs(cr, f, nail, false); });
    art.glitter = DrawOver(f, kGlitterSize, art.glitter,
                           [&](cairo_t* cr) { OmbreMotifs(cr, f, nail, true); });
    GlitterToGrey(art.glitter);
    return art;
}

// --- thumbnails ---------------------------------------------------------------------------

// A finger or toe seen from above: a rounded stroke from its base to the tip's centre, and
// its nail (width as a share of the digit's, free edge past the tip's centre in digit widths).
struct Digit {
    Vector2 base, tip; // thumbnail pixels, y down
    float width;
    float nailShare;
    float edgePastTip;
};

struct SkinTones {
    Color light, mid, shade;
};

Vector2 Direction(const Digit& d) {
    const Vector2 v = d.tip - d.base;
    return v / std::sqrt(v.x * v.x + v.y * v.y);
}

void DigitStroke(cairo_t* cr, const Digit& d, double extra, Vector2 shift) {
    cairo_new_path(cr);
    cairo_move_to(cr, d.base.x + shift.x, d.base.y + shift.y);
    cairo_line_to(cr, d.tip.x + shift.x, d.tip.y + shift.y);
    cairo_set_line_width(cr, d.width + extra);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// The back of the hand or the foot: an ellipse, turned by angle (radians, clockwise).
struct Back {
    Vector2 centre, radius;
    double angle;
};

// The path stays in device space after the transform is undone.
void BackPath(cairo_t* cr, const Back& back, double grow, Vector2 shift) {
    cairo_save(cr);
    cairo_translate(cr, back.centre.x + shift.x, back.centre.y + shift.y);
    cairo_rotate(cr, back.angle);
    cairo_scale(cr, back.radius.x + grow, back.radius.y + grow);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_restore(cr);
}

// A soft shadow below and to the right, as from a light above left.
void Shadow(cairo_t* cr, const std::vector<Digit>& digits, const Back& back) {
    const Vector2 shift(5, 7);
    for (int ring = 0; ring < 4; ++ring) {
        const double extra = 2.0 + 4.0 * ring;
        SetColor(cr, 0.4f, 0.22f, 0.25f, 0.045f);
        for (const Digit& d : digits) {
            DigitStroke(cr, d, extra, shift);
        }
        BackPath(cr, back, extra / 2, shift);
        cairo_fill(cr);
    }
}

// Skin shaded across the digit, lighter along its middle, so it reads as round.
void DrawDigit(cairo_t* cr, const Digit& d, const SkinTones& skin) {
    const Vector2 dir = Direction(d);
    const Vector2 across(-dir.y, dir.x);
    const Vector2 mid = (d.base + d.tip) * 0.5f;
    Source(cr, skin.shade);
    DigitStroke(cr, d, 1.5, {0, 0});
    const Vector2 a = mid - across * (d.width * 0.5f), b = mid + across * (d.width * 0.5f);
    cairo_pattern_t* shading = cairo_pattern_create_linear(a.x, a.y, b.x, b.y);
    cairo_pattern_add_color_stop_rgb(shading, 0.0, skin.shade.r, skin.shade.g, skin.shade.b);
    cairo_pattern_add_color_stop_rgb(shading, 0.3, skin.mid.r, skin.mid.g, skin.mid.b);
    cairo_pattern_add_color_stop_rgb(shading, 0.55, skin.light.r, skin.light.g, skin.light.b);
    cairo_pattern_add_color_stop_rgb(shading, 1.0, skin.mid.r, skin.mid.g, skin.mid.b);
    cairo_set_source(cr, shading);
    DigitStroke(cr, d, -1.0, {0, 0});
    cairo_pattern_destroy(shading);
}

// The edge of the back of the hand (or the foot), drawn before the digits: they cover it
// where they grow out of it.
void BackEdge(cairo_t* cr, const Back& back, const SkinTones& skin) {
    BackPath(cr, back, 0, {0, 0});
    Source(cr, skin.shade);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// Drawn over the digits' roots, shaded towards its edge no darker than a digit's side.
void DrawBack(cairo_t* cr, const Back& back, const SkinTones& skin) {
    BackPath(cr, back, 0, {0, 0});
    cairo_pattern_t* shading = cairo_pattern_create_radial(-0.15, -0.25, 0.1, 0, 0, 1);
    cairo_pattern_add_color_stop_rgb(shading, 0.0, skin.light.r, skin.light.g, skin.light.b);
    cairo_pattern_add_color_stop_rgb(shading, 1.0, skin.mid.r, skin.mid.g, skin.mid.b);
    // The gradient is laid out on the unit circle of the ellipse.
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, back.centre.x, back.centre.y);
    cairo_matrix_rotate(&m, back.angle);
    cairo_matrix_scale(&m, back.radius.x, back.radius.y);
    cairo_matrix_invert(&m);
    cairo_pattern_set_matrix(shading, &m);
    cairo_set_source(cr, shading);
    cairo_fill(cr);
    cairo_pattern_destroy(shading);
}

Color TexelAt(const std::vector<Color32>& px, int size, float u, float v) {
    const int i = std::clamp(static_cast<int>(u * size), 0, size - 1);
    const int j = std::clamp(static_cast<int>(v * size), 0, size - 1);
    return px[static_cast<std::size_t>(j) * size + i];
}

// Flakes catching the light where the glitter mask says, tinted like the shader tints them.
void Sparkles(cairo_t* cr, const NailFrame& f, const NailArt& art, float nailWidth,
              std::uint32_t seed) {
    const float area = (f.xMax - f.xMin) * f.length() * nailWidth * nailWidth;
    const auto count = static_cast<std::uint32_t>(area * 0.45f);
    for (std::uint32_t i = 0; i < count; ++i) {
        const float x = f.xMin + (f.xMax - f.xMin) * Hash01(i, seed);
        const float y = f.yMin + f.length() * Hash01(i, seed + 1);
        const float amount = TexelAt(art.glitter, kGlitterSize, f.U(x), f.V(y)).a;
        if (Hash01(i, seed + 2) >= amount * 0.55f) {
            continue;
        }
        const Color paint = TexelAt(art.painting, kPaintingSize, f.U(x), f.V(y));
        const float bright = Hash01(i, seed + 3);
        const Color flake = Opaque(Color::Lerp(paint, Color::white(), 0.45f + 0.45f * bright),
                                   0.55f + 0.45f * bright);
        Dot(cr, {x, y}, (0.35f + 0.5f * bright) / nailWidth, flake);
    }
}

// The gel coat's reflection of a window: a soft streak down one side of the nail.
void Gloss(cairo_t* cr, const NailFrame& f) {
    cairo_save(cr);
    cairo_translate(cr, -0.4 * f.halfWidth(), 0.5 * f.length());
    cairo_scale(cr, 0.075, 0.32 * f.length());
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_restore(cr);
    cairo_pattern_t* streak = cairo_pattern_create_linear(0, 0, 0, f.length());
    cairo_pattern_add_color_stop_rgba(streak, 0.0, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(streak, 0.5, 1, 1, 1, 0.45);
    cairo_pattern_add_color_stop_rgba(streak, 1.0, 1, 1, 1, 0.1);
    cairo_set_source(cr, streak);
    cairo_fill(cr);
    cairo_pattern_destroy(streak);
}

// The painting texture over the nail, placed as the shape's uv places it.
void PaintTexture(cairo_t* cr, const NailFrame& f, const std::vector<Color32>& texels) {
    CairoCanvas painting(kPaintingSize, kPaintingSize);
    painting.SetPixels(texels);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(cairo_get_target(painting.cr()));
    const cairo_matrix_t toTexture = NailToTexture(f, kPaintingSize);
    cairo_pattern_set_matrix(pattern, &toTexture);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
    cairo_set_source(cr, pattern);
    cairo_paint(cr);
    cairo_pattern_destroy(pattern);
}

// One painted nail on its digit: the natural nail, the painting texture mapped by the shape's
// uv, its glitter, the gloss and a fine edge.
void DrawNail(cairo_t* cr, const Digit& d, const NailFrame& f, const NailArt& art,
              std::uint32_t seed) {
    const Vector2 dir = Direction(d);
    const float nailWidth = d.width * d.nailShare;
    const Vector2 edge = d.tip + dir * (d.edgePastTip * d.width);
    const Vector2 cuticle = edge - dir * (f.yMax * nailWidth);
    cairo_save(cr);
    cairo_translate(cr, cuticle.x, cuticle.y);
    cairo_rotate(cr, std::atan2(dir.x, -dir.y));
    cairo_scale(cr, nailWidth, -nailWidth);
    OutlinePath(cr, f);
    SetColor(cr, 0.93f, 0.78f, 0.76f);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    PaintTexture(cr, f, art.painting);
    Sparkles(cr, f, art, nailWidth, seed);
    Gloss(cr, f);
    cairo_restore(cr);
    OutlinePath(cr, f);
    cairo_restore(cr);
    cairo_set_line_width(cr, 0.8);
    SetColor(cr, 0.45f, 0.25f, 0.25f, 0.35f);
    cairo_stroke(cr);
}

struct ThumbnailScene {
    Color top, bottom, bokeh;
    SkinTones skin;
    Back back;
    std::vector<Digit> digits;  // nails 1..5 in order
    std::vector<float> creases; // across each digit, from its tip in digit widths
};

// The faint lines over a finger's joints.
void Creases(cairo_t* cr, const Digit& d, const std::vector<float>& at, const SkinTones& skin) {
    const Vector2 dir = Direction(d);
    const Vector2 across(-dir.y, dir.x);
    for (float distance : at) {
        const Vector2 c = d.tip - dir * (distance * d.width);
        const Vector2 a = c - across * (0.28f * d.width), b = c + across * (0.28f * d.width);
        const Vector2 bend = c + dir * (0.08f * d.width);
        cairo_new_path(cr);
        cairo_move_to(cr, a.x, a.y);
        cairo_curve_to(cr, bend.x - across.x * 2, bend.y - across.y * 2, bend.x + across.x * 2,
                       bend.y + across.y * 2, b.x, b.y);
        SetColor(cr, skin.shade.r, skin.shade.g, skin.shade.b, 0.45f);
        cairo_set_line_width(cr, 0.9);
        cairo_stroke(cr);
    }
}

void Background(cairo_t* cr, const ThumbnailScene& s, std::uint32_t seed) {
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, kThumbHeight);
    cairo_pattern_add_color_stop_rgb(sky, 0, s.top.r, s.top.g, s.top.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, s.bottom.r, s.bottom.g, s.bottom.b);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    // Out-of-focus lights behind the model.
    for (std::uint32_t i = 0; i < 14; ++i) {
        const double x = kThumbWidth * Hash01(i, seed), y = kThumbHeight * Hash01(i, seed + 1);
        const double r = 8 + 22 * Hash01(i, seed + 2);
        cairo_pattern_t* glow = cairo_pattern_create_radial(x, y, 0, x, y, r);
        cairo_pattern_add_color_stop_rgba(glow, 0, s.bokeh.r, s.bokeh.g, s.bokeh.b, s.bokeh.a);
        cairo_pattern_add_color_stop_rgba(glow, 0.8, s.bokeh.r, s.bokeh.g, s.bokeh.b,
                                          s.bokeh.a * 0.6);
        cairo_pattern_add_color_stop_rgba(glow, 1, s.bokeh.r, s.bokeh.g, s.bokeh.b, 0);
        cairo_set_source(cr, glow);
        cairo_arc(cr, x, y, r, 0, 2 * std::numbers::pi);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
    }
}

void Vignette(cairo_t* cr) {
    cairo_pattern_t* v = cairo_pattern_create_radial(kThumbWidth / 2.0, kThumbHeight / 2.0, 60,
                                                     kThumbWidth / 2.0, kThumbHeight / 2.0, 200);
    cairo_pattern_add_color_stop_rgba(v, 0, 0.3, 0.15, 0.2, 0);
    cairo_pattern_add_color_stop_rgba(v, 1, 0.3, 0.15, 0.2, 0.18);
    cairo_set_source(cr, v);
    cairo_paint(cr);
    cairo_pattern_destroy(v);
}

std::vector<Color32> Thumbnail(const ThumbnailScene& s, const NailFrame& f,
                               const std::array<NailArt, kNailCount>& nails, std::uint32_t seed) {
    CairoCanvas c(kThumbWidth, kThumbHeight);
    cairo_t* cr = c.cr();
    Background(cr, s, seed);
    Shadow(cr, s.digits, s.back);
    BackEdge(cr, s.back, s.skin);
    // From the little finger (or toe) inwards, so each digit lies over its outer neighbour;
    // the back of the hand (or the foot) covers their roots.
    for (std::size_t i = s.digits.size(); i-- > 0;) {
        DrawDigit(cr, s.digits[i], s.skin);
        Creases(cr, s.digits[i], s.creases, s.skin);
    }
    DrawBack(cr, s.back, s.skin);
    for (std::size_t i = 0; i < s.digits.size(); ++i) {
        DrawNail(cr, s.digits[i], f, nails[i], seed + 10 * static_cast<std::uint32_t>(i));
    }
    Vignette(cr);
    std::vector<Color32> px = c.Pixels();
    for (Color32& p : px) {
        p.a = 255;
    }
    return px;
}

// The back of a right hand, fingers up, the thumb on the left (as the hand camera sees it).
ThumbnailScene HandScene() {
    ThumbnailScene s;
    s.top = {0.99f, 0.93f, 0.93f, 1};
    s.bottom = {0.95f, 0.83f, 0.86f, 1};
    s.bokeh = {1, 1, 1, 0.28f};
    s.skin = {{0.97f, 0.85f, 0.77f, 1}, {0.92f, 0.77f, 0.68f, 1}, {0.79f, 0.6f, 0.52f, 1}};
    s.back = {{190, 224}, {114, 72}, 0.0};
    s.creases = {1.6f, 2.7f};
    s.digits = {{{108, 190}, {64, 124}, 31, 0.72f, 0.42f},
                {{133, 160}, {124, 62}, 29, 0.74f, 0.6f},
                {{167, 156}, {166, 46}, 31, 0.74f, 0.6f},
                {{201, 160}, {208, 59}, 29, 0.74f, 0.6f},
                {{232, 170}, {246, 94}, 24, 0.74f, 0.6f}};
    return s;
}

// A right foot from above, toes up: the big toe on the left.
ThumbnailScene FootScene() {
    ThumbnailScene s;
    s.top = {0.97f, 0.92f, 0.86f, 1};
    s.bottom = {0.88f, 0.77f, 0.77f, 1};
    s.bokeh = {1, 0.93f, 0.78f, 0.25f};
    s.skin = {{0.9f, 0.75f, 0.6f, 1}, {0.84f, 0.67f, 0.53f, 1}, {0.68f, 0.5f, 0.39f, 1}};
    s.back = {{160, 245}, {170, 105}, 0.3};
    s.digits = {{{122, 150}, {118, 80}, 58, 0.66f, 0.26f},
                {{172, 156}, {176, 96}, 37, 0.64f, 0.28f},
                {{208, 168}, {213, 114}, 33, 0.64f, 0.28f},
                {{236, 182}, {243, 132}, 29, 0.64f, 0.28f},
                {{260, 196}, {270, 152}, 25, 0.64f, 0.28f}};
    return s;
}

// --- the design file ----------------------------------------------------------------------

// As the game writes a design of five nails without stickers, rhinestones or rings.
std::string DesignFile(int skin, const std::string& shape, bool hand) {
    pugi::xml_document doc;
    pugi::xml_node declaration = doc.prepend_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("utf-8");
    pugi::xml_node root = doc.append_child("saka");
    root.append_attribute("bojaKozeIndex").set_value(skin);
    root.append_attribute("noktiShape").set_value(shape.c_str());
    root.append_attribute("isNailModel").set_value(hand ? "1" : "0");
    for (int k = 1; k <= kNailCount; ++k) {
        root.append_child("nokatItem");
    }
    std::ostringstream text;
    doc.save(text, "  ", pugi::format_default, pugi::encoding_utf8);
    return text.str();
}

struct BuiltinDesign {
    std::string name;
    bool hand;
    int skin;          // the game's skin tint index
    std::string shape; // the nail shape a hand design shows; a foot has none
    int frameShape;    // 0-based NailShapes() index the textures are laid out for
    NailArt (*paint)(const NailFrame&, int nail);
    ThumbnailScene (*scene)();
};

int ShapeIndex(const std::string& name) {
    const auto& shapes = NailShapes();
    const auto it = std::find_if(shapes.begin(), shapes.end(),
                                 [&name](const NailShapeInfo& s) { return s.name == name; });
    if (it == shapes.end()) {
        throw std::logic_error("no nail shape " + name);
    }
    return static_cast<int>(it - shapes.begin());
}

void WriteDesign(AssetWriter& out, const BuiltinDesign& d) {
    const NailFrame frame = FrameOf(d.frameShape);
    std::array<NailArt, kNailCount> nails;
    for (int k = 1; k <= kNailCount; ++k) {
        NailArt& art = nails[static_cast<std::size_t>(k - 1)];
        art = d.paint(frame, k);
        const std::string suffix = std::to_string(k) + "_" + d.name;
        out.WritePng("StreamingAssets/Save/Textures/TexCrtanje" + suffix, kPaintingSize,
                     kPaintingSize, art.painting);
        out.WritePng("StreamingAssets/Save/Textures/TexMaskaSljokice" + suffix, kGlitterSize,
                     kGlitterSize, art.glitter);
    }
    out.WriteText("StreamingAssets/Save/XML/SakaSave" + d.name + ".xml",
                  DesignFile(d.skin, d.shape, d.hand));
    const std::uint32_t seed = 700u + static_cast<std::uint32_t>(d.name[0]);
    out.WritePng("StreamingAssets/thumbScreenShoot" + d.name, kThumbWidth, kThumbHeight,
                 Thumbnail(d.scene(), frame, nails, seed));
}

} // namespace

void WriteBuiltinDesigns(AssetWriter& out) {
    // The foot's toenails are all the short natural shape.
    const BuiltinDesign designs[] = {
        {"0", true, 0, "New2", ShapeIndex("New2"), FrenchNail, HandScene},
        {"1", false, 2, "", ShapeIndex("New11"), OmbreNail, FootScene},
    };
    for (const BuiltinDesign& d : designs) {
        WriteDesign(out, d);
    }
}
