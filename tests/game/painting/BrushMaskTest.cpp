/*
 * Builds brush masks of three kinds, a computed disc, a reduced texture and a stencil, and checks
 * their pixels one by one. Each test hands BrushMask an empty or reused PixelArray, then reads the
 * result back by linear index together with the shape or reach that the builder reports. Source
 * textures with position-coded pixels turn a sampled colour back into source coordinates, so the
 * tests can prove which pixel a builder picked. Expected sizes, centres and alphas are worked out
 * by hand in case tables, and captured log lines stand in where a result is a message.
 */
#include "game/painting/BrushMask.h"

#include "platform/log/Debug.h"
#include "platform/render/Texture2D.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The probes sit on the middle keys, so the expected alphas do not hang on how the curve runs
// between keys. At 0.5 this gives 255 * 0.8 = 204.
const AnimationCurve kDiscFalloff{{0.0f, 1.0f}, {0.5f, 0.8f}, {1.0f, 0.0f}};
// At 0.36 this gives 255 * 0.28 = 71.4, which is stored as 71.
const AnimationCurve kSprayFalloff{{0.0f, 1.0f}, {0.36f, 0.28f}, {1.0f, 0.0f}};
constexpr Color32 kBrushRed{255, 0, 0, 255};

// The index is x + y * width with row 0 first. There is no range check, so a test must know the
// mask is large enough before it reads.
Color32 MaskAt(const PixelArray& mask, std::int32_t index) {
    return (*mask.GetArray())[static_cast<std::size_t>(index)];
}

// A texture whose pixel (x, y) encodes its own position, so a test can tell which source pixel
// landed where: r = x % 256, g = y % 256, b = x / 256 + 16 * (y / 256), a = 200.
Texture2D PositionTexture(int width, int height) {
    Texture2D tex(width, height);
    std::vector<Color32> px(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Pixel (300, 700) becomes r = 44, g = 188, b = 1 + 16 * 2 = 33. The blue byte has
            // four bits for each axis, so the code is unique up to 4096 pixels a side.
            px[static_cast<std::size_t>(x + y * width)] = {
                static_cast<std::uint8_t>(x % 256), static_cast<std::uint8_t>(y % 256),
                static_cast<std::uint8_t>(x / 256 + 16 * (y / 256)), 200};
        }
    }
    tex.SetPixels32(px);
    return tex;
}

// The low four bits of blue count whole blocks of 256 columns: r = 44 and b = 33 give 44 + 256 * 1
// = 300.
int DecodeX(Color32 c) {
    return c.r + 256 * (c.b % 16);
}
// The high four bits of blue count blocks of 256 rows: g = 188 and b = 33 give 188 + 256 * 2 =
// 700.
int DecodeY(Color32 c) {
    return c.g + 256 * (c.b / 16);
}

// A disc of radius s fills a square of 2 * s + 1 pixels a side, so it has a true middle pixel at s
// * size + s: for 40 that is 40 * 81 + 40 = 3280.
TEST(BrushMaskTest, DiscMasksMatchTheirSizesAndFalloff) {
    struct Case {
        const char* name;
        std::int32_t s;
        const AnimationCurve* curve;
        std::int32_t size;
        std::int32_t centre;
        std::int32_t probeOffset; // to the right of the centre
        std::uint8_t probeAlpha;
    };
    // The probe offset divided by s is the curve position: 20 / 40 = 0.5 for the large disc and 36
    // / 100 = 0.36 for the spray. The small disc probes its own centre, where the curve is 1.
    const Case cases[] = {
        {"large", 40, &kDiscFalloff, 81, 3280, 20, 204},
        {"small", 7, &kDiscFalloff, 15, 112, 0, 255},
        {"spray", 100, &kSprayFalloff, 201, 100 * 201 + 100, 36, 71},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixelArray mask;
        const auto built = BrushMask::BuildDisc(mask, c.s, c.s, *c.curve, 255, kBrushRed);
        EXPECT_EQ(built.shape.dimenzije, MyPoint(c.size, c.size));
        EXPECT_EQ(built.shape.indexCentra, c.centre);
        EXPECT_EQ(built.shape.poluvisina, c.s);
        EXPECT_EQ(mask.n(), c.size);
        // Stops the test here on a wrong size, because the reads below would otherwise run past
        // the end of the vector.
        ASSERT_EQ(mask.GetArray()->size(), static_cast<std::size_t>(c.size * c.size));
        EXPECT_EQ(MaskAt(mask, c.centre), Color32(255, 0, 0, 255));
        EXPECT_EQ(MaskAt(mask, c.centre + c.probeOffset).a, c.probeAlpha);
        const std::int32_t last = c.size * c.size - 1;
        // The corners lie about 1.41 * s from the centre, well outside the disc.
        for (std::int32_t corner : {0, c.size - 1, last - (c.size - 1), last}) {
            EXPECT_EQ(MaskAt(mask, corner).a, 0) << "corner " << corner;
        }
        // Every pixel at distance s or more is transparent: the mask is a disc in a square.
        EXPECT_EQ(MaskAt(mask, c.centre + c.s).a, 0);
        // Steps s rows towards row 0 and lands in its middle: 3280 - 40 * 81 = 40. Together with
        // the check to the right this covers both axes at a distance of exactly s.
        EXPECT_EQ(MaskAt(mask, c.centre - c.s * c.size).a, 0);
    }
}

