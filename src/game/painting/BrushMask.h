#pragma once

#include "game/core/MyPoint.h"
#include "game/painting/PixelArray.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Color32.h"

#include <cstdint>

class Texture2D;

// Sizes of a built mask as the painter keeps them: the stamp walks mask pixels
// (indexCentra + dx, dy) for dx in -polusirina ... polusirina and dy in -poluvisina ... poluvisina.
struct BrushMaskShape {
    MyPoint dimenzije;
    std::int32_t poluvisina = 0;
    std::int32_t polusirina = 0;
    std::int32_t indexCentra = 0;
};

// The mask builders behind Farbanje::SetCetkicu. A mask carries the brush colour in r, g, b and
// the coverage in a. Every build gives the target a new array, so a mask that someone still
// holds is never changed under them.
class BrushMask {
public:
    // Radii beyond this would make a mask larger than any painting texture; they are clamped.
    static constexpr std::int32_t kMaxDiscRadius = 512;

    struct DiscResult {
        BrushMaskShape shape;
        // Normalised radius and alpha of the last pixel built (the painter's scratch fields).
        float lastT = 0.0f;
        std::int32_t lastAlpha = 0;
    };
    // A (2s + 1)-square disc: alpha = trunc(intensity * falloff(r / s)), low 8 bits kept.
    // polusirina is reported as given (the painter passes its current radius, which differs
    // from s only when the stencil placer asks for a disc). s is clamped to 1 ... kMaxDiscRadius.
    static DiscResult BuildDisc(PixelArray& out, std::int32_t s, std::int32_t polusirina,
                                const AnimationCurve& falloff, std::uint8_t intensity,
                                Color32 colour);

    // Where a point stamp's 127 x 127 cell sits in the 1024-wide atlas: stikerX counts 128-pixel
    // row bands from the top, stikerY columns from the left.
    struct Cell {
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::int32_t width = 0;
        std::int32_t height = 0;
    };
    static constexpr std::int32_t kStampCell = 128;
    static constexpr std::int32_t kStampSize = 127;
    static Cell PointStampCell(std::int32_t stikerX, std::int32_t stikerY);
    static Cell WholeImage(const Texture2D& source);

    // The image inside cell, keeping the last pixel of every k x k block. With tint, pixels that
    // are not near-white (any of r, g, b below 0.95) are multiplied by colour; alpha stays.
    // A cell outside the source logs an error, leaves out untouched and returns false.
    static bool BuildTextured(PixelArray& out, const Texture2D& source, Cell cell, std::int32_t k,
                              bool tint, Color32 colour, BrushMaskShape& shape);

    // The stencil image's alpha at every P-th pixel, optionally mirrored (rotateX or rotateY
    // -1), coloured with colour. Returns the stencil's reach around its centre, (w / P) / 2.
    // The image is taken as square (its width); rows the image lacks read as transparent.
    static std::int32_t BuildStencil(PixelArray& out, const Texture2D& source, std::int32_t P,
                                     std::int32_t rotateX, std::int32_t rotateY, Color32 colour);
};
