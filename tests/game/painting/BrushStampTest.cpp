/*
 * Compares the fast brush stamp with a plain reference implementation, pixel for pixel and log
 * line for log line. Both start from equal copies of a random paint buffer and glitter mask, stamp
 * the same positions with the same brush, and must end with equal buffers. The fast stamper has to
 * be given its brush through Prepare before it stamps; the reference takes the brush with each
 * call. Later tests drop the reference and check hand-computed pixels, first for the rule on fully
 * covering pixels and then for stencils that repeat and wrap around the texture.
 */
#include "game/painting/BrushStamp.h"

#include "game/painting/BrushMask.h"
#include "platform/log/Debug.h"
#include "platform/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr MyPoint kPaintSize{512, 512};
// The blending kernels must agree to the last bit, so tests that loop over this list hold each one
// to the same expected result.
constexpr RowBlend::Kernel kKernels[] = {RowBlend::Kernel::Best, RowBlend::Kernel::Sse2,
                                         RowBlend::Kernel::Scalar};

// The generator is passed by reference, so successive calls continue one seeded sequence and a
// failing run can be repeated. The distribution draws int because the standard does not offer it
// for eight-bit types.
PixelBuffer RandomPixels(std::size_t count, std::mt19937& rng) {
    PixelBuffer px = MakePixelBuffer(count);
    std::uniform_int_distribution<int> byte(0, 255);
    for (Color32& c : *px) {
        c = {static_cast<std::uint8_t>(byte(rng)), static_cast<std::uint8_t>(byte(rng)),
             static_cast<std::uint8_t>(byte(rng)), static_cast<std::uint8_t>(byte(rng))};
    }
    return px;
}

PixelArray CopyOf(const PixelArray& arr) {
    PixelArray copy;
    // Allocates a new vector. Handing over the existing buffer would let both runs stamp into the
    // same pixels, and the comparison would then pass whatever they did.
    copy.SetArray(arr.n(), std::make_shared<std::vector<Color32>>(*arr.GetArray()));
    return copy;
}

// The glitter mask has half the resolution of the paint, 256 against 512 a side, so paint pixel
// (x, y) belongs to glitter pixel (x / 2, y / 2).
struct Buffers {
    PixelArray farba;
    PixelArray sljokice;
};

// Passing fewer paintRows makes a buffer that is shorter than kPaintSize says, which drives stamps
// past its end.
Buffers RandomBuffers(std::mt19937& rng, std::int32_t paintRows = 512) {
    Buffers b;
    b.farba.SetArray(512, RandomPixels(static_cast<std::size_t>(512 * paintRows), rng));
    b.sljokice.SetArray(256, RandomPixels(256 * 256, rng));
    return b;
}