TEST(BrushMaskTest, DiscAlphaScalesWithIntensityAndKeepsLowBits) {
    PixelArray mask;
    // The intensity multiplies the curve: 100 * 1.0 at the centre 3280 and 100 * 0.8 = 80 twenty
    // pixels to its right.
    BrushMask::BuildDisc(mask, 40, 40, kDiscFalloff, 100, kBrushRed);
    EXPECT_EQ(MaskAt(mask, 3280).a, 100);
    EXPECT_EQ(MaskAt(mask, 3300).a, 80);
    // A scene curve above 1 wraps through the low 8 bits: 255 * 1.2 = 306 -> 50.
    const AnimationCurve loud{{0.0f, 1.2f}, {1.0f, 1.2f}};
    // Radius 2 gives a 5 x 5 mask, whose centre is 2 * 5 + 2 = 12.
    BrushMask::BuildDisc(mask, 2, 2, loud, 255, kBrushRed);
    EXPECT_EQ(MaskAt(mask, 12).a, 306 - 256);
}

TEST(BrushMaskTest, DiscRadiusOutsideItsBoundsIsClamped) {
    struct Case {
        std::int32_t s;
        std::int32_t size;
        bool logged;
    };
    // The sizes show the bounds: 3 = 2 * 1 + 1 and 1025 = 2 * 512 + 1, so a radius is held within
    // 1 to 512. Radius 1 is itself legal and must not warn.
    const Case cases[] = {{1, 3, false}, {0, 3, true}, {-5, 3, true}, {100000, 1025, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        LogCapture cap;
        PixelArray mask;
        const auto built = BrushMask::BuildDisc(mask, c.s, c.s, kDiscFalloff, 255, kBrushRed);
        EXPECT_EQ(built.shape.dimenzije.x, c.size);
        EXPECT_EQ(mask.GetArray()->size(), static_cast<std::size_t>(c.size * c.size));
        // Even the smallest disc keeps a fully opaque centre, so a clamped brush still paints.
        EXPECT_EQ(MaskAt(mask, built.shape.indexCentra).a, 255);
        EXPECT_EQ(!cap.Messages(LogType::Warning).empty(), c.logged);
    }
}

TEST(BrushMaskTest, TexturedBrushKeepsTheLastPixelOfEachBlock) {
    const Texture2D source = PositionTexture(128, 128);
    PixelArray mask;
    BrushMaskShape shape;
    LogCapture cap;
    ASSERT_TRUE(BrushMask::BuildTextured(mask, source, BrushMask::WholeImage(source), 2, false,
                                         kBrushRed, shape));
    EXPECT_EQ(shape.dimenzije, MyPoint(64, 64));
    // Half sizes are (64 - 1) / 2 = 31, while the centre index is 64 * 64 / 2 = 2048. That index
    // is column 0 of row 32, not a middle pixel, because the mask is even.
    EXPECT_EQ(shape.poluvisina, 31);
    EXPECT_EQ(shape.polusirina, 31);
    EXPECT_EQ(shape.indexCentra, 2048);
    EXPECT_TRUE(cap.Contains(LogType::Log, "lenght: 4096"));
    for (int my = 0; my < 64; ++my) {
        for (int mx = 0; mx < 64; ++mx) {
            const Color32 c = MaskAt(mask, mx + my * 64);
            // With a step of 2, mask column mx covers source columns 2 * mx and 2 * mx + 1 and
            // keeps the second. Column 63 therefore reads 127, the last one of the image.
            ASSERT_EQ(DecodeX(c), 2 * mx + 1);
            ASSERT_EQ(DecodeY(c), 2 * my + 1);
            ASSERT_EQ(c.a, 200);
        }
    }
}

TEST(BrushMaskTest, TexturedBrushSmallerThanItsStepIsEmpty) {
    LogCapture quiet;
    const Texture2D source = PositionTexture(3, 8);
    PixelArray mask;
    BrushMaskShape shape;
    // A width of 3 / 4 = 0 columns still counts as success: the caller gets true, a shape of 0 x 2
    // and a mask without pixels.
    ASSERT_TRUE(BrushMask::BuildTextured(mask, source, BrushMask::WholeImage(source), 4, false,
                                         kBrushRed, shape));
    EXPECT_EQ(shape.dimenzije, MyPoint(0, 2));
    EXPECT_TRUE(mask.GetArray()->empty());
}

TEST(BrushMaskTest, PointStampCutsItsCellFromTheTopOfTheAtlas) {
    LogCapture quiet;
    const Texture2D atlas = PositionTexture(1024, 1024);
    struct Case {
        std::int32_t stikerX;
        std::int32_t stikerY;
        int firstColumn;
        int firstRow;
    };
    // stikerX picks the row counted from the top and stikerY the column, in cells of 128 pixels.
    // Cell (2, 5) starts at column 5 * 128 = 640 and row (7 - 2) * 128 = 640.
    const Case cases[] = {{0, 0, 0, 896}, {7, 0, 0, 0}, {2, 5, 640, 640}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stikerX << ", " << c.stikerY);
        PixelArray mask;
        BrushMaskShape shape;
        ASSERT_TRUE(BrushMask::BuildTextured(mask, atlas,
                                             BrushMask::PointStampCell(c.stikerX, c.stikerY), 1,
                                             false, kBrushRed, shape));
        // The cell is cut to 127 pixels although cells are 128 apart. The odd side makes 127 * 127
        // / 2 = 8064 the true middle, 63 * 127 + 63.
        EXPECT_EQ(shape.dimenzije, MyPoint(127, 127));
        EXPECT_EQ(shape.indexCentra, 127 * 127 / 2);
        EXPECT_EQ(DecodeX(MaskAt(mask, 0)), c.firstColumn);
        EXPECT_EQ(DecodeY(MaskAt(mask, 0)), c.firstRow);
        const Color32 last = MaskAt(mask, 127 * 127 - 1);
        EXPECT_EQ(DecodeX(last), c.firstColumn + 126);
        EXPECT_EQ(DecodeY(last), c.firstRow + 126);
    }
}

