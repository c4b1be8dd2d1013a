/*
 * Stamps a brush mask onto the painting and, where there is one, onto a glitter layer of half the
 * resolution. Prepare analyses the mask once; Stamp then takes either the fast route, which blends
 * whole rows through raw pointers, or the pixel-by-pixel reference route when FastPathFits cannot
 * show that every access stays inside the buffers. StampAll stamps many positions and gathers
 * their glitter into one batch that is applied at the end. StampStencil stands apart and uses
 * nothing from Prepare.
 */
#include "game/painting/BrushStamp.h"

#include "game/painting/RowBlend.h"

#include <algorithm>

namespace {

// A column one texture width outside the buffer comes back in from the other side.
std::int32_t WrapOnce(std::int32_t x, std::int32_t width) {
    if (x < 0) {
        return x + width;
    }
    if (x >= width) {
        return x - width;
    }
    return x;
}

Color32 GlitterPixel(bool add, std::int32_t oldAlpha, std::int32_t amount) {
    // Only the alpha builds up, and it stops at the limit: 200 plus 100 gives 255. The colour is
    // overwritten, black when adding and white when removing.
    if (add) {
        return {0, 0, 0, static_cast<std::uint8_t>(std::min(255, oldAlpha + amount))};
    }
    return {255, 255, 255, static_cast<std::uint8_t>(std::max(0, oldAlpha - amount))};
}

// The coverage-weighted mean of old pixel o and brush pixel m (0 < a < 250); coverages add up.
Color32 MeanByDivision(Color32 o, Color32 m) {
    const std::int32_t a = m.a;
    const std::int32_t A = o.a;
    // The sum cannot be zero because a is at least 1 here. Old red 200 with coverage 100 and brush
    // red 50 with coverage 50 give (2500 + 20000) / 150 = 150.
    const std::int32_t rec = A + a;
    return {static_cast<std::uint8_t>((a * m.r + A * o.r) / rec),
            static_cast<std::uint8_t>((a * m.g + A * o.g) / rec),
            static_cast<std::uint8_t>((a * m.b + A * o.b) / rec),
            static_cast<std::uint8_t>(std::min(255, rec))};
}

// One pixel of the normal-mode stamp, exactly as defined: every access through PixelArray, so
// out-of-range pixels are logged and ignored (an out-of-range mask read gives opaque black).
void ReferencePixel(const StampTarget& target, const StampBrush& brush, MyPoint p, std::int32_t brX,
                    std::int32_t brY, std::int32_t n) {
    // Columns wrap around the texture but rows do not, so a row off the top or bottom is left to
    // PixelArray's own range check.
    const std::int32_t x = WrapOnce(p.x + brX, target.size.x);
    const std::int32_t y = p.y + brY;
    const Color32 o = target.farba->GetColor(x, y);
    const Color32 m = brush.mask->GetColor(brush.indexCentra + brX, brY);
    const std::int32_t a = m.a;
    if (a == 0) {
        return;
    }
    if (a >= BrushStamp::kFullCover) {
        // With more positions than the limit, a fully covering mask pixel leaves the paint as it
        // was, though the glitter below still changes.
        if (n <= BrushStamp::kMaxCopyingPositions) {
            target.farba->SetColor(x, y, m);
        }
    } else {
        target.farba->SetColor(x, y, MeanByDivision(o, m));
    }
    if (target.sljokice != nullptr) {
        // Both halves are truncated toward zero before they are added: p.x = 5 and brX = 1 give 2
        // + 0 = 2, not 6 / 2 = 3. The fast route splits the division in the same way, and both
        // must change together or their glitter will differ.
        const std::int32_t gx = brX / 2 + p.x / 2;
        const std::int32_t gy = brY / 2 + p.y / 2;
        const Color32 g = target.sljokice->GetColor(gx, gy);
        target.sljokice->SetColor(gx, gy, GlitterPixel(target.addGlitter, g.a, a));
    }
}

std::int64_t ArraySize(const PixelArray& arr) {
    return arr.GetArray() ? static_cast<std::int64_t>(arr.GetArray()->size()) : 0;
}

bool IndexRangeInside(std::int64_t first, std::int64_t last, std::int64_t size) {
    return first >= 0 && last < size;
}

} // namespace

