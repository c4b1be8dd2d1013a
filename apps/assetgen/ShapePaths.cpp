/*
 * Turns a motif or a short text into Cairo path geometry, worked out as fractions of a size round
 * a centre, so the same numbers serve large and small drawings. MotifPath picks a shape and builds
 * it from the helpers above it; it appends to the context's current path and leaves filling,
 * stroking and clearing to the caller. StrokeText differs: it paints its letters itself, glyph by
 * glyph, from the polyline table, while StrokeTextWidth adds up the same advances without drawing.
 * Angles follow Cairo's y-down space, so they grow clockwise and -pi/2 points up.
 */
#include "ShapePaths.h"

#include <cmath>
#include <numbers>

namespace {

// The outline starts at the bottom tip, climbs the left flank, crosses the two lobes and comes
// down the right. With a radius of a quarter of s, the first arc ends at cx, exactly where the
// second begins.
void Heart(cairo_t* cr, double cx, double cy, double s) {
    const double r = s * 0.25;
    cairo_move_to(cr, cx, cy + s * 0.42);
    cairo_curve_to(cr, cx - s * 0.1, cy + s * 0.3, cx - s * 0.5, cy + s * 0.1, cx - s * 0.5,
                   cy - s * 0.12);
    // pi to 2 pi runs over the top in y-down space. cairo_arc also joins the current point to its
    // start with a line, here the short step from cy - 0.12 s to cy - 0.14 s.
    cairo_arc(cr, cx - r, cy - s * 0.14, r, std::numbers::pi, 2 * std::numbers::pi);
    cairo_arc(cr, cx + r, cy - s * 0.14, r, std::numbers::pi, 2 * std::numbers::pi);
    cairo_curve_to(cr, cx + s * 0.5, cy + s * 0.1, cx + s * 0.1, cy + s * 0.3, cx, cy + s * 0.42);
    cairo_close_path(cr);
}

// Walks 2 * points corners, even ones on the outer radius and odd ones on the inner. With turn 0
// the first outer corner points straight up; five points give ten corners 36 degrees apart.
void StarPoints(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
                double turn) {
    for (int i = 0; i < points * 2; ++i) {
        const double a = turn - std::numbers::pi / 2 + std::numbers::pi * i / points;
        const double r = i % 2 == 0 ? outer : inner;
        const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double r) {
    // Without a new sub-path the arc would be tied by a line to whatever was added before it, such
    // as the previous part of a composite motif.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * std::numbers::pi);
    cairo_close_path(cr);
}

// Draws a unit circle through a moved, turned and stretched matrix. Cairo transforms points as
// they are added and does not save the path with the state, so the ellipse survives the restore
// and a later stroke keeps an even width. A zero radius would make the matrix singular and put the
// context in error.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// Five petals, 72 degrees apart, the first pointing up. Centre distance and long radius are both
// 0.22 s, so a petal runs from the middle out to 0.44 s. The parts wind the same way, so a fill
// under Cairo's default rule merges their overlaps, while a stroke still shows the inner edges.
void Flower(cairo_t* cr, double cx, double cy, double s) {
    for (int i = 0; i < 5; ++i) {
        const double a = -std::numbers::pi / 2 + 2 * std::numbers::pi * i / 5;
        Ellipse(cr, cx + s * 0.22 * std::cos(a), cy + s * 0.22 * std::sin(a), s * 0.22, s * 0.15,
                a);
    }
    Circle(cr, cx, cy, s * 0.13);
}

// side flips both the offset and the tilt, which mirrors the wings; the body ellipse then overlaps
// their inner edges.
void Butterfly(cairo_t* cr, double cx, double cy, double s) {
    for (int side = -1; side <= 1; side += 2) {
        Ellipse(cr, cx + side * s * 0.22, cy - s * 0.14, s * 0.24, s * 0.18, side * 0.5);
        Ellipse(cr, cx + side * s * 0.17, cy + s * 0.18, s * 0.16, s * 0.13, -side * 0.5);
    }
    Ellipse(cr, cx, cy, s * 0.05, s * 0.3, 0);
}

void Bow(cairo_t* cr, double cx, double cy, double s) {
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, cx, cy);
        cairo_curve_to(cr, cx + side * s * 0.2, cy - s * 0.35, cx + side * s * 0.5, cy - s * 0.3,
                       cx + side * s * 0.48, cy);
        cairo_curve_to(cr, cx + side * s * 0.5, cy + s * 0.3, cx + side * s * 0.2, cy + s * 0.35,
                       cx, cy);
        cairo_close_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + side * s * 0.12, cy + s * 0.45);
        cairo_line_to(cr, cx + side * s * 0.26, cy + s * 0.4);
        cairo_close_path(cr);
    }
    Circle(cr, cx, cy, s * 0.09);
}