TEST(BrushMaskTest, PointStampCellOutsideTheAtlasLeavesTheMask) {
    const Texture2D small = PositionTexture(256, 256);
    PixelArray mask;
    BrushMask::BuildDisc(mask, 2, 2, kDiscFalloff, 255, kBrushRed);
    // Compares buffer handles, not pixels: after a refused build the mask must still hold the very
    // buffer it had before.
    const PixelBuffer before = mask.GetArray();
    BrushMaskShape shape;
    LogCapture cap;
    EXPECT_FALSE(BrushMask::BuildTextured(mask, small, BrushMask::PointStampCell(0, 0), 1, true,
                                          kBrushRed, shape));
    EXPECT_EQ(mask.GetArray(), before);
    EXPECT_EQ(cap.Messages(LogType::Error).size(), 1u);
}

TEST(BrushMaskTest, TintSparesNearWhitePixels) {
    LogCapture quiet;
    struct Case {
        Color32 source;
        Color32 polish;
        Color32 expected;
    };
    // A pixel is spared when all three colour channels reach 0.95; one lower channel is enough to
    // tint it. The tint multiplies channel by channel and drops the fraction, 200 * 128 / 255 =
    // 100. Alpha comes from the source, whatever the alpha of the polish.
    const Case cases[] = {
        {{255, 255, 255, 200}, {255, 0, 0, 255}, {255, 255, 255, 200}},
        {{0, 0, 0, 200}, {255, 0, 0, 255}, {0, 0, 0, 200}},
        {{100, 255, 255, 200}, {255, 0, 0, 255}, {100, 0, 0, 200}},
        // 243 / 255 is not below 0.95, 242 / 255 is.
        {{243, 243, 243, 90}, {0, 0, 255, 255}, {243, 243, 243, 90}},
        {{243, 243, 242, 90}, {0, 0, 255, 255}, {0, 0, 242, 90}},
        {{200, 100, 50, 7}, {128, 128, 128, 0}, {100, 50, 25, 7}},
    };
    for (const Case& c : cases) {
        Texture2D source(1, 1);
        source.SetPixels32(std::vector<Color32>{c.source});
        PixelArray mask;
        BrushMaskShape shape;
        ASSERT_TRUE(BrushMask::BuildTextured(mask, source, BrushMask::WholeImage(source), 1, true,
                                             c.polish, shape));
        EXPECT_EQ(MaskAt(mask, 0), c.expected);
        // Without the tint every pixel is taken as it is.
        BrushMask::BuildTextured(mask, source, BrushMask::WholeImage(source), 1, false, c.polish,
                                 shape);
        EXPECT_EQ(MaskAt(mask, 0), c.source);
    }
}