StampReach BrushStamp::NormalReach(MyPoint p, MyPoint size, std::int32_t polusirina,
                                   std::int32_t poluvisina) {
    // The brush is cut at all four edges, so a normal stamp does not wrap: p.x = 2 with polusirina
    // 5 reaches only 2 to the left. A position outside the texture gives negative reaches.
    return {std::min(p.x, polusirina), std::min(size.x - 1 - p.x, polusirina),
            std::min(p.y, poluvisina), std::min(size.y - 1 - p.y, poluvisina)};
}

StampReach BrushStamp::StencilReach(MyPoint p, MyPoint size, std::int32_t sizeBrush) {
    // Only the rows are cut; columns past the side edges are kept because StampStencil wraps them
    // round.
    return {sizeBrush, sizeBrush, std::min(p.y, sizeBrush), std::min(size.y - 1 - p.y, sizeBrush)};
}

void BrushStamp::StampReference(const StampTarget& target, const StampBrush& brush, MyPoint p,
                                StampReach reach, std::int32_t n) {
    for (std::int32_t brX = -reach.levo; brX <= reach.desno; ++brX) {
        for (std::int32_t brY = -reach.dole; brY <= reach.gore; ++brY) {
            ReferencePixel(target, brush, p, brX, brY, n);
        }
    }
}

BrushStamp::BrushStamp(RowBlend::Kernel kernel) : kernel_(kernel) {}

// Has to run before Stamp or StampAll, and again whenever the brush or its mask pixels change,
// since the spans and glitter sums kept here are derived from those pixels.
void BrushStamp::Prepare(const StampBrush& brush) {
    brush_ = brush;
    const std::int32_t ps = brush.polusirina;
    const std::int32_t pv = brush.poluvisina;
    spans_.clear();
    // Cleared before the early returns, so a brush that cannot be analysed goes the reference
    // route instead of using the last brush's spans.
    maskFits_ = false;
    if (ps < 0 || pv < 0 || brush.mask == nullptr || !brush.mask->GetArray()) {
        return;
    }
    const std::int64_t width = brush.mask->n();
    // The lower left and upper right corners bound every index between them. A 5 x 5 mask with
    // centre 12 and half sizes 2 gives 0 and 24.
    const std::int64_t first = brush.indexCentra - pv * width - ps;
    const std::int64_t last = brush.indexCentra + pv * width + ps;
    maskFits_ = width > 0 && IndexRangeInside(first, last, ArraySize(*brush.mask));
    if (!maskFits_) {
        return;
    }
    const Color32* px = brush.mask->GetArray()->data();
    spans_.resize(static_cast<std::size_t>(2 * pv + 1));
    for (std::int32_t brY = -pv; brY <= pv; ++brY) {
        const Color32* row = px + (brush.indexCentra + brY * width);
        // The span runs from the first to the last pixel that is not transparent; gaps between
        // them stay inside. A wholly transparent row ends with lo = ps + 1 and hi = ps, which
        // later loops see as empty.
        std::int32_t lo = -ps;
        while (lo <= ps && row[lo].a == 0) {
            ++lo;
        }
        std::int32_t hi = ps;
        while (hi >= lo && row[hi].a == 0) {
            --hi;
        }
        spans_[static_cast<std::size_t>(brY + pv)] = {lo, hi};
    }
    // The sums for the uncut brush are the same at every position, so they are worked out once
    // here.
    SumGlitter({ps, ps, pv, pv}, fullSums_);
}

void BrushStamp::SumGlitter(StampReach reach, GlitterSums& out) const {
    // Offsets -halfX to halfX each get a cell. With polusirina 5 that is -2 to 2, and brX -1, 0
    // and 1 all add to cell 0.
    out.halfX = brush_.polusirina / 2;
    out.halfY = brush_.poluvisina / 2;
    out.sums.assign(static_cast<std::size_t>((2 * out.halfX + 1) * (2 * out.halfY + 1)), 0);
    const Color32* px = brush_.mask->GetArray()->data();
    const std::int64_t width = brush_.mask->n();
    for (std::int32_t brY = -reach.dole; brY <= reach.gore; ++brY) {
        const RowSpan& span = spans_[static_cast<std::size_t>(brY + brush_.poluvisina)];
        const Color32* row = px + (brush_.indexCentra + brY * width);
        // Points at the row's middle cell, so the negative offsets of brX / 2 index to its left.
        std::int32_t* rowSums = &out.at(0, brY / 2);
        for (std::int32_t brX = std::max(span.lo, -reach.levo);
             brX <= std::min(span.hi, reach.desno); ++brX) {
            rowSums[brX / 2] += row[brX].a;
        }
    }
}