// The outer arc goes clockwise round the left, and the inner one, shifted 0.18 s to the right,
// comes back the other way, leaving a crescent open to the right. It is thickest at the left: from
// -0.42 s to 0.18 - 0.32 = -0.14 s.
void Moon(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, s * 0.42, std::numbers::pi * 0.35, std::numbers::pi * 1.65);
    cairo_arc_negative(cr, cx + s * 0.18, cy, s * 0.32, std::numbers::pi * 1.45,
                       std::numbers::pi * 0.55);
    cairo_close_path(cr);
}

// The half circle starts where the right flank ends and stops where the left one begins, so no
// joining lines appear. Angles 0 to pi pass through the bottom.
void Drop(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx, cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 0.15, cy - s * 0.2, cx + s * 0.32, cy, cx + s * 0.32,
                   cy + s * 0.15);
    cairo_arc(cr, cx, cy + s * 0.15, s * 0.32, 0, std::numbers::pi);
    cairo_curve_to(cr, cx - s * 0.32, cy, cx - s * 0.15, cy - s * 0.2, cx, cy - s * 0.45);
    cairo_close_path(cr);
}

void Leaf(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s * 0.4, cy + s * 0.4);
    cairo_curve_to(cr, cx - s * 0.4, cy - s * 0.2, cx, cy - s * 0.45, cx + s * 0.45, cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 0.45, cy, cx + s * 0.2, cy + s * 0.4, cx - s * 0.4, cy + s * 0.4);
    cairo_close_path(cr);
}

// pts holds offsets from the centre as fractions of s. The pointer carries no length, so n must
// match the table: a larger n would read past its end.
void Polygon(cairo_t* cr, double cx, double cy, double s, const double (*pts)[2], int n) {
    for (int i = 0; i < n; ++i) {
        const double x = cx + s * pts[i][0], y = cy + s * pts[i][1];
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void Cat(cairo_t* cr, double cx, double cy, double s) {
    Ellipse(cr, cx, cy + s * 0.06, s * 0.38, s * 0.32, 0);
    const double ears[2][3][2] = {{{-0.36, -0.05}, {-0.3, -0.45}, {-0.08, -0.22}},
                                  {{0.36, -0.05}, {0.3, -0.45}, {0.08, -0.22}}};
    Polygon(cr, cx, cy, s, ears[0], 3);
    Polygon(cr, cx, cy, s, ears[1], 3);
}

// The opposite tilts lean the ear tops outwards, and the ears reach down into the head so that a
// fill joins them.
void Bunny(cairo_t* cr, double cx, double cy, double s) {
    Circle(cr, cx, cy + s * 0.16, s * 0.28);
    Ellipse(cr, cx - s * 0.12, cy - s * 0.22, s * 0.08, s * 0.24, -0.15);
    Ellipse(cr, cx + s * 0.12, cy - s * 0.22, s * 0.08, s * 0.24, 0.15);
}

void Bear(cairo_t* cr, double cx, double cy, double s) {
    Circle(cr, cx, cy + s * 0.05, s * 0.34);
    Circle(cr, cx - s * 0.28, cy - s * 0.26, s * 0.13);
    Circle(cr, cx + s * 0.28, cy - s * 0.26, s * 0.13);
}

void Paw(cairo_t* cr, double cx, double cy, double s) {
    Ellipse(cr, cx, cy + s * 0.15, s * 0.24, s * 0.2, 0);
    const double toes[4][2] = {{-0.3, -0.08}, {-0.11, -0.3}, {0.11, -0.3}, {0.3, -0.08}};
    for (const auto& t : toes) {
        // The sideways offset doubles as the tilt in radians: the toe at -0.3 leans 0.3 to the
        // left, the inner ones barely.
        Ellipse(cr, cx + s * t[0], cy + s * t[1], s * 0.09, s * 0.12, t[0]);
    }
}

void Sun(cairo_t* cr, double cx, double cy, double s) {
    StarPoints(cr, cx, cy, s * 0.48, s * 0.32, 12, 0);
}

void Crown(cairo_t* cr, double cx, double cy, double s) {
    const double pts[][2] = {{-0.42, 0.3}, {-0.45, -0.25}, {-0.22, 0.0}, {0.0, -0.35},
                             {0.22, 0.0},  {0.45, -0.25},  {0.42, 0.3}};
    Polygon(cr, cx, cy, s, pts, 7);
}

// The outer circles and the rectangle all end at cy + 0.25 s (0.05 + 0.2 and 0.08 + 0.17), which
// gives the cloud its flat base.
void Cloud(cairo_t* cr, double cx, double cy, double s) {
    Circle(cr, cx - s * 0.2, cy + s * 0.05, s * 0.2);
    Circle(cr, cx + s * 0.05, cy - s * 0.08, s * 0.26);
    Circle(cr, cx + s * 0.28, cy + s * 0.08, s * 0.17);
    cairo_rectangle(cr, cx - s * 0.2, cy + s * 0.05, s * 0.48, s * 0.2);
}

void Note(cairo_t* cr, double cx, double cy, double s) {
    Ellipse(cr, cx - s * 0.12, cy + s * 0.28, s * 0.15, s * 0.11, -0.4);
    cairo_rectangle(cr, cx - s * 0.01, cy - s * 0.4, s * 0.06, s * 0.68);
    const double flag[][2] = {{0.05, -0.4}, {0.3, -0.25}, {0.3, -0.1}, {0.05, -0.22}};
    Polygon(cr, cx, cy, s, flag, 4);
}

// An arm is drawn pointing up in a frame moved to the centre and turned 60 degrees a step, hence
// the zero centre passed to Polygon. Restoring after each arm keeps the turns from adding up.
void Snowflake(cairo_t* cr, double cx, double cy, double s) {
    for (int i = 0; i < 6; ++i) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, std::numbers::pi * i / 3);
        cairo_rectangle(cr, -s * 0.035, -s * 0.46, s * 0.07, s * 0.46);
        const double arm[][2] = {{0, -0.3}, {0.16, -0.42}, {0.19, -0.38}, {0, -0.22}};
        Polygon(cr, 0, 0, s, arm, 4);
        const double arm2[][2] = {{0, -0.3}, {-0.16, -0.42}, {-0.19, -0.38}, {0, -0.22}};
        Polygon(cr, 0, 0, s, arm2, 4);
        cairo_restore(cr);
    }
}

