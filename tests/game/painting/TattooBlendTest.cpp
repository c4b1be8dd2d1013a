/*
 * Checks how a tattoo cell is blended into a skin: first the arithmetic for one pixel, then which
 * skin pixels a whole cell reaches. The cell tests share a fixture whose skin and sheet are owned
 * images, handed to the blend as views. The blend changes the skin in place, so each test compares
 * it with a copy taken before or with a fresh fixture. In the mirror test the expected pixels come
 * from BlendTattooPixel itself, so the table of single pixels pins the numbers it rests on.
 */
#include "game/painting/TattooBlend.h"

#include "platform/log/Debug.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Image {
    int width;
    int height;
    std::vector<Color32> pixels;

    Image(int w, int h, Color32 fill)
        : width(w), height(h), pixels(static_cast<std::size_t>(w * h), fill) {}
    Color32& at(int x, int y) { return pixels[static_cast<std::size_t>(x + y * width)]; }
    // The blend writes through this view into pixels, so a test reads the result from the image
    // afterwards.
    TattooImage<Color32> view() { return {pixels, width, height}; }
    TattooImage<const Color32> sheet() const { return {pixels, width, height}; }
};

TEST(TattooBlend, SheetPixelOverSkinWeighsBothAlphasAndKeepsTheSkinAlpha) {
    struct Case {
        Color32 skin;
        Color32 sheet;
        Color ink;
        Color32 expected;
    };
    const Case cases[] = {
        // Equal weights: half the skin, half the black-inked sheet.
        {{180, 150, 120, 255}, {200, 100, 50, 255}, Color::black(), {90, 75, 60, 255}},
        {{180, 150, 120, 255}, {200, 100, 50, 0}, Color::red(), {180, 150, 120, 255}},
        {{180, 150, 120, 0}, {200, 100, 50, 0}, Color::red(), {180, 150, 120, 0}},
        // A clear skin pixel takes the tinted ink but stays clear.
        {{180, 150, 120, 0}, {200, 100, 50, 255}, Color::red(), {200, 0, 0, 0}},
        // Ink channels multiply the sheet and truncate: 255 * 0.5 = 127.5 -> 127.
        {{0, 0, 0, 255}, {255, 255, 255, 255}, Color(0.5f, 0.5f, 0.5f, 1), {63, 63, 63, 255}},
    };
    for (const Case& c : cases) {
        const Color32 got = BlendTattooPixel(c.skin, c.sheet, c.ink);
        // The alphas are bytes, which the stream would print as characters without the casts.
        EXPECT_EQ(got, c.expected) << int(c.sheet.a) << " over " << int(c.skin.a);
    }
}

// A skin whose red channel tells each pixel's column apart, and a 64-pixel sheet (cells of 16)
// that is opaque white in cell (1, 2) only.
struct MirrorFixture {
    Image skin{1024, 64, {}};
    Image sheet{64, 64, {255, 255, 255, 0}};

    MirrorFixture() {
        for (int y = 0; y < skin.height; ++y) {
            for (int x = 0; x < skin.width; ++x) {
                // The remainder keeps the value within a byte, so red repeats every 200 columns;
                // columns 480 and 544, which the mirror test relies on, still differ as 80 and
                // 144.
                skin.at(x, y) = {static_cast<std::uint8_t>(x % 200), 100, 50, 255};
            }
        }
        // Cell (1, 2) is column 1, row 2: x runs from 1 * 16 to 31 and y from 2 * 16 to 47.
        for (int y = 32; y < 48; ++y) {
            for (int x = 16; x < 32; ++x) {
                sheet.at(x, y) = {255, 255, 255, 255};
            }
        }
    }
};

TEST(TattooBlend, RightSideWritesColumnWidthMinusX0MinusJFromTheUnmirroredSkin) {
    MirrorFixture f;
    const Image before = f.skin;
    const TattooPlacement at{1, 2, 480, 10, Color::black(), TattooSide::Desno};
    EXPECT_EQ(BlendTattooCell(f.skin.view(), f.sheet.sheet(), at), 0);
    Image expectedSkin = before;
    for (int r = 0; r < 16; ++r) {
        for (int j = 0; j < 16; ++j) {
            // 1024 - 480 = 544, so j = 0 lands on column 544 and j = 15 on 529. The columns read
            // are 480 to 495, which these writes do not touch, so reading from the image being
            // changed still gives the original skin.
            expectedSkin.at(544 - j, 10 + r) = BlendTattooPixel(
                expectedSkin.at(480 + j, 10 + r), {255, 255, 255, 255}, Color::black());
        }
    }
    EXPECT_EQ(f.skin.pixels, expectedSkin.pixels);
    // Red is 80 at source column 480 and black ink halves it to 40; blending with column 544's own
    // red of 144 would give 72.
    EXPECT_EQ(f.skin.at(544, 10).r, (480 % 200) / 2);
    EXPECT_EQ(f.skin.at(480, 10), before.pixels[480 + 10 * 1024]); // the left side stays skin
}

TEST(TattooBlend, BothSidesWriteTheCellAtItsPlaceAndMirrored) {
    MirrorFixture f;
    MirrorFixture left;
    MirrorFixture right;
    BlendTattooCell(f.skin.view(), f.sheet.sheet(),
                    {1, 2, 480, 10, Color::black(), TattooSide::Obostrano});
    BlendTattooCell(left.skin.view(), left.sheet.sheet(),
                    {1, 2, 480, 10, Color::black(), TattooSide::Levo});
    BlendTattooCell(right.skin.view(), right.sheet.sheet(),
                    {1, 2, 480, 10, Color::black(), TattooSide::Desno});
    const Image plain = MirrorFixture().skin;
    int drawn = 0;
    for (std::size_t i = 0; i < f.skin.pixels.size(); ++i) {
        const bool onLeft = left.skin.pixels[i] != plain.pixels[i];
        drawn += onLeft || right.skin.pixels[i] != plain.pixels[i] ? 1 : 0;
        ASSERT_EQ(f.skin.pixels[i], onLeft ? left.skin.pixels[i] : right.skin.pixels[i]) << i;
    }
    // Each side changes 16 * 16 pixels, and the union reaches 512 only if the two areas do not
    // overlap.
    EXPECT_EQ(drawn, 2 * 16 * 16);
}

TEST(TattooBlend, PixelsPastAnEdgeAreLoggedAndSkippedAndTinySheetsDrawNothing) {
    LogCapture log;
    MirrorFixture f;
    // Columns 1020 ... 1035: the last 12 of every row fall off the skin.
    const int skipped = BlendTattooCell(f.skin.view(), f.sheet.sheet(),
                                        {1, 2, 1020, 10, Color::black(), TattooSide::Levo});
    EXPECT_EQ(skipped, 16 * 12);
    // Row 0, offset 4 is the first pixel outside: 1020 + 4 = 1024, one past the last column.
    EXPECT_TRUE(log.Contains(LogType::Error, "(i, j) : (0, 4)"));
    // 1023 % 200 = 23, halved and truncated to 11.
    EXPECT_EQ(f.skin.at(1023, 10).r, (1023 % 200) / 2); // the part on the skin is drawn

    MirrorFixture tiny;
    const Image before = tiny.skin;
    const Image sheet(3, 3, {255, 255, 255, 255});
    EXPECT_EQ(BlendTattooCell(tiny.skin.view(), sheet.sheet(),
                              {0, 0, 0, 0, Color::black(), TattooSide::Obostrano}),
              0);
    EXPECT_EQ(tiny.skin.pixels, before.pixels);
}

} // namespace
