/*
 * Builds two cartoon figures as data: a list of bones with rest positions, and lists of named
 * parts, each with a bounding box, a bone name and a function that paints it with Cairo. Nothing
 * is painted while a figure is built; the painting functions carry copies of the measurements they
 * need and run when they are called. BuildHost and BuildPartner each choose a Build and a Face,
 * pass them to the shared helpers for bones, arms, head and accessories, and add their own clothes
 * and hair in between. The order of the body list matters, because later parts are meant to cover
 * earlier ones. Coordinates are figure units with y growing upwards, the feet near 0 and x = 0 on
 * the middle line.
 */
#include "CharacterArt.h"

#include "CairoCanvas.h"

#include <cmath>
#include <numbers>

// Named, so that the unity build keeps these helpers apart from the other pictures'.
namespace character_art {
namespace {

constexpr double kPi = std::numbers::pi;

struct Rgb {
    float r, g, b;
};
constexpr Rgb Hex(unsigned v) {
    // Splits 0xRRGGBB into channels from 0 to 1; 0xE8477A has red 0xE8 = 232, so r is 232 / 255,
    // about 0.91. Being constexpr, it lets the palette be built at compile time.
    return {((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f, (v & 0xFF) / 255.0f};
}

// The interface's palette, with skin and hair tones that sit with it.
constexpr Rgb kPlum = Hex(0x4A2340);
constexpr Rgb kPlumSoft = Hex(0x8A6A7E);
constexpr Rgb kRose = Hex(0xE8477A);
constexpr Rgb kRoseDeep = Hex(0xC73563);
constexpr Rgb kRoseLight = Hex(0xF5A3BD);
constexpr Rgb kBlush = Hex(0xF7E9EC);
constexpr Rgb kGold = Hex(0xD9A441);
constexpr Rgb kWhite = Hex(0xFFFFFF);
constexpr Rgb kSkin = Hex(0xF6D2C0);
constexpr Rgb kSkinShade = Hex(0xE9B7A4);
constexpr Rgb kHair = Hex(0x5B2C45);
constexpr Rgb kHairLight = Hex(0x7E4563);
constexpr double kLine = 0.035; // outline width, figure units

void Paint(cairo_t* cr, Rgb c, double a = 1.0) {
    SetColor(cr, c.r, c.g, c.b, static_cast<float>(a));
}

// Fills the current path and outlines it in plum.
void FillLine(cairo_t* cr, Rgb fill, double line = kLine) {
    // The fill keeps the path so that the stroke can use it again; the stroke then clears it, and
    // the next shape starts empty. The outline is centred on the edge, so half of its width lies
    // outside the shape. The boxes given to the parts have to leave room for that.
    Paint(cr, fill);
    cairo_fill_preserve(cr);
    Paint(cr, kPlum);
    cairo_set_line_width(cr, line);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Fills with a soft top-to-bottom gradient and outlines.
void FillShaded(cairo_t* cr, Rgb top, Rgb bottom, double yTop, double yBottom) {
    // yTop is normally the larger number because y grows upwards. Beyond the two ends Cairo
    // continues the end colours, so a range shorter than the shape leaves a flat area instead of a
    // gap.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, yTop, 0, yBottom);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern once it is the source, so this reference
    // can be dropped before the stroke.
    cairo_pattern_destroy(g);
    Paint(cr, kPlum);
    cairo_set_line_width(cr, kLine);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // Draws a unit circle under a scaled matrix. The restore comes before any stroke, because the
    // path keeps its transformed points while the pen goes back to normal; stroking under the
    // scale would make the outline thicker along the longer radius. Both radii must be non-zero,
    // as Cairo rejects a scale of 0.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

void Line(cairo_t* cr, Rgb c, double width) {
    // Strokes the current path and clears it. The round cap stays set on the context afterwards,
    // which does not show on the closed outlines that FillLine and FillShaded draw here.
    Paint(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Where the face sits; both figures share the drawing of heads and hands.
struct Face {
    // Centre and radii of the face ellipse. Eyes, brows and mouth are placed at fixed distances
    // from the centre and do not scale with rx and ry, so a much smaller face would need new
    // offsets.
    double cx, cy, rx, ry;
};

void DrawHead(cairo_t* cr, const Face& f, bool lashes) {
    // Ears, then the face over them.
    for (int side : {-1, 1}) {
        // The ear centres sit just inside the face edge, at 0.97 of rx, so the face drawn next
        // hides their inner halves and only the outer rims show.
        Ellipse(cr, f.cx + side * f.rx * 0.97, f.cy - 0.05, 0.12, 0.16);
        FillLine(cr, kSkin);
    }
    Ellipse(cr, f.cx, f.cy, f.rx, f.ry);
    // The gradient starts at 0.4 of the upper radius, so the forehead stays plain skin and the
    // shade deepens down to the chin. With cy = 5.25 and ry = 0.72 it runs from 5.538 to 4.53.
    FillShaded(cr, kSkin, kSkinShade, f.cy + f.ry * 0.4, f.cy - f.ry);
    // Cheeks.
    for (int side : {-1, 1}) {
        // The gradient reaches zero alpha at radius 0.16, the same radius as the ellipse that is
        // filled, so the blush fades out without a visible rim. Change both radii together.
        cairo_pattern_t* g = cairo_pattern_create_radial(f.cx + side * 0.4, f.cy - 0.27, 0,
                                                         f.cx + side * 0.4, f.cy - 0.27, 0.16);
        cairo_pattern_add_color_stop_rgba(g, 0, kRose.r, kRose.g, kRose.b, 0.38);
        cairo_pattern_add_color_stop_rgba(g, 1, kRose.r, kRose.g, kRose.b, 0.0);
        cairo_set_source(cr, g);
        Ellipse(cr, f.cx + side * 0.4, f.cy - 0.27, 0.16, 0.16);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    // Brows and nose.
    for (int side : {-1, 1}) {
        // The offset 0.27 is shared with DrawEyes and with the glasses in AddAccessories, which
        // keeps brows, eyes and lenses in line.
        const double x = f.cx + side * 0.27;
        cairo_move_to(cr, x - 0.11, f.cy + 0.2);
        cairo_curve_to(cr, x - 0.04, f.cy + 0.26, x + 0.04, f.cy + 0.26, x + 0.11, f.cy + 0.21);
        Line(cr, kHair, 0.035);
    }
    cairo_move_to(cr, f.cx - 0.03, f.cy - 0.13);
    cairo_curve_to(cr, f.cx, f.cy - 0.16, f.cx + 0.03, f.cy - 0.15, f.cx + 0.04, f.cy - 0.12);
    Line(cr, kSkinShade, 0.03);
    // The resting smile; the open mouth is drawn over it while talking.
    cairo_move_to(cr, f.cx - 0.12, f.cy - 0.3);
    cairo_curve_to(cr, f.cx - 0.05, f.cy - 0.38, f.cx + 0.05, f.cy - 0.38, f.cx + 0.12, f.cy - 0.3);
    Line(cr, kRoseDeep, 0.035);
    (void)lashes;
}

void DrawEyes(cairo_t* cr, const Face& f, bool lashes) {
    for (int side : {-1, 1}) {
        // The eye centre, 0.02 below the face centre, is also where Bones puts BONE_Eyes. If one
        // moves, the other has to follow, or the eyes no longer sit on their bone.
        const double x = f.cx + side * 0.27;
        const double y = f.cy - 0.02;
        Ellipse(cr, x, y, 0.085, 0.115);
        Paint(cr, kPlum);
        cairo_fill(cr);
        // The highlights are not multiplied by side, so both eyes catch the light from the same
        // direction. The small, fainter one sits diagonally opposite the large one.
        Ellipse(cr, x + 0.025, y + 0.045, 0.03, 0.035);
        Paint(cr, kWhite);
        cairo_fill(cr);
        Ellipse(cr, x - 0.03, y - 0.05, 0.014, 0.014);
        Paint(cr, kWhite, 0.8);
        cairo_fill(cr);
        if (lashes) {
            // Multiplying by side points each lash away from the nose. The tips reach 0.40 from
            // the face centre, inside the 0.45 half-width that AddHead gives the eyes.
            cairo_move_to(cr, x + side * 0.07, y + 0.08);
            cairo_line_to(cr, x + side * 0.13, y + 0.12);
            Line(cr, kPlum, 0.028);
        }
    }
}

void DrawOpenMouth(cairo_t* cr, const Face& f) {
    // This is the height at which the resting smile begins and where Bones places BONE_Mouth. The
    // opening is slightly wider than the smile, 0.13 against 0.12 to each side, and deeper, so it
    // hides the smile completely.
    const double y = f.cy - 0.3;
    cairo_move_to(cr, f.cx - 0.13, y);
    cairo_curve_to(cr, f.cx - 0.1, y - 0.2, f.cx + 0.1, y - 0.2, f.cx + 0.13, y);
    cairo_close_path(cr);
    FillLine(cr, kRoseDeep, 0.03);
    // The curve above only gets three quarters of the way to its control points, so the mouth is
    // 0.15 deep in the middle. The tongue ends at 0.14 and therefore stays inside.
    Ellipse(cr, f.cx, y - 0.11, 0.06, 0.03);
    Paint(cr, kRoseLight);
    cairo_fill(cr);
}

// A hand hanging down: a soft mitten with a thumb and rose nails on the finger tips.
void DrawHand(cairo_t* cr, double x, double y, int side) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The thumb comes first so that the palm covers its inner part. The offset uses side, which
    // puts it on the outer edge of either hand.
    Ellipse(cr, side * 0.07, 0.02, 0.05, 0.08);
    FillLine(cr, kSkin, 0.03);
    Ellipse(cr, 0, -0.05, 0.11, 0.14);
    FillLine(cr, kSkin, 0.03);
    for (int i = -1; i <= 1; ++i) {
        // The nails lie at the bottom of the palm ellipse, which ends at -0.19 below the local
        // origin. They have no outline because at this size it would swallow them.
        Ellipse(cr, i * 0.045, -0.165, 0.022, 0.03);
        Paint(cr, kRose);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// An arm from shoulder to elbow in a sleeve, or from elbow to wrist in skin with its hand.
void DrawLimb(cairo_t* cr, Vector2 a, Vector2 b, double ra, double rb, Rgb fill) {
    // Builds a tapered capsule: two straight sides offset along the normal, closed by a half
    // circle at each end. The two points must differ, since len is a divisor.
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len = std::hypot(dx, dy);
    const double nx = -dy / len, ny = dx / len;
    cairo_move_to(cr, a.x + nx * ra, a.y + ny * ra);
    cairo_line_to(cr, b.x + nx * rb, b.y + ny * rb);
    const double angle = std::atan2(ny, nx);
    // Both arcs have to run through decreasing angles to bulge outwards. For a limb from (0, 0)
    // down to (0, -1) the normal is (1, 0) and angle is 0; the sweep from 0 to -pi passes -pi/2,
    // the point below b. A plain cairo_arc would cut back through the limb.
    cairo_arc_negative(cr, b.x, b.y, rb, angle, angle - kPi);
    cairo_line_to(cr, a.x - nx * ra, a.y - ny * ra);
    cairo_arc_negative(cr, a.x, a.y, ra, angle + kPi, angle);
    cairo_close_path(cr);
    FillLine(cr, fill);
}

// The geometry both figures share, apart from height.
struct Build {
    // Heights of the shoulders, hips and face centre, and the shoulders' distance from the middle
    // line. Bones, arms and accessories are derived from these, but the clothes and most of the
    // hair use literal coordinates, so changing a value here means adjusting those shapes by hand.
    double shoulderY, hipY, headY;
    double shoulderX = 0.5;
};

std::vector<CharacterBone> Bones(const Build& b) {
    // The lower two spine joints are measured up from the hips and the third down from the
    // shoulders, so a longer torso widens the gap between the second and third. With hipY 2.55 and
    // shoulderY 4.25 they fall at 2.85, 3.35 and 3.9. A very short torso would put them out of
    // order.
    const double s1 = b.hipY + 0.3, s2 = b.hipY + 0.8, s3 = b.shoulderY - 0.35;
    const double neck = b.shoulderY + 0.05, head = b.shoulderY + 0.35;
    const double face = b.headY;
    auto v = [](double x, double y) {
        return Vector2(static_cast<float>(x), static_cast<float>(y));
    };
    // Each bone comes after its parent in the list. Positions are points in figure space, not
    // offsets from the parent: the forearm's entry is the elbow itself. L is on the positive x
    // side and R on the negative. The arm and forearm points repeat the shoulder and elbow
    // formulas in AddArms, so the two places must change together for the limbs to turn about
    // their drawn joints.
    return {
        {"BONE_Hips", "", v(0, b.hipY)},
        {"BONE_Spine_1", "BONE_Hips", v(0, s1)},
        {"BONE_Spine_2", "BONE_Spine_1", v(0, s2)},
        {"BONE_Spine_3", "BONE_Spine_2", v(0, s3)},
        {"BONE_Neck", "BONE_Spine_3", v(0, neck)},
        {"BONE_Head", "BONE_Neck", v(0, head)},
        {"BONE_Eyes", "BONE_Head", v(0, face - 0.02)},
        {"BONE_Mouth", "BONE_Head", v(0, face - 0.3)},
        {"BONE_Arm_L", "BONE_Spine_3", v(b.shoulderX, b.shoulderY - 0.1)},
        {"BONE_Forearm_L", "BONE_Arm_L", v(b.shoulderX + 0.17, b.shoulderY - 0.85)},
        {"BONE_Arm_R", "BONE_Spine_3", v(-b.shoulderX, b.shoulderY - 0.1)},
        {"BONE_Forearm_R", "BONE_Arm_R", v(-b.shoulderX - 0.17, b.shoulderY - 0.85)},
        {"BONE_Leg_L", "BONE_Hips", v(0.22, b.hipY - 0.1)},
        {"BONE_Leg_R", "BONE_Hips", v(-0.22, b.hipY - 0.1)},
    };
}

void AddArms(std::vector<CharacterPart>& parts, const Build& b, Rgb sleeve, Rgb sleeveShade) {
    for (int side : {1, -1}) {
        const std::string s = side > 0 ? "L" : "R";
        // With shoulderX 0.48 and shoulderY 4.25, the arm on the L side runs from the shoulder
        // (0.48, 4.15) through the elbow (0.65, 3.4) to the wrist (0.73, 2.75). The R side mirrors
        // x only.
        const Vector2 shoulder(static_cast<float>(side * b.shoulderX),
                               static_cast<float>(b.shoulderY - 0.1));
        const Vector2 elbow(static_cast<float>(side * (b.shoulderX + 0.17)),
                            static_cast<float>(b.shoulderY - 0.85));
        const Vector2 wrist(static_cast<float>(side * (b.shoulderX + 0.25)),
                            static_cast<float>(b.shoulderY - 1.5));
        // On the R side the wrist has the smaller x, so min and max are needed to get a box with
        // lo below hi on both sides. The 0.3 margin leaves room for the puffed shoulder, the hand
        // and the outlines.
        const float lo = std::min(shoulder.x, wrist.x) - 0.3f,
                    hi = std::max(shoulder.x, wrist.x) + 0.3f;
        // The forearm goes in before the upper arm so that the sleeve overlaps the skin at the
        // elbow and hides the rounded joint. The function captures by value because it is stored
        // in the part and outlives these local variables; capturing by reference would leave it
        // reading dead ones.
        parts.push_back({"Forearm_" + s, lo, wrist.y - 0.35f, hi, elbow.y + 0.2f,
                         "BONE_Forearm_" + s, [=](cairo_t* cr) {
                             DrawLimb(cr, elbow, wrist, 0.1, 0.085, kSkin);
                             DrawHand(cr, wrist.x, wrist.y - 0.05, side);
                         }});
        parts.push_back({"Arm_" + s, lo, elbow.y - 0.2f, hi, shoulder.y + 0.3f, "BONE_Arm_" + s,
                         [=](cairo_t* cr) {
                             DrawLimb(cr, shoulder, elbow, 0.16, 0.11, sleeve);
                             // A puffed shoulder.
                             Ellipse(cr, shoulder.x, shoulder.y - 0.05, 0.2, 0.2);
                             FillShaded(cr, sleeve, sleeveShade, shoulder.y + 0.2,
                                        shoulder.y - 0.25);
                         }});
    }
}

void AddHead(std::vector<CharacterPart>& parts, const Face& f, bool lashes) {
    // The extra 0.2 at the sides is for the ears: with rx = 0.66 they reach about 0.78 from the
    // centre including the outline, and the box extends to 0.86. Although f is a reference,
    // capturing by value copies the Face, so the part does not depend on the caller's variable.
    parts.push_back({"Head", static_cast<float>(f.cx - f.rx - 0.2),
                     static_cast<float>(f.cy - f.ry - 0.1), static_cast<float>(f.cx + f.rx + 0.2),
                     static_cast<float>(f.cy + f.ry + 0.1), "BONE_Head",
                     [=](cairo_t* cr) { DrawHead(cr, f, lashes); }});
    // Eyes and mouth are parts of their own, each with its own bone, so they can be handled apart
    // from the head. They follow the head in the list because they have to lie on top of it.
    parts.push_back({"Eyes", static_cast<float>(f.cx - 0.45), static_cast<float>(f.cy - 0.22),
                     static_cast<float>(f.cx + 0.45), static_cast<float>(f.cy + 0.2), "BONE_Eyes",
                     [=](cairo_t* cr) { DrawEyes(cr, f, lashes); }});
    parts.push_back({"Mouth", static_cast<float>(f.cx - 0.2), static_cast<float>(f.cy - 0.55),
                     static_cast<float>(f.cx + 0.2), static_cast<float>(f.cy - 0.26), "BONE_Mouth",
                     [=](cairo_t* cr) { DrawOpenMouth(cr, f); }});
}

// ---- accessories, the same set on both figures so the outfits switch alike ----

void AddAccessories(std::vector<CharacterPart>& out, const Build& b, const Face& f, bool man) {
    // Accessories worn at the neck are placed from neckY and x = 0 and use BONE_Spine_3; those on
    // the face or hair are placed from cx and cy and use BONE_Head. An accessory that moves from
    // one area to the other needs its bone changed as well.
    const auto cy = static_cast<float>(f.cy), cx = static_cast<float>(f.cx);
    const auto neckY = static_cast<float>(b.shoulderY);
    // Sport: a rose cord with a gold whistle.
    out.push_back({"Necklace_1", -0.45f, neckY - 0.75f, 0.45f, neckY + 0.15f, "BONE_Spine_3",
                   [=](cairo_t* cr) {
                       // The cord is left open at the top, where its ends rise just above the
                       // shoulder line, and dips to neckY - 0.5. The whistle starts right under
                       // that point, so it looks hung from the cord.
                       cairo_move_to(cr, -0.2, neckY + 0.02);
                       cairo_curve_to(cr, -0.2, neckY - 0.3, -0.05, neckY - 0.45, 0, neckY - 0.5);
                       cairo_curve_to(cr, 0.05, neckY - 0.45, 0.2, neckY - 0.3, 0.2, neckY + 0.02);
                       Line(cr, kRoseDeep, 0.04);
                       cairo_rectangle(cr, -0.12, neckY - 0.66, 0.2, 0.13);
                       FillLine(cr, kGold, 0.025);
                       Ellipse(cr, 0.1, neckY - 0.6, 0.08, 0.08);
                       FillLine(cr, kGold, 0.025);
                   }});
    // Spring: a chain of small white blossoms.
    out.push_back(
        {"Necklace_2", -0.45f, neckY - 0.55f, 0.45f, neckY + 0.15f, "BONE_Spine_3",
         [=](cairo_t* cr) {
             for (int i = 0; i < 7; ++i) {
                 // Spreads seven blossoms over an arc from 18 to 162 degrees, leaving the ends of
                 // the half circle free. The middle one, i = 3, is at 90 degrees, which gives x =
                 // 0 and the lowest point, neckY - 0.32.
                 const double a = kPi * (0.1 + 0.8 * i / 6.0);
                 const double x = -0.26 * std::cos(a), y = neckY - 0.02 - 0.3 * std::sin(a);
                 for (int p = 0; p < 5; ++p) {
                     const double pa = 2 * kPi * p / 5;
                     // Five petals 72 degrees apart, each outlined before the next. The gold
                     // centre is painted last to cover the point where they meet.
                     Ellipse(cr, x + 0.04 * std::cos(pa), y + 0.04 * std::sin(pa), 0.032, 0.032);
                     FillLine(cr, kWhite, 0.015);
                 }
                 Ellipse(cr, x, y, 0.022, 0.022);
                 Paint(cr, kGold);
                 cairo_fill(cr);
             }
         }});
    // Casual: a knotted plum neckerchief with white dots.
    out.push_back({"Outfit_Casual", -0.45f, neckY - 0.55f, 0.45f, neckY + 0.15f, "BONE_Spine_3",
                   [=](cairo_t* cr) {
                       cairo_move_to(cr, -0.28, neckY + 0.04);
                       cairo_curve_to(cr, -0.1, neckY - 0.12, 0.1, neckY - 0.12, 0.28,
                                      neckY + 0.04);
                       // From here the outline forms the two hanging tails: down to a tip at 0.16,
                       // back up to the notch in the middle, and mirrored on the other side.
                       cairo_line_to(cr, 0.08, neckY - 0.2);
                       cairo_line_to(cr, 0.16, neckY - 0.45);
                       cairo_line_to(cr, 0.0, neckY - 0.28);
                       cairo_line_to(cr, -0.16, neckY - 0.45);
                       cairo_line_to(cr, -0.08, neckY - 0.2);
                       cairo_close_path(cr);
                       FillLine(cr, kPlumSoft);
                       for (double dx : {-0.15, 0.0, 0.15}) {
                           Ellipse(cr, dx, neckY - 0.04, 0.018, 0.018);
                           Paint(cr, kWhite);
                           cairo_fill(cr);
                       }
                       // The knot goes on last because it hides the place where the band turns
                       // into the tails.
                       Ellipse(cr, 0, neckY - 0.2, 0.07, 0.06);
                       FillLine(cr, kPlumSoft, 0.025);
                   }});
    // Office: round glasses.
    out.push_back({"Outfit_Office", cx - 0.5f, cy - 0.2f, cx + 0.5f, cy + 0.18f, "BONE_Head",
                   [=](cairo_t* cr) {
                       for (int side : {-1, 1}) {
                           // Lenses are centred on the eyes drawn by DrawEyes and are larger than
                           // them, 0.16 by 0.14 against 0.085 by 0.115. The faint white fill lets
                           // the eyes show through, and the path is kept so that the same ellipse
                           // becomes the frame.
                           Ellipse(cr, cx + side * 0.27, cy - 0.02, 0.16, 0.14);
                           Paint(cr, kWhite, 0.25);
                           cairo_fill_preserve(cr);
                           Line(cr, kPlum, 0.035);
                       }
                       // The bridge spans exactly the gap between the lenses, whose inner edges
                       // are at 0.27 - 0.16 = 0.11 on either side.
                       cairo_move_to(cr, cx - 0.11, cy);
                       cairo_curve_to(cr, cx - 0.05, cy + 0.04, cx + 0.05, cy + 0.04, cx + 0.11,
                                      cy);
                       Line(cr, kPlum, 0.03);
                   }});
    // Sport: a headband across the forehead.
    const float bandY = cy + static_cast<float>(f.ry) * 0.62f;
    out.push_back({"Outfit_Sport", cx - 0.85f, bandY - 0.2f, cx + 0.85f, bandY + 0.25f, "BONE_Head",
                   [=](cairo_t* cr) {
                       cairo_move_to(cr, cx - 0.7, bandY - 0.05);
                       cairo_curve_to(cr, cx - 0.3, bandY + 0.12, cx + 0.3, bandY + 0.12, cx + 0.7,
                                      bandY - 0.05);
                       cairo_line_to(cr, cx + 0.68, bandY + 0.1);
                       cairo_curve_to(cr, cx + 0.3, bandY + 0.26, cx - 0.3, bandY + 0.26, cx - 0.68,
                                      bandY + 0.1);
                       cairo_close_path(cr);
                       FillLine(cr, kRose, 0.03);
                       // The stripe's points lie about midway between the band's lower and upper
                       // edges, for instance a control height of 0.19 between 0.12 and 0.26. If
                       // the edges change, the stripe has to be moved with them.
                       cairo_move_to(cr, cx - 0.66, bandY + 0.03);
                       cairo_curve_to(cr, cx - 0.3, bandY + 0.19, cx + 0.3, bandY + 0.19, cx + 0.66,
                                      bandY + 0.03);
                       Line(cr, kWhite, 0.03);
                   }});
    // New spring look: a blossom at the side of the hair (a buttonhole flower on him).
    const float fx = man ? 0.22f : cx + 0.62f, fy = man ? neckY - 0.25f : cy + 0.5f;
    out.push_back({"Outfit_SpringCasualNew", fx - 0.25f, fy - 0.25f, fx + 0.25f, fy + 0.25f,
                   man ? "BONE_Spine_3" : "BONE_Head", [=](cairo_t* cr) {
                       for (int p = 0; p < 5; ++p) {
                           const double a = 2 * kPi * p / 5 + 0.3;
                           Ellipse(cr, fx + 0.1 * std::cos(a), fy + 0.1 * std::sin(a), 0.075,
                                   0.075);
                           // Petals 0, 2 and 4 are white and 1 and 3 are light rose. With an odd
                           // number the colours cannot alternate all the way round, so 4 and 0 are
                           // white neighbours.
                           FillLine(cr, p % 2 ? kRoseLight : kWhite, 0.022);
                       }
                       Ellipse(cr, fx, fy, 0.05, 0.05);
                       FillLine(cr, kGold, 0.02);
                   }});
    // Elegant: pearl earrings, or a gold bow tie.
    if (man) {
        out.push_back({"Outfit_Elegant", -0.3f, neckY - 0.3f, 0.3f, neckY + 0.05f, "BONE_Spine_3",
                       [=](cairo_t* cr) {
                           for (int side : {-1, 1}) {
                               // Each half is a triangle with its point in the centre; the round
                               // knot afterwards covers the spot where both outlines meet.
                               cairo_move_to(cr, 0, neckY - 0.12);
                               cairo_line_to(cr, side * 0.2, neckY - 0.02);
                               cairo_line_to(cr, side * 0.2, neckY - 0.24);
                               cairo_close_path(cr);
                               FillLine(cr, kGold, 0.025);
                           }
                           Ellipse(cr, 0, neckY - 0.12, 0.05, 0.05);
                           FillLine(cr, kGold, 0.025);
                       }});
    } else {
        out.push_back({"Outfit_Elegant", cx - 0.85f, cy - 0.4f, cx + 0.85f, cy, "BONE_Head",
                       [=](cairo_t* cr) {
                           for (int side : {-1, 1}) {
                               // The pearl hangs where the ear ends: DrawHead draws ears down to
                               // 0.21 below the face centre, at nearly the same x. The position
                               // therefore depends on f.rx and on the ear's size there.
                               const double x = cx + side * f.rx * 0.98, y = cy - 0.22;
                               Ellipse(cr, x, y, 0.065, 0.065);
                               cairo_pattern_t* g =
                                   cairo_pattern_create_radial(x - 0.02, y + 0.02, 0, x, y, 0.07);
                               cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
                               cairo_pattern_add_color_stop_rgb(g, 1, kBlush.r * 0.92,
                                                                kBlush.g * 0.88, kBlush.b * 0.9);
                               cairo_set_source(cr, g);
                               cairo_fill_preserve(cr);
                               cairo_pattern_destroy(g);
                               Line(cr, kPlumSoft, 0.02);
                           }
                       }});
    }
}

} // namespace

CharacterFigure BuildHost() {
    // These values give a face from 4.53 to 5.97. The hair, neck, dress and legs below are drawn
    // with literal coordinates made to fit them.
    const Build b{4.25, 2.55, 5.25, 0.48};
    const Face f{0, b.headY, 0.66, 0.72};
    CharacterFigure fig{"Me", false, Bones(b), {}, {}, {}};
    auto& parts = fig.body;
    // Hair behind the head: a rounded bob with a bun on top.
    parts.push_back({"HairBack", -1.0f, 4.3f, 1.0f, 6.75f, "BONE_Head", [=](cairo_t* cr) {
                         // The bun is drawn first, from 5.9 to 6.5, so the bob, which peaks at
                         // 6.15, covers its lower part. The bun follows f.cy while the bob does
                         // not.
                         Ellipse(cr, 0.05, f.cy + 0.95, 0.34, 0.3);
                         FillShaded(cr, kHairLight, kHair, f.cy + 1.25, f.cy + 0.65);
                         cairo_move_to(cr, -0.86, 4.55);
                         cairo_curve_to(cr, -1.0, 5.6, -0.7, 6.15, 0, 6.15);
                         cairo_curve_to(cr, 0.7, 6.15, 1.0, 5.6, 0.86, 4.55);
                         cairo_curve_to(cr, 0.5, 4.42, -0.5, 4.42, -0.86, 4.55);
                         cairo_close_path(cr);
                         FillShaded(cr, kHairLight, kHair, 6.1, 4.5);
                     }});
    // Added before the dress, so its edges overlap the inner side of the sleeves.
    AddArms(parts, b, kRose, kRoseDeep);
    for (int side : {1, -1}) {
        const std::string s = side > 0 ? "L" : "R";
        parts.push_back({"Leg_" + s, side * 0.22f - 0.3f, -0.05f, side * 0.22f + 0.3f, 2.5f,
                         "BONE_Leg_" + s, [=](cairo_t* cr) {
                             const double x = side * 0.22;
                             // The legs reach up to 2.4, well above the hem at about 1.5 to 1.6,
                             // and the dress added later hides the rest. That spare length keeps a
                             // gap from opening under the hem when a leg is moved.
                             cairo_move_to(cr, x - 0.12, 2.4);
                             cairo_line_to(cr, x - 0.09, 0.3);
                             cairo_line_to(cr, x + 0.09, 0.3);
                             cairo_line_to(cr, x + 0.12, 2.4);
                             cairo_close_path(cr);
                             FillShaded(cr, kSkin, kSkinShade, 2.4, 0.3);
                             // A rounded shoe with a little strap.
                             cairo_move_to(cr, x - side * 0.14, 0.36);
                             cairo_curve_to(cr, x - side * 0.2, 0.02, x + side * 0.3, -0.02,
                                            x + side * 0.24, 0.2);
                             cairo_curve_to(cr, x + side * 0.2, 0.36, x + side * 0.1, 0.4,
                                            x - side * 0.14, 0.36);
                             cairo_close_path(cr);
                             FillShaded(cr, kRose, kRoseDeep, 0.4, 0.0);
                         }});
    }
    parts.push_back({"Neck", -0.25f, 4.0f, 0.25f, 4.75f, "BONE_Neck", [](cairo_t* cr) {
                         // The neck runs from 4.1 to 4.7, past the neckline at about 4.3 and past
                         // the chin at 4.53. Both ends are hidden by the dress and the head added
                         // after it. The darker colour is on top here, as a shadow under the chin.
                         cairo_rectangle(cr, -0.13, 4.1, 0.26, 0.6);
                         FillShaded(cr, kSkinShade, kSkin, 4.7, 4.1);
                     }});
    // The dress: a rose A-line with a white collar, gold buttons and a small white apron
    // with a polish bottle in its pocket.
    parts.push_back({"Body", -1.05f, 1.4f, 1.05f, 4.55f, "", [=](cairo_t* cr) {
                         // The outline goes clockwise as seen with y upwards: neckline, right side
                         // in to the waist at 3.1, out to the hem, then the mirrored left side. An
                         // edit on one side needs the same edit with x negated on the other.
                         cairo_move_to(cr, -0.5, 4.25);
                         cairo_curve_to(cr, -0.2, 4.32, 0.2, 4.32, 0.5, 4.25);
                         cairo_curve_to(cr, 0.5, 3.8, 0.38, 3.35, 0.36, 3.1);
                         cairo_curve_to(cr, 0.6, 2.6, 0.85, 2.0, 0.92, 1.62);
                         cairo_curve_to(cr, 0.4, 1.48, -0.4, 1.48, -0.92, 1.62);
                         cairo_curve_to(cr, -0.85, 2.0, -0.6, 2.6, -0.36, 3.1);
                         cairo_curve_to(cr, -0.38, 3.35, -0.5, 3.8, -0.5, 4.25);
                         cairo_close_path(cr);
                         FillShaded(cr, Hex(0xF0709A), kRoseDeep, 4.3, 1.5);
                         // The waist seam.
                         cairo_move_to(cr, -0.37, 3.1);
                         cairo_curve_to(cr, -0.1, 3.04, 0.1, 3.04, 0.37, 3.1);
                         Line(cr, kPlum, 0.03);
                         // Apron.
                         cairo_move_to(cr, -0.4, 3.02);
                         cairo_curve_to(cr, -0.55, 2.5, -0.55, 2.1, -0.45, 1.85);
                         cairo_curve_to(cr, -0.15, 1.75, 0.15, 1.75, 0.45, 1.85);
                         cairo_curve_to(cr, 0.55, 2.1, 0.55, 2.5, 0.4, 3.02);
                         cairo_curve_to(cr, 0.15, 2.97, -0.15, 2.97, -0.4, 3.02);
                         cairo_close_path(cr);
                         FillShaded(cr, kWhite, kBlush, 3.0, 1.8);
                         // Pocket with a polish bottle peeking out.
                         cairo_rectangle(cr, 0.1, 2.62, 0.09, 0.14);
                         FillLine(cr, kRose, 0.025);
                         cairo_rectangle(cr, 0.115, 2.76, 0.06, 0.09);
                         FillLine(cr, kGold, 0.025);
                         cairo_move_to(cr, 0.02, 2.66);
                         cairo_line_to(cr, 0.04, 2.35);
                         cairo_curve_to(cr, 0.15, 2.3, 0.27, 2.3, 0.36, 2.35);
                         cairo_line_to(cr, 0.38, 2.66);
                         cairo_close_path(cr);
                         FillLine(cr, kBlush, 0.03);
                         // Collar and buttons.
                         for (int side : {-1, 1}) {
                             // Both halves start and end on the middle line and meet there. They
                             // are drawn over the dress because they cover its upper edge.
                             cairo_move_to(cr, 0, 4.22);
                             cairo_curve_to(cr, side * 0.1, 4.36, side * 0.3, 4.34, side * 0.33,
                                            4.25);
                             cairo_curve_to(cr, side * 0.33, 4.08, side * 0.12, 4.0, 0, 4.1);
                             cairo_close_path(cr);
                             FillLine(cr, kWhite, 0.03);
                         }
                         for (double y : {3.85, 3.6, 3.35}) {
                             Ellipse(cr, 0, y, 0.035, 0.035);
                             FillLine(cr, kGold, 0.02);
                         }
                     }});
    // The head has to come after the neck and dress, which it overlaps at the chin, and before the
    // bangs.
    AddHead(parts, f, true);
    // Bangs over the forehead, swept to one side.
    parts.push_back({"HairFront", -0.95f, 5.2f, 0.95f, 6.3f, "BONE_Head", [=](cairo_t* cr) {
                         // The lower edge of the bangs stays above the brows, which peak near 5.5,
                         // so the expression remains visible. The upper edge runs above the face's
                         // top at 5.97, leaving no bare skin along the crown.
                         cairo_move_to(cr, -0.74, 5.25);
                         cairo_curve_to(cr, -0.8, 5.9, -0.4, 6.12, 0.05, 6.1);
                         cairo_curve_to(cr, 0.55, 6.08, 0.82, 5.8, 0.74, 5.25);
                         cairo_curve_to(cr, 0.6, 5.55, 0.35, 5.62, 0.1, 5.64);
                         cairo_curve_to(cr, -0.15, 5.75, -0.45, 5.62, -0.62, 5.48);
                         cairo_curve_to(cr, -0.66, 5.4, -0.7, 5.3, -0.74, 5.25);
                         cairo_close_path(cr);
                         FillShaded(cr, kHairLight, kHair, 6.1, 5.3);
                         cairo_move_to(cr, -0.3, 5.95);
                         cairo_curve_to(cr, -0.1, 6.02, 0.15, 6.02, 0.3, 5.95);
                         Line(cr, kRoseLight, 0.035);
                     }});
    AddAccessories(fig.accessories, b, f, false);
    return fig;
}

CharacterFigure BuildPartner() {
    // Taller than the host by 0.2 at the shoulders and face and 0.15 at the hips, with shoulders
    // wider by 0.07 on each side. The literal coordinates below belong to these values.
    const Build b{4.45, 2.7, 5.45, 0.55};
    const Face f{0, b.headY, 0.64, 0.7};
    CharacterFigure fig{"Pell", true, Bones(b), {}, {}, {}};
    auto& parts = fig.body;
    // The arms go in first here too. Hips is added later and covers a hand that is moved in front
    // of it.
    AddArms(parts, b, kWhite, kBlush);
    for (int side : {1, -1}) {
        const std::string s = side > 0 ? "L" : "R";
        parts.push_back({"Leg_" + s, side * 0.24f - 0.35f, -0.05f, side * 0.24f + 0.35f, 2.75f,
                         "BONE_Leg_" + s, [=](cairo_t* cr) {
                             const double x = side * 0.24;
                             // The trouser legs start at 2.7, behind the Body and Hips parts that
                             // follow. Their outer edge at 0.24 + 0.18 = 0.42 is narrower than the
                             // hips' 0.5, so the tops are covered.
                             cairo_move_to(cr, x - 0.18, 2.7);
                             cairo_line_to(cr, x - 0.15, 0.28);
                             cairo_line_to(cr, x + 0.15, 0.28);
                             cairo_line_to(cr, x + 0.18, 2.7);
                             cairo_close_path(cr);
                             FillShaded(cr, kPlumSoft, kPlum, 2.7, 0.3);
                             cairo_move_to(cr, x - side * 0.17, 0.34);
                             cairo_curve_to(cr, x - side * 0.22, 0.0, x + side * 0.34, -0.02,
                                            x + side * 0.3, 0.2);
                             cairo_curve_to(cr, x + side * 0.26, 0.34, x + side * 0.15, 0.38,
                                            x - side * 0.17, 0.34);
                             cairo_close_path(cr);
                             FillShaded(cr, Hex(0x6B3A58), kPlum, 0.4, 0.0);
                         }});
    }
    parts.push_back({"Neck", -0.25f, 4.2f, 0.25f, 4.95f, "BONE_Neck", [](cairo_t* cr) {
                         cairo_rectangle(cr, -0.14, 4.3, 0.28, 0.6);
                         FillShaded(cr, kSkinShade, kSkin, 4.9, 4.3);
                     }});
    // A white shirt under a rose waistcoat, the trousers' waistband and pockets below.
    parts.push_back({"Body", -0.85f, 2.2f, 0.85f, 4.75f, "", [=](cairo_t* cr) {
                         cairo_move_to(cr, -0.58, 4.42);
                         cairo_curve_to(cr, -0.2, 4.5, 0.2, 4.5, 0.58, 4.42);
                         cairo_curve_to(cr, 0.6, 3.8, 0.5, 3.2, 0.46, 2.5);
                         cairo_line_to(cr, -0.46, 2.5);
                         cairo_curve_to(cr, -0.5, 3.2, -0.6, 3.8, -0.58, 4.42);
                         cairo_close_path(cr);
                         FillShaded(cr, kWhite, kBlush, 4.4, 2.5);
                         // The straight edges leave a V open from the shoulders down to 3.5, where
                         // the shirt painted before shows through. The waistcoat therefore has to
                         // come after the shirt and before the collar.
                         cairo_move_to(cr, -0.5, 4.3);
                         cairo_line_to(cr, -0.1, 3.5);
                         cairo_line_to(cr, 0, 3.5);
                         cairo_line_to(cr, 0.1, 3.5);
                         cairo_line_to(cr, 0.5, 4.3);
                         cairo_curve_to(cr, 0.52, 3.6, 0.47, 3.0, 0.46, 2.7);
                         cairo_curve_to(cr, 0.2, 2.6, -0.2, 2.6, -0.46, 2.7);
                         cairo_curve_to(cr, -0.47, 3.0, -0.52, 3.6, -0.5, 4.3);
                         cairo_close_path(cr);
                         FillShaded(cr, Hex(0xF0709A), kRoseDeep, 4.3, 2.6);
                         for (double y : {3.3, 3.05, 2.8}) {
                             Ellipse(cr, 0, y, 0.035, 0.035);
                             FillLine(cr, kGold, 0.02);
                         }
                         // Trousers from the waist down to the hips.
                         cairo_move_to(cr, -0.47, 2.62);
                         cairo_line_to(cr, 0.47, 2.62);
                         cairo_line_to(cr, 0.5, 2.25);
                         cairo_line_to(cr, -0.5, 2.25);
                         cairo_close_path(cr);
                         FillShaded(cr, kPlumSoft, Hex(0x6B3A58), 2.6, 2.25);
                         // Collar.
                         for (int side : {-1, 1}) {
                             cairo_move_to(cr, 0, 4.36);
                             cairo_line_to(cr, side * 0.28, 4.46);
                             cairo_line_to(cr, side * 0.2, 4.22);
                             cairo_close_path(cr);
                             FillLine(cr, kWhite, 0.03);
                         }
                     }});
    // The hips in front of the hands, so a hand in the pocket slips behind them.
    parts.push_back({"Hips", -0.6f, 1.9f, 0.6f, 2.7f, "BONE_Hips", [=](cairo_t* cr) {
                         // Overlaps the strip in Body, having the same upper edge at 2.62, and
                         // reaches lower, to 2.05, to cover the tops of the legs.
                         cairo_move_to(cr, -0.5, 2.62);
                         cairo_line_to(cr, 0.5, 2.62);
                         cairo_line_to(cr, 0.48, 2.05);
                         cairo_line_to(cr, -0.48, 2.05);
                         cairo_close_path(cr);
                         FillShaded(cr, kPlumSoft, Hex(0x6B3A58), 2.6, 2.0);
                         for (int side : {-1, 1}) {
                             cairo_move_to(cr, side * 0.47, 2.5);
                             cairo_curve_to(cr, side * 0.3, 2.45, side * 0.25, 2.35, side * 0.28,
                                            2.2);
                             Line(cr, kPlum, 0.03);
                         }
                         // The belt follows the pockets and the buckle follows the belt; each
                         // covers part of what was drawn before it. The belt is as wide as the
                         // hips at their top, 0.5 to each side.
                         cairo_rectangle(cr, -0.5, 2.5, 1.0, 0.1);
                         FillLine(cr, kPlum, 0.025);
                         cairo_rectangle(cr, -0.07, 2.49, 0.14, 0.12);
                         FillLine(cr, kGold, 0.02);
                     }});
    AddHead(parts, f, false);
    parts.push_back({"HairFront", -0.95f, 5.3f, 0.95f, 6.5f, "BONE_Head", [=](cairo_t* cr) {
                         // As with the host, the hair comes after the head and its lower edge
                         // clears the brows, which here peak near 5.7. This figure has no part
                         // behind the head, so this one shape is all of his hair.
                         cairo_move_to(cr, -0.7, 5.4);
                         cairo_curve_to(cr, -0.82, 6.0, -0.45, 6.35, 0.05, 6.32);
                         cairo_curve_to(cr, 0.55, 6.3, 0.85, 6.0, 0.7, 5.4);
                         cairo_curve_to(cr, 0.6, 5.7, 0.45, 5.82, 0.2, 5.86);
                         cairo_curve_to(cr, 0.05, 5.95, -0.3, 5.9, -0.5, 5.78);
                         cairo_curve_to(cr, -0.6, 5.65, -0.66, 5.5, -0.7, 5.4);
                         cairo_close_path(cr);
                         FillShaded(cr, kHairLight, kHair, 6.3, 5.4);
                     }});
    AddAccessories(fig.accessories, b, f, true);
    // The helmet: a rounded rose scooter helmet with a white stripe and a gold rim.
    fig.sprites.push_back(
        {"SPRITE_Pellki_Slem", -1.0f, 5.1f, 1.0f, 6.7f, "BONE_Head", [=](cairo_t* cr) {
             cairo_move_to(cr, -0.84, 5.5);
             cairo_curve_to(cr, -0.9, 6.3, -0.45, 6.6, 0, 6.6);
             cairo_curve_to(cr, 0.45, 6.6, 0.9, 6.3, 0.84, 5.5);
             cairo_close_path(cr);
             FillShaded(cr, Hex(0xF0709A), kRoseDeep, 6.6, 5.5);
             cairo_move_to(cr, -0.1, 6.58);
             cairo_curve_to(cr, -0.12, 6.2, -0.1, 5.8, -0.1, 5.56);
             cairo_line_to(cr, 0.1, 5.56);
             cairo_curve_to(cr, 0.1, 5.8, 0.12, 6.2, 0.1, 6.58);
             cairo_close_path(cr);
             // The stripe is filled without an outline, so it reads as paint on the shell and not
             // as a separate piece.
             Paint(cr, kWhite);
             cairo_fill(cr);
             // The rim is drawn last to cover the open lower edge of the shell at 5.5 and the
             // stripe's end at 5.56.
             cairo_move_to(cr, -0.9, 5.55);
             cairo_curve_to(cr, -0.4, 5.62, 0.4, 5.62, 0.9, 5.55);
             cairo_line_to(cr, 0.88, 5.42);
             cairo_curve_to(cr, 0.4, 5.5, -0.4, 5.5, -0.88, 5.42);
             cairo_close_path(cr);
             FillLine(cr, kGold, 0.03);
             cairo_move_to(cr, -0.45, 6.35);
             cairo_curve_to(cr, -0.3, 6.48, -0.15, 6.52, 0.0, 6.52);
             Line(cr, kWhite, 0.05);
         }});
    return fig;
}

} // namespace character_art

CharacterFigure HostFigure() {
    // Each call builds a new, independent figure; nothing is cached or shared between calls.
    return character_art::BuildHost();
}

CharacterFigure PartnerFigure() {
    return character_art::BuildPartner();
}