// The fast route does no bounds checks of its own, so whatever it will touch in mask, painting and
// glitter has to be proved inside here.
bool BrushStamp::FastPathFits(const StampTarget& target, MyPoint p, StampReach reach) const {
    if (!maskFits_ || target.farba == nullptr || !target.farba->GetArray() ||
        (target.sljokice != nullptr && !target.sljokice->GetArray())) {
        return false;
    }
    // Within the full reach, so the spans and glitter sums cover every row and column.
    if (-reach.levo < -brush_.polusirina || reach.desno > brush_.polusirina ||
        -reach.dole < -brush_.poluvisina || reach.gore > brush_.poluvisina) {
        return false;
    }
    // No column wraps around the texture, and every painting pixel is inside the buffer.
    if (p.x - reach.levo < 0 || p.x + reach.desno >= target.size.x) {
        return false;
    }
    // Indices use the buffer's own row width, and 64 bits keep the products from overflowing.
    const std::int64_t paintWidth = target.farba->n();
    if (!IndexRangeInside((p.y - reach.dole) * paintWidth + p.x - reach.levo,
                          (p.y + reach.gore) * paintWidth + p.x + reach.desno,
                          ArraySize(*target.farba))) {
        return false;
    }
    if (target.sljokice == nullptr) {
        return true;
    }
    const std::int64_t glitterWidth = target.sljokice->n();
    const std::int64_t gx = p.x / 2;
    const std::int64_t gy = p.y / 2;
    return IndexRangeInside((gy + (-reach.dole) / 2) * glitterWidth + gx + (-reach.levo) / 2,
                            (gy + reach.gore / 2) * glitterWidth + gx + reach.desno / 2,
                            ArraySize(*target.sljokice));
}

namespace {

bool NothingUnder(StampReach reach) {
    // A position left of the texture by more than the half width leaves no columns: p.x = -10 with
    // polusirina 5 gives levo -10 and desno 5, a sum of -5.
    return reach.levo + reach.desno < 0 || reach.dole + reach.gore < 0;
}

} // namespace

void BrushStamp::Stamp(const StampTarget& target, MyPoint p, StampReach reach, std::int32_t n) {
    if (NothingUnder(reach)) {
        return;
    }
    if (!FastPathFits(target, p, reach)) {
        StampReference(target, brush_, p, reach, n);
        return;
    }
    StampPaint(target, p, reach, n);
}

void BrushStamp::StampPaint(const StampTarget& target, MyPoint p, StampReach reach,
                            std::int32_t n) {
    BlendRows(target, p, reach, n);
    // The rows were written through a raw pointer, so the changed rectangle is reported here, with
    // both corners included.
    target.farba->MarkChanged(p.x - reach.levo, p.y - reach.dole, p.x + reach.desno,
                              p.y + reach.gore);
    if (target.sljokice == nullptr) {
        return;
    }
    const bool whole = reach.levo == brush_.polusirina && reach.desno == brush_.polusirina &&
                       reach.dole == brush_.poluvisina && reach.gore == brush_.poluvisina;
    // A brush cut by an edge needs its own sums, because the columns and rows left out must not
    // add glitter.
    GlitterSums& sums = whole ? fullSums_ : clippedSums_;
    if (!whole) {
        SumGlitter(reach, clippedSums_);
    }
    const PixelRect at = GlitterArea(target, p, reach);
    // The batch area is set only while StampAll runs, so a single Stamp writes its glitter at
    // once.
    if (!batch_.area.empty() && !at.empty()) {
        Accumulate(reach, at, sums);
    } else {
        AddGlitter(target, p, reach, sums);
    }
}