// The stroke font: each glyph a list of polylines in a 0..1 box (y down), width 0.7.
struct Stroke {
    // Points in use, at most 6; the first stroke of R takes them all.
    int count;
    double pts[6][2];
};
// width is the advance without the gap, as a fraction of the letter height. strokes tells how many
// of the three entries in s are in use; the rest are zero.
struct Glyph {
    char c;
    double width;
    int strokes;
    Stroke s[3];
};

// Find scans by character, so the order is free. A new letter needs just an entry here, with count
// and strokes agreeing with its points.
const Glyph kGlyphs[] = {
    {'A', 0.72, 2, {{3, {{0, 1}, {0.36, 0}, {0.72, 1}}}, {2, {{0.14, 0.62}, {0.58, 0.62}}}}},
    {'E', 0.56, 2, {{4, {{0.56, 0}, {0, 0}, {0, 1}, {0.56, 1}}}, {2, {{0, 0.5}, {0.46, 0.5}}}}},
    {'I', 0.12, 1, {{2, {{0.06, 0}, {0.06, 1}}}}},
    {'L', 0.52, 1, {{3, {{0, 0}, {0, 1}, {0.52, 1}}}}},
    {'N', 0.66, 1, {{4, {{0, 1}, {0, 0}, {0.66, 1}, {0.66, 0}}}}},
    {'R',
     0.6,
     2,
     {{6, {{0, 1}, {0, 0}, {0.42, 0}, {0.58, 0.14}, {0.58, 0.34}, {0.42, 0.48}}},
      {3, {{0.42, 0.48}, {0, 0.48}, {0.6, 1}}}}},
    {'T', 0.62, 2, {{2, {{0, 0}, {0.62, 0}}}, {2, {{0.31, 0}, {0.31, 1}}}}},
    {'V', 0.7, 1, {{3, {{0, 0}, {0.35, 1}, {0.7, 0}}}}},
};

// Returns null for a character without a glyph, such as the space. Both text functions then leave
// a blank 0.4 of the height wide, plus the usual gap. Lower case finds nothing.
const Glyph* Find(char c) {
    for (const auto& g : kGlyphs) {
        if (g.c == c)
            return &g;
    }
    return nullptr;
}

// The gap after a character, as a fraction of the text height.
constexpr double kSpacing = 0.22;

} // namespace