// Every way a log line can differ, ignoring the order (the fast stamp walks rows, the
// reference columns).
std::vector<std::string> SortedLog(const LogCapture& cap) {
    std::vector<std::string> lines;
    for (const LogEntry& e : cap.Entries()) {
        // The type number goes in front of the text, so the same message logged at another level
        // counts as a difference. Repeated lines are kept, which makes their number count too.
        lines.push_back(std::to_string(static_cast<int>(e.type)) + e.message);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

struct MaskCase {
    const char* name;
    PixelArray mask;
    StampBrush brush;
};

MaskCase DiscCase(const char* name, std::int32_t s, const AnimationCurve& curve) {
    MaskCase c{name, {}, {}};
    // The colour has alpha 0 on purpose: the alpha of a disc comes from the curve and the
    // intensity of 255.
    const auto built = BrushMask::BuildDisc(c.mask, s, s, curve, 255, {200, 40, 90, 0});
    // The mask pointer stays null here. The case is still to be returned and moved into a vector,
    // and a pointer to its own mask would be left aiming at the old object.
    c.brush = {nullptr, built.shape.indexCentra, built.shape.polusirina, built.shape.poluvisina};
    return c;
}

// Random colours and alphas, a fifth of them 0 and a fifth fully covering, with the centre
// index of a textured brush ((w * h) / 2, which is not the middle pixel of an even mask).
MaskCase RandomCase(const char* name, std::int32_t w, std::int32_t h, std::mt19937& rng) {
    MaskCase c{name, {}, {}};
    PixelBuffer px = RandomPixels(static_cast<std::size_t>(w * h), rng);
    std::uniform_int_distribution<int> kind(0, 4);
    for (Color32& p : *px) {
        const int k = kind(rng);
        // Kind 1 maps a random alpha into 250 to 255, for example 13 to 250 + 13 % 6 = 251. Alphas
        // from 250 up count as fully covering and take a path of their own.
        p.a = k == 0 ? 0 : (k == 1 ? static_cast<std::uint8_t>(250 + p.a % 6) : p.a);
    }
    c.mask.SetArray(w, px);
    // For 64 x 64 the index 2048 is column 0 of row 32, off the middle; for 63 x 41 it is 1291 =
    // 20 * 63 + 31, the exact middle.
    c.brush = {nullptr, (w * h) / 2, (w - 1) / 2, (h - 1) / 2};
    return c;
}

TEST(BrushStampTest, FastStampMatchesTheReferenceBitForBit) {
    std::mt19937 rng(20240611);
    const AnimationCurve disc{{0.0f, 1.0f}, {0.5f, 0.8f}, {1.0f, 0.0f}};
    const AnimationCurve spray{{0.0f, 1.0f}, {0.36f, 0.28f}, {1.0f, 0.0f}};
    std::vector<MaskCase> masks;
    masks.push_back(DiscCase("large disc", 40, disc));
    masks.push_back(DiscCase("smallest disc", 1, disc));
    masks.push_back(DiscCase("spray", 100, spray));
    masks.push_back(RandomCase("textured even", 64, 64, rng));
    masks.push_back(RandomCase("textured odd", 63, 41, rng));
    // On the texture, at every edge, at u = 1 (x = W), and off it on every side.
    const MyPoint positions[] = {{256, 300}, {0, 0},    {511, 511}, {512, 200},
                                 {200, 512}, {1, 510},  {-3, 100},  {100, -7},
                                 {530, 40},  {40, 700}, {-600, 10}, {2000, 5}};
    struct Mode {
        bool glitter;
        bool add;
        std::int32_t n;
    };
    // The values of n lie on both sides of the limit of 5, up to which fully covering pixels are
    // copied. The last mode also runs without a glitter mask.
    const Mode modes[] = {{true, true, 5}, {true, false, 12}, {false, true, 1}};
    for (MaskCase& m : masks) {
        // Safe to point into the vector from here on, since it no longer grows and its elements
        // stay where they are.
        m.brush.mask = &m.mask;
        for (const Mode& mode : modes) {
            for (RowBlend::Kernel kernel : kKernels) {
                SCOPED_TRACE(testing::Message()
                             << m.name << " glitter " << mode.glitter << " add " << mode.add
                             << " n " << mode.n << " kernel " << static_cast<int>(kernel));
                Buffers fast = RandomBuffers(rng);
                // Copied before the first stamp, so both runs start from the same random pixels.
                Buffers ref{CopyOf(fast.farba), CopyOf(fast.sljokice)};
                const StampTarget fastTarget{&fast.farba, kPaintSize,
                                             mode.glitter ? &fast.sljokice : nullptr, mode.add};
                const StampTarget refTarget{&ref.farba, kPaintSize,
                                            mode.glitter ? &ref.sljokice : nullptr, mode.add};
                BrushStamp stamper(kernel);
                // One Prepare serves all the positions below; the brush must not change between
                // them.
                stamper.Prepare(m.brush);
                LogCapture fastLog;
                for (MyPoint p : positions) {
                    // The reference gets its reach from the same call, so a mismatch points at the
                    // stamping and not at the clipping of the brush.
                    const StampReach reach = BrushStamp::NormalReach(
                        p, kPaintSize, m.brush.polusirina, m.brush.poluvisina);
                    stamper.Stamp(fastTarget, p, reach, mode.n);
                }
                // Collected before the reference runs, so the list holds just the lines of the
                // fast stamp.
                const auto fastLines = SortedLog(fastLog);
                LogCapture refLog;
                for (MyPoint p : positions) {
                    const StampReach reach = BrushStamp::NormalReach(
                        p, kPaintSize, m.brush.polusirina, m.brush.poluvisina);
                    BrushStamp::StampReference(refTarget, m.brush, p, reach, mode.n);
                }
                // The whole buffers are compared, not just the area under the brush, so a write
                // that strays outside it fails the test as well.
                EXPECT_TRUE(*fast.farba.GetArray() == *ref.farba.GetArray());
                EXPECT_TRUE(*fast.sljokice.GetArray() == *ref.sljokice.GetArray());
                EXPECT_EQ(fastLines, SortedLog(refLog));
            }
        }
    }
}

// The smallest rectangle holding every pixel in which the two buffers differ.
PixelRect Differences(const PixelArray& a, const PixelArray& b) {
    PixelRect box;
    const std::vector<Color32>& pa = *a.GetArray();
    const std::vector<Color32>& pb = *b.GetArray();
    // Both buffers must have the same size and width, since one index walks them both. Equal
    // buffers leave the box empty.
    for (std::size_t i = 0; i < pa.size(); ++i) {
        if (pa[i] != pb[i]) {
            // In a 512 wide buffer index 1030 is x = 1030 % 512 = 6 and y = 1030 / 512 = 2.
            const int x = static_cast<int>(i % static_cast<std::size_t>(a.n()));
            const int y = static_cast<int>(i / static_cast<std::size_t>(a.n()));
            box = box.Union({x, y, 1, 1});
        }
    }
    return box;
}

bool Holds(const PixelRect& outer, const PixelRect& inner) {
    // If the union with inner does not grow outer, inner lies inside it. An outer that is larger
    // than needed passes too.
    return inner.empty() || outer.Union(inner) == outer;
}

// A whole list at once, as the painter stamps a stroke step: the result of the reference at
// each position in turn (also where stamps overlap, leave the texture or the glitter mask), and
// the buffers' changed rectangles hold every pixel that changed.
TEST(BrushStampTest, AListAtOnceMatchesTheReferenceAndReportsWhatChanged) {
    std::mt19937 rng(99);
    const AnimationCurve disc{{0.0f, 1.0f}, {0.5f, 0.8f}, {1.0f, 0.0f}};
    std::vector<MaskCase> masks;
    masks.push_back(DiscCase("large disc", 40, disc));
    masks.push_back(DiscCase("smallest disc", 1, disc));
    masks.push_back(RandomCase("textured odd", 63, 41, rng));
    // The first six centres are 8 and 5 pixels apart, so the large discs overlap and a later stamp
    // has to blend over the result of an earlier one. The rest sit on an edge or outside, and the
    // final pair are neighbours on the last row.
    const std::vector<MyPoint> positions = {{150, 200}, {158, 205}, {166, 210}, {174, 215},
                                            {182, 220}, {190, 225}, {0, 3},     {511, 300},
                                            {-3, 100},  {530, 40},  {300, 511}, {301, 511}};
    for (MaskCase& m : masks) {
        m.brush.mask = &m.mask;
        for (const bool add : {true, false}) {
            // n is handed over separately from the list, which has twelve positions in both runs.
            for (const std::int32_t n : {5, 12}) {
                SCOPED_TRACE(testing::Message() << m.name << " add " << add << " n " << n);
                Buffers batched = RandomBuffers(rng);
                // Stays untouched by both runs; the changed rectangles are later measured against
                // it.
                const Buffers original{CopyOf(batched.farba), CopyOf(batched.sljokice)};
                Buffers ref{CopyOf(batched.farba), CopyOf(batched.sljokice)};
                BrushStamp stamper;
                stamper.Prepare(m.brush);
                LogCapture batchedLog;
                // No reach is passed: StampAll has to arrive at the same clipping that the
                // reference loop below gets from NormalReach.
                stamper.StampAll({&batched.farba, kPaintSize, &batched.sljokice, add}, positions,
                                 n);
                const auto batchedLines = SortedLog(batchedLog);
                LogCapture refLog;
                for (MyPoint p : positions) {
                    BrushStamp::StampReference(
                        {&ref.farba, kPaintSize, &ref.sljokice, add}, m.brush, p,
                        BrushStamp::NormalReach(p, kPaintSize, m.brush.polusirina,
                                                m.brush.poluvisina),
                        n);
                }
                EXPECT_TRUE(*batched.farba.GetArray() == *ref.farba.GetArray());
                EXPECT_TRUE(*batched.sljokice.GetArray() == *ref.sljokice.GetArray());
                EXPECT_EQ(batchedLines, SortedLog(refLog));
                // The reported rectangle may be larger than the real change but must never miss a
                // changed pixel.
                EXPECT_TRUE(
                    Holds(batched.farba.changed(), Differences(original.farba, batched.farba)));
                EXPECT_TRUE(Holds(batched.sljokice.changed(),
                                  Differences(original.sljokice, batched.sljokice)));
            }
        }
    }
}

TEST(BrushStampTest, StampsOutsideAShortBufferFallBackToTheReference) {
    // The painting buffer holds fewer rows than the texture size claims: the rows above it are
    // logged and dropped exactly as the reference drops them.
    std::mt19937 rng(7);
    MaskCase m = DiscCase("disc", 21, AnimationCurve{{0.0f, 1.0f}, {1.0f, 0.0f}});
    m.brush.mask = &m.mask;
    Buffers fast = RandomBuffers(rng, 100);
    Buffers ref{CopyOf(fast.farba), CopyOf(fast.sljokice)};
    const MyPoint p{300, 95};
    // Clipped against the claimed 512 rows, not the real 100. Centre row 95 with radius 21 covers
    // rows 74 to 116, so rows 100 to 116 have no pixels behind them.
    const StampReach reach = BrushStamp::NormalReach(p, kPaintSize, 21, 21);
    BrushStamp stamper;
    stamper.Prepare(m.brush);
    LogCapture fastLog;
    stamper.Stamp({&fast.farba, kPaintSize, &fast.sljokice, true}, p, reach, 3);
    const auto fastLines = SortedLog(fastLog);
    LogCapture refLog;
    BrushStamp::StampReference({&ref.farba, kPaintSize, &ref.sljokice, true}, m.brush, p, reach, 3);
    EXPECT_TRUE(*fast.farba.GetArray() == *ref.farba.GetArray());
    EXPECT_TRUE(*fast.sljokice.GetArray() == *ref.sljokice.GetArray());
    EXPECT_EQ(fastLines, SortedLog(refLog));
    // Two empty logs would also be equal; this proves that the missing rows were really reached.
    EXPECT_FALSE(fastLines.empty());
}

TEST(BrushStampTest, FullyCoveringPixelsAreCopiedOnlyByShortLists) {
    // A 3 x 1 mask: alpha 250 in the middle, 249 at the sides.
    PixelArray mask;
    mask.SetArray(3, MakePixelBuffer(3));
    mask.SetColor(0, 0, {0, 0, 200, 249});
    mask.SetColor(1, 0, {0, 200, 0, 250});
    mask.SetColor(2, 0, {0, 0, 200, 249});
    // Centre index 1 with half sizes 1 and 0 puts the three mask pixels at x - 1, x and x + 1 of a
    // single row.
    const StampBrush brush{&mask, 1, 1, 0};
    const Color32 old{100, 100, 100, 100};
    struct Case {
        std::int32_t n;
        Color32 middle;
    };
    // At n = 5 the pixel with alpha 250 replaces the paint outright, its own alpha included. At n
    // = 6 the same pixel is left as it was, while its neighbours with alpha 249 blend in both
    // cases.
    for (const Case& c : {Case{5, {0, 200, 0, 250}}, Case{6, old}}) {
        for (RowBlend::Kernel kernel : kKernels) {
            PixelArray farba;
            farba.SetArray(8, MakePixelBuffer(64, old));
            const StampTarget target{&farba, {8, 8}, nullptr, true};
            BrushStamp stamper(kernel);
            stamper.Prepare(brush);
            // Centred on x = 4, so the middle lands on (4, 4) and the left side on (3, 4). There
            // the alphas add up to 249 + 100 = 349 and stop at 255.
            stamper.Stamp(target, {4, 4}, BrushStamp::NormalReach({4, 4}, {8, 8}, 1, 0), c.n);
            EXPECT_EQ(farba.GetColor(4, 4), c.middle) << c.n;
            // (249 * 200 + 100 * 100) / 349 = 171, (100 * 100) / 349 = 28.
            EXPECT_EQ(farba.GetColor(3, 4), Color32(28, 28, 171, 255)) << c.n;
        }
    }
}

struct StencilFixture {
    PixelArray farba;
    PixelArray sljokice;
    PixelArray mask;

    StencilFixture() {
        farba.SetArray(512, MakePixelBuffer(512 * 512));
        // Starts at 9, a value that neither setting nor clearing glitter writes, so both outcomes
        // can be told from an untouched pixel.
        sljokice.SetArray(256, MakePixelBuffer(256 * 256, {9, 9, 9, 9}));
        // A 4 x 4 stencil (reach 2) with one opaque and one half-covering pixel.
        mask.SetArray(4, MakePixelBuffer(16));
        // With reach 2, mask pixel (i, j) lands at offset (i - 2, j - 2): this one at (-2, -2) and
        // pixel (3, 3) at (+1, +1).
        mask.SetColor(0, 0, {255, 0, 0, 255});
        mask.SetColor(3, 3, {0, 255, 0, 128});
    }
    Color32 At(int x, int y) const { return farba.GetColor(x, y); }
};

TEST(BrushStampTest, StencilRepeatsAroundTheNailAndWrapsAtTheEdge) {
    StencilFixture f;
    // Pattern scale 1 with scaleTex 2: two copies 256 pixels apart. At x = 1 the stencil's
    // left column (offset -2) lies at x = -1 and continues at the right edge, x = 511.
    const MyPoint p{1, 100};
    const StampTarget target{&f.farba, kPaintSize, &f.sljokice, true};
    // The last argument is the number of copies, spread along x over the 512 columns, so they
    // stand 512 / 2 = 256 apart. Rows are not repeated.
    BrushStamp::StampStencil(target, f.mask, p, BrushStamp::StencilReach(p, kPaintSize, 2), 2, 2);
    // 1 - 2 = -1 wraps to 511 and the second copy falls on -1 + 256 = 255, both in row 100 - 2 =
    // 98.
    EXPECT_EQ(f.At(511, 98), Color32(255, 0, 0, 255));
    EXPECT_EQ(f.At(255, 98), Color32(255, 0, 0, 255));
    // Offset (+1, +1) is half covered: lerp from transparent, then alpha 0 + 128.
    EXPECT_EQ(f.At(2, 101), Color32(0, 128, 0, 128));
    EXPECT_EQ(f.At(258, 101), Color32(0, 128, 0, 128));
    // These are the four painted pixels halved: (511, 98) gives (255, 49), (255, 98) gives (127,
    // 49), (2, 101) gives (1, 50) and (258, 101) gives (129, 50). Adding glitter sets them to full
    // white.
    for (MyPoint g : {MyPoint(255, 49), MyPoint(127, 49), MyPoint(1, 50), MyPoint(129, 50)}) {
        EXPECT_EQ(f.sljokice.GetColor(g.x, g.y), Color32(255, 255, 255, 255));
    }
    // Nothing else was painted: exactly four pixels carry colour.
    const auto& px = *f.farba.GetArray();
    EXPECT_EQ(std::count_if(px.begin(), px.end(), [](Color32 c) { return c.a != 0; }), 4);
}

TEST(BrushStampTest, StencilOverPaintLerpsAndAddsCoverage) {
    StencilFixture f;
    // This is the pixel under offset (+1, +1), where the stencil covers with alpha 128. Red goes
    // from 100 to 49.8 and blue from 200 to 99.6, and both lose their fraction.
    f.farba.SetColor(2, 101, {100, 0, 200, 200});
    const MyPoint p{1, 100};
    BrushStamp::StampStencil({&f.farba, kPaintSize, &f.sljokice, false}, f.mask, p,
                             BrushStamp::StencilReach(p, kPaintSize, 2), 2, 1);
    // trunc(o + (m - o) * 128 / 255) per channel; alpha min(255, 200 + 128).
    EXPECT_EQ(f.At(2, 101), Color32(49, 128, 99, 255));
    // With add off the stamp clears the glitter under the paint, from 9 to 0.
    EXPECT_EQ(f.sljokice.GetColor(1, 50), Color32(0, 0, 0, 0));
}

} // namespace