void BrushStamp::StampAll(const StampTarget& target, std::span<const MyPoint> positions,
                          std::int32_t n) {
    // The first pass finds the rectangle that holds the glitter of all fast stamps, the second
    // stamps and adds up the sums, and the last step applies them. Waiting is allowed because
    // every stamp of the call moves the alpha in the same direction, so the order does not change
    // the result.
    const auto reachAt = [&](MyPoint p) {
        return NormalReach(p, target.size, brush_.polusirina, brush_.poluvisina);
    };
    batch_.area = {};
    if (target.sljokice != nullptr) {
        for (const MyPoint p : positions) {
            const StampReach reach = reachAt(p);
            if (!NothingUnder(reach) && FastPathFits(target, p, reach)) {
                batch_.area = batch_.area.Union(GlitterArea(target, p, reach));
            }
        }
        batch_.sums.assign(static_cast<std::size_t>(std::max(batch_.area.width, 0)) *
                               static_cast<std::size_t>(std::max(batch_.area.height, 0)),
                           0);
    }
    for (const MyPoint p : positions) {
        Stamp(target, p, reachAt(p), n);
    }
    if (!batch_.area.empty()) {
        ApplyBatch(target);
    }
    // Left set, the area would make a later single Stamp add to sums that nobody applies.
    batch_.area = {};
}

PixelRect BrushStamp::GlitterArea(const StampTarget& target, MyPoint p, StampReach reach) {
    const std::int32_t x0 = p.x / 2 + (-reach.levo) / 2;
    const std::int32_t x1 = p.x / 2 + reach.desno / 2;
    // An area that sticks out sideways cannot be part of the rectangular batch. The empty result
    // sends that stamp to AddGlitter, which works by linear index.
    if (x0 < 0 || x1 >= target.sljokice->n()) {
        return {};
    }
    const std::int32_t y0 = p.y / 2 + (-reach.dole) / 2;
    return {x0, y0, x1 - x0 + 1, p.y / 2 + reach.gore / 2 - y0 + 1};
}

void BrushStamp::Accumulate(StampReach reach, const PixelRect& at, const GlitterSums& sums) {
    const std::int32_t jxFirst = (-reach.levo) / 2;
    const std::int32_t jyFirst = (-reach.dole) / 2;
    const auto batchWidth = static_cast<std::size_t>(batch_.area.width);
    const auto sumsWidth = static_cast<std::size_t>(2 * sums.halfX + 1);
    for (std::int32_t row = 0; row < at.height; ++row) {
        // Cell (0, 0) of the sums is stored at (halfX, halfY), hence the added halves. The target
        // offset relies on StampAll having included this stamp's area in the union.
        const std::int32_t* from =
            &sums.sums[static_cast<std::size_t>((jyFirst + row + sums.halfY)) * sumsWidth +
                       static_cast<std::size_t>(jxFirst + sums.halfX)];
        std::int32_t* to =
            &batch_.sums[static_cast<std::size_t>(at.y - batch_.area.y + row) * batchWidth +
                         static_cast<std::size_t>(at.x - batch_.area.x)];
        RowBlend::AddSums(to, from, at.width);
    }
}

void BrushStamp::ApplyBatch(const StampTarget& target) {
    Color32* glitter = target.sljokice->GetArray()->data();
    const std::int64_t width = target.sljokice->n();
    const PixelRect& area = batch_.area;
    for (std::int32_t row = 0; row < area.height; ++row) {
        Color32* pixels = glitter + ((area.y + row) * width + area.x);
        RowBlend::Glitter(pixels, &batch_.sums[static_cast<std::size_t>(row * area.width)],
                          area.width, target.addGlitter);
    }
    target.sljokice->MarkChanged(area.x, area.y, area.x + area.width - 1, area.y + area.height - 1);
}

// Saturating adds commute, so adding each glitter pixel's total once equals adding the mask
// alphas one by one.
void BrushStamp::AddGlitter(const StampTarget& target, MyPoint p, StampReach reach,
                            GlitterSums& sums) const {
    Color32* glitter = target.sljokice->GetArray()->data();
    const std::int64_t width = target.sljokice->n();
    const std::int64_t gx = p.x / 2;
    const std::int64_t gy = p.y / 2;
    const std::int32_t jxFirst = (-reach.levo) / 2;
    // With levo 3 and desno 5 the cells run from -1 to 2, so count is 4.
    const std::int32_t count = reach.desno / 2 - jxFirst + 1;
    for (std::int32_t jy = (-reach.dole) / 2; jy <= reach.gore / 2; ++jy) {
        Color32* row = glitter + ((gy + jy) * width + gx + jxFirst);
        RowBlend::Glitter(row, &sums.at(jxFirst, jy), count, target.addGlitter);
    }
    target.sljokice->MarkChanged(static_cast<std::int32_t>(gx) + jxFirst,
                                 static_cast<std::int32_t>(gy) + (-reach.dole) / 2,
                                 static_cast<std::int32_t>(gx) + reach.desno / 2,
                                 static_cast<std::int32_t>(gy) + reach.gore / 2);
}

