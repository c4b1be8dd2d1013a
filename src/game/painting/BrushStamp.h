#pragma once

#include "game/core/MyPoint.h"
#include "game/painting/PixelArray.h"
#include "game/painting/RowBlend.h"

#include <cstdint>
#include <span>
#include <vector>

// How far one stamp reaches from its position: columns -levo ... desno, rows -dole ... gore.
struct StampReach {
    std::int32_t levo = 0;
    std::int32_t desno = 0;
    std::int32_t dole = 0;
    std::int32_t gore = 0;
};

// The painting buffer (size.x by size.y pixels) and the glitter mask a stamp blends into. The
// glitter buffer has half the painting texture's size, so painting pixel (x, y) maps to glitter
// pixel (x / 2, y / 2); it may be null (stencil previews have none).
struct StampTarget {
    PixelArray* farba = nullptr;
    MyPoint size;
    PixelArray* sljokice = nullptr;
    // The glitter finish adds glitter under the brush; any other finish removes it.
    bool addGlitter = true;
};

// The mask and the point in it that sits on the stamp position.
struct StampBrush {
    const PixelArray* mask = nullptr;
    std::int32_t indexCentra = 0;
    std::int32_t polusirina = 0;
    std::int32_t poluvisina = 0;
};

// Blending of a brush mask into the painting buffer and the glitter mask.
//
// Normal mode: a mask alpha a of 0 paints nothing; a >= 250 copies the mask pixel when at most
// five positions are stamped (a long interpolated segment leaves such pixels alone); otherwise
// the colour becomes the coverage-weighted mean of old and brush colour and the coverages add
// up. The glitter alpha rises (glitter finish) or falls by a, saturating.
//
// Stencil mode stamps a whole stencil, repeated around the nail, with a plain alpha lerp.
class BrushStamp {
public:
    // Mask alpha from which a pixel counts as fully covered.
    static constexpr std::int32_t kFullCover = RowBlend::kFullCover;
    // Lists longer than this are interpolated segments, which leave fully covered pixels alone.
    static constexpr std::int32_t kMaxCopyingPositions = 5;

    // Normal mode: the mask clipped at the texture's edges.
    static StampReach NormalReach(MyPoint p, MyPoint size, std::int32_t polusirina,
                                  std::int32_t poluvisina);
    // Stencil mode: no horizontal clipping (the stencil wraps around the nail).
    static StampReach StencilReach(MyPoint p, MyPoint size, std::int32_t sizeBrush);

    // The straightforward normal-mode stamp: column after column, every pixel through PixelArray
    // with three divisions. Kept as the definition that Stamp must match bit for bit.
    static void StampReference(const StampTarget& target, const StampBrush& brush, MyPoint p,
                               StampReach reach, std::int32_t n);

    // kernel picks the row loop (RowBlend); every choice gives the reference result.
    explicit BrushStamp(RowBlend::Kernel kernel = RowBlend::Kernel::Best);

    // Reads what the fast stamp needs from the mask: the span of each mask row that carries
    // alpha, and the glitter each glitter pixel under a whole stamp receives. Call once per mask
    // before stamping a list of positions with Stamp.
    void Prepare(const StampBrush& brush);
    // The same result as StampReference: rows in memory order, the transparent ends of each
    // mask row skipped, the divisions done by reciprocals, and the glitter added once per
    // glitter pixel. A stamp that would touch anything outside its buffers is handed to
    // StampReference whole, so edge cases keep the reference's results and log lines. Either way
    // the buffers' changed() rectangles grow to hold what the stamp wrote.
    void Stamp(const StampTarget& target, MyPoint p, StampReach reach, std::int32_t n);

    // Stamps at every position in order with the normal reach (clipped at the texture's
    // edges), with the results of Stamp at each in turn. The glitter of stamps on the fast path
    // is summed over the whole list and added once: saturating adds of one sign commute, and
    // the glitter never feeds back into the paint.
    void StampAll(const StampTarget& target, std::span<const MyPoint> positions, std::int32_t n);

    // Stencil mode at p: s is the stencil's reach; k copies are spread evenly around the width.
    static void StampStencil(const StampTarget& target, const PixelArray& mask, MyPoint p,
                             StampReach reach, std::int32_t s, std::int32_t k);

private:
    struct RowSpan {
        std::int32_t lo = 1; // lo > hi: nothing to paint in this row
        std::int32_t hi = 0;
    };
    // Glitter added per glitter pixel by one stamp, indexed by (trunc(brY / 2), trunc(brX / 2)).
    struct GlitterSums {
        std::int32_t halfX = 0;
        std::int32_t halfY = 0;
        std::vector<std::int32_t> sums;
        std::int32_t& at(std::int32_t jx, std::int32_t jy) {
            return sums[static_cast<std::size_t>((jy + halfY) * (2 * halfX + 1) + jx + halfX)];
        }
    };

    // The glitter of a list, in glitter pixels: area and the sum each of its pixels receives.
    struct GlitterBatch {
        PixelRect area;
        std::vector<std::int32_t> sums;
    };

    bool FastPathFits(const StampTarget& target, MyPoint p, StampReach reach) const;
    // The glitter pixels a fast stamp adds to, when they lie within the glitter rows (else
    // empty: such a stamp adds its glitter itself).
    static PixelRect GlitterArea(const StampTarget& target, MyPoint p, StampReach reach);
    void StampPaint(const StampTarget& target, MyPoint p, StampReach reach, std::int32_t n);
    void Accumulate(StampReach reach, const PixelRect& at, const GlitterSums& sums);
    void ApplyBatch(const StampTarget& target);
    void SumGlitter(StampReach reach, GlitterSums& out) const;
    void AddGlitter(const StampTarget& target, MyPoint p, StampReach reach,
                    GlitterSums& sums) const;
    void BlendRows(const StampTarget& target, MyPoint p, StampReach reach, std::int32_t n) const;

    RowBlend::Kernel kernel_;
    StampBrush brush_;
    bool maskFits_ = false; // every pixel of the full reach lies inside the mask array
    std::vector<RowSpan> spans_;
    GlitterSums fullSums_; // for a stamp that is not clipped at any edge
    GlitterSums clippedSums_;
    GlitterBatch batch_;
};