TEST(BrushMaskTest, StencilMaskReducesAndReportsItsReach) {
    struct Case {
        int width;
        std::int32_t P;
        std::int32_t size;
        std::int32_t reach;
    };
    // The size rounds up but the reach starts from the rounded-down quotient. Width 7 with P = 2
    // samples columns 0, 2, 4 and 6, hence size 4, while the reach is (7 / 2) / 2 = 1.
    const Case cases[] = {{128, 2, 64, 32}, {100, 4, 25, 12}, {128, 1, 128, 64}, {7, 2, 4, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const Texture2D source = PositionTexture(c.width, c.width);
        PixelArray mask;
        EXPECT_EQ(BrushMask::BuildStencil(mask, source, c.P, 1, 1, kBrushRed), c.reach);
        EXPECT_EQ(mask.n(), c.size);
        EXPECT_EQ(mask.GetArray()->size(), static_cast<std::size_t>(c.size * c.size));
        // A stencil pixel combines the brush colour with the alpha of its source pixel, here 200;
        // the colour of the source is dropped.
        EXPECT_EQ(MaskAt(mask, 0), Color32(255, 0, 0, 200));
    }
}

TEST(BrushMaskTest, StencilMaskTakesSourceAlphaMirroredOnRequest) {
    // Alpha = 10 * x + y on a 4 x 4 image: each mask pixel tells its source.
    Texture2D source(4, 4);
    std::vector<Color32> px(16);
    for (int i = 0; i < 16; ++i) {
        px[static_cast<std::size_t>(i)] = {1, 2, 3,
                                           static_cast<std::uint8_t>(10 * (i % 4) + i / 4)};
    }
    source.SetPixels32(px);
    struct Case {
        std::int32_t rotX;
        std::int32_t rotY;
        std::uint8_t atMask10; // mask pixel (1, 0) with P = 2: source column 2 row 0 unflipped
    };
    // A rotation of -1 mirrors its axis within the 4 pixels. Column 2 becomes 3 - 2 = 1, alpha 10;
    // row 0 becomes 3, alpha 20 + 3 = 23; both together give 13.
    const Case cases[] = {{1, 1, 20}, {-1, 1, 10}, {1, -1, 23}, {-1, -1, 13}};
    for (const Case& c : cases) {
        PixelArray mask;
        BrushMask::BuildStencil(mask, source, 2, c.rotX, c.rotY, {9, 8, 7, 0});
        EXPECT_EQ(MaskAt(mask, 1), Color32(9, 8, 7, c.atMask10)) << c.rotX << ", " << c.rotY;
    }
}

TEST(BrushMaskTest, StencilMaskOfANonSquareImageReadsMissingRowsAsTransparent) {
    const Texture2D source = PositionTexture(8, 2);
    PixelArray mask;
    // The mask is a square as wide as the image, 8 x 8, with reach 8 / 2 = 4, so six of its rows
    // have no source.
    EXPECT_EQ(BrushMask::BuildStencil(mask, source, 1, 1, 1, kBrushRed), 4);
    EXPECT_EQ(MaskAt(mask, 8 + 3).a, 200); // row 1 exists
    EXPECT_EQ(MaskAt(mask, 16 + 3).a, 0);  // row 2 does not
}

} // namespace