// Starts no new path, so a caller can gather several motifs for one fill, and a path still pending
// from earlier would be painted along with the motif. A value outside the enum adds nothing.
void MotifPath(cairo_t* cr, Motif motif, double cx, double cy, double s) {
    switch (motif) {
    case Motif::Heart:
        Heart(cr, cx, cy, s);
        break;
    case Motif::Star:
        StarPoints(cr, cx, cy, s * 0.5, s * 0.2, 5, 0);
        break;
    case Motif::Flower:
        Flower(cr, cx, cy, s);
        break;
    case Motif::Butterfly:
        Butterfly(cr, cx, cy, s);
        break;
    case Motif::Bow:
        Bow(cr, cx, cy, s);
        break;
    case Motif::Circle:
        Circle(cr, cx, cy, s * 0.42);
        break;
    case Motif::Moon:
        Moon(cr, cx, cy, s);
        break;
    case Motif::Drop:
        Drop(cr, cx, cy, s);
        break;
    case Motif::Leaf:
        Leaf(cr, cx, cy, s);
        break;
    case Motif::Diamond: {
        const double pts[][2] = {{0, -0.48}, {0.34, 0}, {0, 0.48}, {-0.34, 0}};
        Polygon(cr, cx, cy, s, pts, 4);
        break;
    }
    case Motif::Lightning: {
        const double pts[][2] = {{0.1, -0.48},  {-0.25, 0.05}, {0, 0.05},    {-0.12, 0.48},
                                 {0.26, -0.08}, {0.02, -0.08}, {0.18, -0.48}};
        Polygon(cr, cx, cy, s, pts, 7);
        break;
    }
    case Motif::Cherry:
        Circle(cr, cx - s * 0.17, cy + s * 0.22, s * 0.17);
        Circle(cr, cx + s * 0.18, cy + s * 0.26, s * 0.17);
        Leaf(cr, cx + s * 0.12, cy - s * 0.3, s * 0.35);
        break;
    case Motif::Strawberry:
        cairo_move_to(cr, cx, cy + s * 0.45);
        cairo_curve_to(cr, cx - s * 0.5, cy + s * 0.1, cx - s * 0.42, cy - s * 0.3, cx,
                       cy - s * 0.25);
        cairo_curve_to(cr, cx + s * 0.42, cy - s * 0.3, cx + s * 0.5, cy + s * 0.1, cx,
                       cy + s * 0.45);
        cairo_close_path(cr);
        // A turn of pi points the first corner down, over the top of the fruit.
        StarPoints(cr, cx, cy - s * 0.3, s * 0.2, s * 0.08, 5, std::numbers::pi);
        break;
    case Motif::Lemon:
        Ellipse(cr, cx, cy, s * 0.42, s * 0.3, -0.4);
        break;
    case Motif::Apple:
        Circle(cr, cx - s * 0.12, cy + s * 0.08, s * 0.3);
        Circle(cr, cx + s * 0.12, cy + s * 0.08, s * 0.3);
        Leaf(cr, cx + s * 0.1, cy - s * 0.32, s * 0.25);
        break;
    case Motif::Cat:
        Cat(cr, cx, cy, s);
        break;
    case Motif::Bunny:
        Bunny(cr, cx, cy, s);
        break;
    case Motif::Bear:
        Bear(cr, cx, cy, s);
        break;
    case Motif::Paw:
        Paw(cr, cx, cy, s);
        break;
    case Motif::Sun:
        Sun(cr, cx, cy, s);
        break;
    case Motif::Crown:
        Crown(cr, cx, cy, s);
        break;
    case Motif::Cloud:
        Cloud(cr, cx, cy, s);
        break;
    case Motif::Note:
        Note(cr, cx, cy, s);
        break;
    case Motif::Snowflake:
        Snowflake(cr, cx, cy, s);
        break;
    }
}

// Leaves out the gap after the last character, so the result can be used for centring. "AI" at
// height 100 gives 94 + 34 - 22 = 106; empty text gives 0.
double StrokeTextWidth(std::string_view text, double height) {
    double w = 0;
    for (char c : text) {
        const Glyph* g = Find(c);
        w += ((g ? g->width : 0.4) + kSpacing) * height;
    }
    return w > 0 ? w - kSpacing * height : 0;
}

// The returned advance includes the last gap, so it exceeds StrokeTextWidth by 0.22 of the height.
// weight is a line width in user units and does not grow with height.
double StrokeText(cairo_t* cr, std::string_view text, double x, double y, double height,
                  double weight) {
    const double start = x;
    cairo_save(cr);
    cairo_set_line_width(cr, weight);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (char c : text) {
        const Glyph* g = Find(c);
        if (g) {
            for (int s = 0; s < g->strokes; ++s) {
                for (int p = 0; p < g->s[s].count; ++p) {
                    const double px = x + g->s[s].pts[p][0] * height;
                    // Glyph y 0 is the top and 1 the bottom, so a point at 1 lands on the baseline
                    // y.
                    const double py = y - height + g->s[s].pts[p][1] * height;
                    p == 0 ? cairo_move_to(cr, px, py) : cairo_line_to(cr, px, py);
                }
            }
            // Stroking a whole glyph at once keeps a translucent colour even where its lines
            // cross. It also clears the path for the next letter.
            cairo_stroke(cr);
        }
        x += ((g ? g->width : 0.4) + kSpacing) * height;
    }
    cairo_restore(cr);
    return x - start;
}