void BrushStamp::BlendRows(const StampTarget& target, MyPoint p, StampReach reach,
                           std::int32_t n) const {
    Color32* paint = target.farba->GetArray()->data();
    const std::int64_t paintWidth = target.farba->n();
    const Color32* mask = brush_.mask->GetArray()->data();
    const std::int64_t maskWidth = brush_.mask->n();
    const bool copyFull = n <= kMaxCopyingPositions;
    const std::int32_t lanes = RowBlend::Lanes(kernel_);
    for (std::int32_t brY = -reach.dole; brY <= reach.gore; ++brY) {
        const RowSpan& span = spans_[static_cast<std::size_t>(brY + brush_.poluvisina)];
        // Cutting to the span skips the transparent edges of the row, and an empty span skips the
        // row altogether.
        std::int32_t lo = std::max(span.lo, -reach.levo);
        std::int32_t hi = std::min(span.hi, reach.desno);
        if (lo > hi) {
            continue;
        }
        // Widen the span to whole vector steps where the reach allows: the pixels gained are
        // transparent in the mask, so the blend leaves them as they are.
        const std::int32_t missing = (lanes - (hi - lo + 1) % lanes) % lanes;
        const std::int32_t right = std::min(missing, reach.desno - hi);
        hi += right;
        lo -= std::min(missing - right, lo + reach.levo);
        Color32* out = paint + ((p.y + brY) * paintWidth + p.x + lo);
        const Color32* in = mask + (brush_.indexCentra + brY * maskWidth + lo);
        const std::int32_t count = hi - lo + 1;
        RowBlend::Paint(kernel_, out, in, count, copyFull);
    }
}

void BrushStamp::StampStencil(const StampTarget& target, const PixelArray& mask, MyPoint p,
                              StampReach reach, std::int32_t s, std::int32_t k) {
    const std::int32_t width = target.size.x;
    k = std::max(k, 1);
    // The k copies stand this far apart: width 1000 and k = 4 put a pixel at column 900 also at
    // 150, 400 and 650.
    const std::int32_t spacing = width / k;
    const std::uint8_t glitter = target.addGlitter ? 255 : 0;
    for (std::int32_t brX = -reach.levo; brX <= reach.desno; ++brX) {
        for (std::int32_t brY = -reach.dole; brY <= reach.gore; ++brY) {
            const std::int32_t x = WrapOnce(p.x + brX, width);
            const std::int32_t y = p.y + brY;
            target.farba->GetColor(x, y); // the read every stamp pixel makes; logs off the buffer
            // The last column and row of the reach are read but not painted, so an uncut reach of
            // s paints offsets -s to s - 1, which are mask columns 0 to 2s - 1.
            if (brX == reach.desno || brY == reach.gore) {
                continue;
            }
            const Color32 m = mask.GetColor(brX + s, brY + s);
            const std::int32_t a = m.a;
            if (a == 0) {
                continue;
            }
            for (std::int32_t i = 0; i < k; ++i) {
                std::int32_t u = x + spacing * i;
                if (u >= width) {
                    u %= width;
                }
                if (a == 255) {
                    target.farba->SetColor(u, y, m);
                } else {
                    // Each copy blends with the paint at its own column. An alpha of 51 moves the
                    // colour a fifth of the way to the brush, while the coverages are added up to
                    // 255.
                    const Color32 o = target.farba->GetColor(u, y);
                    Color32 c = Color32::Lerp(o, m, static_cast<float>(a) / 255.0f);
                    c.a = static_cast<std::uint8_t>(std::min(255, o.a + a));
                    target.farba->SetColor(u, y, c);
                }
                if (target.sljokice != nullptr) {
                    // The stencil sets the glitter outright, in all four channels, instead of
                    // building it up as the normal stamp does.
                    target.sljokice->SetColor(u / 2, y / 2, {glitter, glitter, glitter, glitter});
                }
            }
        }
    }
}
