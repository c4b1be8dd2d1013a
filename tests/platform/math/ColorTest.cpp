/*
 * Checks conversion and blending between float colours and byte colours. Bytes become floats by
 * dividing by 255; the way back clamps, multiplies by 255 and truncates. Both Lerp functions clamp
 * t, and the byte version truncates its result as well.
 */
#include "platform/math/Color.h"
#include "platform/math/Color32.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorTest, Color32ToColorDividesBy255) {
    const Color c = Color32{255, 0, 128, 51};
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 0.0f);
    EXPECT_FLOAT_EQ(c.b, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(c.a, 0.2f);
}

TEST(ColorTest, ColorToColor32TruncatesClampedChannels) {
    struct Case {
        float in;
        std::uint8_t out;
    };
    // 0.5 * 255 = 127.5 truncates to 127, not rounds; out-of-range values clamp first.
    const Case cases[] = {{0.0f, 0},  {1.0f, 255}, {0.5f, 127},        {0.999f, 254},
                          {-0.3f, 0}, {2.0f, 255}, {1.0f / 255.0f, 1}, {0.0039f, 0}};
    for (const auto& c : cases) {
        const Color32 p = Color(c.in, c.in, c.in, c.in);
        EXPECT_EQ(p, (Color32{c.out, c.out, c.out, c.out})) << c.in;
    }
}

TEST(ColorTest, EveryByteSurvivesTheRoundTrip) {
    // Because the way back truncates, a product even slightly below the whole number would lose
    // one step, so each byte value is tried.
    for (int v = 0; v < 256; ++v) {
        const auto b = static_cast<std::uint8_t>(v);
        const Color32 back = Color(Color32{b, b, b, b});
        EXPECT_EQ(back.r, b) << v;
    }
}

TEST(ColorTest, Color32LerpTruncatesWithClampedT) {
    const Color32 o{0, 100, 255, 10};
    const Color32 m{255, 0, 0, 11};
    EXPECT_EQ(Color32::Lerp(o, m, 0.5f), (Color32{127, 50, 127, 10}));
    EXPECT_EQ(Color32::Lerp(o, m, -1.0f), o);
    EXPECT_EQ(Color32::Lerp(o, m, 3.0f), m);
    // Truncation holds just short of the end: 255 * 0.999 = 254.745 gives 254, and 10 + 0.999
    // stays 10.
    EXPECT_EQ(Color32::Lerp(o, m, 0.999f), (Color32{254, 0, 0, 10}));
}

TEST(ColorTest, ColorLerpClampsT) {
    const Color a{0, 0, 0, 0};
    const Color b{1, 0.5f, 0, 1};
    EXPECT_EQ(Color::Lerp(a, b, 2.0f), b);
    const Color mid = Color::Lerp(a, b, 0.5f);
    EXPECT_FLOAT_EQ(mid.r, 0.5f);
    EXPECT_FLOAT_EQ(mid.g, 0.25f);
}

} // namespace
