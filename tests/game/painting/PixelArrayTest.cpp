/*
 * Drives PixelArray, a square grid of side n over a shared pixel buffer, through its reads,
 * writes, fills, band painting and copies. Most tests build a grid with MakeArray, run one
 * operation while a LogCapture is alive, then compare the whole buffer and often the captured log,
 * so a stray pixel fails as well as a missing one. The band tests read the result back as row or
 * column numbers through FullRows and FullColumns and compare them with lists from Range. Pixels
 * lie row by row, so (x, y) is index x + y * n throughout.
 */
#include "game/painting/PixelArray.h"

#include "platform/log/Debug.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Alpha 0 keeps this apart from the opaque black that GetColor returns for an index out of range.
constexpr Color32 kClear{0, 0, 0, 0};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};

PixelBuffer MakeBuffer(std::size_t count, Color32 fill = kClear) {
    return std::make_shared<std::vector<Color32>>(count, fill);
}

PixelArray MakeArray(std::int32_t n, Color32 fill = kClear) {
    PixelArray arr;
    // Each factor is widened before the multiplication, so the count is formed in size_t: n = 64
    // gives 4096 pixels. n must not be negative, since the cast would turn it into a huge count.
    arr.SetArray(n, MakeBuffer(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), fill));
    return arr;
}

// Rows of an n x n buffer in which every pixel equals col, and rows where none does; anything
// else (a partly painted row) fails the test.
std::vector<int> FullRows(const PixelArray& arr, Color32 col) {
    std::vector<int> rows;
    // The buffer is dereferenced unchecked, so the array must hold one of at least n * n pixels.
    const auto& px = *arr.GetArray();
    for (int y = 0; y < arr.n(); ++y) {
        int hits = 0;
        for (int x = 0; x < arr.n(); ++x) {
            hits += px[static_cast<std::size_t>(x + y * arr.n())] == col ? 1 : 0;
        }
        // EXPECT rather than ASSERT lets the scan go on, so one run names every partly painted
        // row; such a row is left out of the result.
        EXPECT_TRUE(hits == 0 || hits == arr.n()) << "row " << y << " partly painted";
        if (hits == arr.n()) {
            rows.push_back(y);
        }
    }
    return rows;
}

// Same scan as FullRows with the loops swapped: x stays fixed while y runs, so hits counts down
// one column. The result is in ascending order, which the expected lists must match.
std::vector<int> FullColumns(const PixelArray& arr, Color32 col) {
    std::vector<int> cols;
    const auto& px = *arr.GetArray();
    for (int x = 0; x < arr.n(); ++x) {
        int hits = 0;
        for (int y = 0; y < arr.n(); ++y) {
            hits += px[static_cast<std::size_t>(x + y * arr.n())] == col ? 1 : 0;
        }
        EXPECT_TRUE(hits == 0 || hits == arr.n()) << "column " << x << " partly painted";
        if (hits == arr.n()) {
            cols.push_back(x);
        }
    }
    return cols;
}

// Both ends are included: Range(16, 23) holds eight values. A last below first gives an empty
// list.
std::vector<int> Range(int first, int last) {
    std::vector<int> v;
    for (int i = first; i <= last; ++i) {
        v.push_back(i);
    }
    return v;
}

} // namespace

TEST(PixelArrayTest, SharesTheAdoptedBufferWithoutCopying) {
    PixelBuffer buffer = MakeBuffer(16);
    PixelArray arr;
    arr.SetArray(4, buffer);
    // Compares the shared pointers, not the pixels, so an equal copy would fail here.
    EXPECT_EQ(arr.GetArray(), buffer);

    arr.SetColor(2, 1, kRed);
    // (2, 1) with n = 4 is index 2 + 1 * 4 = 6, read through the test's own handle to show that
    // the write reached the shared buffer.
    EXPECT_EQ((*buffer)[6], kRed);

    arr.ClearArray();
    EXPECT_EQ(arr.GetArray(), nullptr);
    // Clearing drops the buffer but keeps the side, so a nonzero n() does not mean that there is a
    // buffer to read.
    EXPECT_EQ(arr.n(), 4);
}

TEST(PixelArrayTest, SetColorChecksOnlyTheLinearIndex) {
    struct Case {
        int x, y;
        int writtenIndex; // -1: nothing written
        std::string error;
    };
    // Only x + y * 4 has to lie in 0 to 15, so x = 5 runs over into the next row and x = -1 on row
    // 1 steps back to index 3. (0, 4) is 16, one past the end. In the last case 4 * 2^30 is 2^32,
    // which would wrap to 0 in 32 bits and paint the first pixel, so the index needs a wider type.
    const Case cases[] = {
        {5, 0, 5, ""},  // column 1 of row 1
        {-1, 1, 3, ""}, // last column of row 0
        {0, 4, -1, "SetColor: index out of range: n = 4 : 0, 4"},
        {-1, 0, -1, "SetColor: index out of range: n = 4 : -1, 0"},
        {0, 1 << 30, -1, "SetColor: index out of range: n = 4 : 0, 1073741824"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        PixelArray arr = MakeArray(4);
        LogCapture cap;
        arr.SetColor(c.x, c.y, kRed);

        // The full buffer is compared, so a write that lands on the wrong index shows up along
        // with one that is lost.
        std::vector<Color32> expected(16, kClear);
        if (c.writtenIndex >= 0) {
            expected[static_cast<std::size_t>(c.writtenIndex)] = kRed;
        }
        EXPECT_EQ(*arr.GetArray(), expected);
        if (c.error.empty()) {
            EXPECT_TRUE(cap.Entries().empty());
        } else {
            EXPECT_EQ(cap.Entries(), (std::vector<LogEntry>{{LogType::Error, c.error}}));
        }
    }
}

TEST(PixelArrayTest, GetColorOutOfRangeWarnsAndReturnsOpaqueBlack) {
    PixelArray arr = MakeArray(4, kBlue);
    LogCapture cap;
    // (3, 3) is index 15, the last valid one, and must stay silent.
    EXPECT_EQ(arr.GetColor(3, 3), kBlue);
    EXPECT_TRUE(cap.Entries().empty());

    // The blue fill makes the fallback colour recognisable: it cannot have been read from the
    // buffer.
    EXPECT_EQ(arr.GetColor(-1, 0), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(
        cap.Entries(),
        (std::vector<LogEntry>{{LogType::Warning, "GetColor: index out of range: n = 4 : -1, 0"}}));
}

// A default-built array has n = 0, so even index 0 is out of range and both calls must report
// before they touch a buffer.
TEST(PixelArrayTest, EmptyBufferReportsEveryAccess) {
    PixelArray arr;
    LogCapture cap;
    arr.SetColor(0, 0, kRed);
    EXPECT_EQ(arr.GetColor(0, 0), (Color32{0, 0, 0, 255}));
    EXPECT_TRUE(cap.Contains(LogType::Error, "SetColor: index out of range: n = 0 : 0, 0"));
    EXPECT_TRUE(cap.Contains(LogType::Warning, "GetColor: index out of range: n = 0 : 0, 0"));
}

TEST(PixelArrayTest, TextureColorPercentRoundsAndLogs) {
    struct Case {
        std::vector<Color32> pixels;
        int percent;
        std::string line;
    };
    // The result is 100 * matches / total, rounded: 1 of 3 is 33.3 and gives 33, 2 of 3 is 66.7
    // and gives 67. An empty buffer gives 0 instead of dividing by a total of zero.
    const Case cases[] = {
        {{kRed, kBlue, kBlue}, 33, "total - 3 - red -1"},
        {{kRed, kRed, kBlue}, 67, "total - 3 - red -2"},
        // 1 of 8 is 12.5 %, which rounds to the even 12.
        {{kRed, kBlue, kBlue, kBlue, kBlue, kBlue, kBlue, kBlue}, 12, "total - 8 - red -1"},
        // Same channels but a different alpha is no match.
        {{Color32{255, 0, 0, 128}}, 0, "total - 1 - red -0"},
        {{}, 0, "total - 0 - red -0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        PixelArray arr;
        // The side stays 1 while the buffers hold up to eight pixels, so the total comes from the
        // buffer's length and not from n * n.
        arr.SetArray(1, std::make_shared<std::vector<Color32>>(c.pixels));
        LogCapture cap;
        EXPECT_EQ(arr.TextureColorPercent(kRed), c.percent);
        EXPECT_EQ(cap.Entries(), (std::vector<LogEntry>{{LogType::Log, c.line}}));
    }
}

TEST(PixelArrayTest, SetAllColorsFillsTheSquareFromRowZero) {
    // A buffer longer than n x n keeps its extra pixels.
    PixelArray arr;
    arr.SetArray(2, MakeBuffer(6));
    // With n = 2 the fill covers indexes 0 to 3 and stops there, though the buffer has six.
    arr.SetAllColors(kRed);
    EXPECT_EQ(*arr.GetArray(), (std::vector<Color32>{kRed, kRed, kRed, kRed, kClear, kClear}));
}

TEST(PixelArrayTest, SetAllColorsSegmentPaintsTheHalfOpenRectangle) {
    PixelArray arr = MakeArray(4);
    // The first pair bounds the columns and the second the rows, each without its end: columns 1
    // and 2 of rows 2 and 3. That gives 1 + 2 * 4 = 9, 10, 1 + 3 * 4 = 13 and 14.
    arr.SetAllColorsSegment(1, 3, 2, 4, kRed);
    std::vector<Color32> expected(16, kClear);
    for (int i : {9, 10, 13, 14}) {
        expected[static_cast<std::size_t>(i)] = kRed;
    }
    EXPECT_EQ(*arr.GetArray(), expected);
}

TEST(PixelArrayTest, BandOperationsPaintTheirRows) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*paint)(PixelArray&);
        std::vector<int> rows;
    };
    // A band is 64 / factor rows high, cut to a whole number: 64 / 3 gives 21, rows 0 to 20. The
    // offset form starts at row (1 - offset) * 64, so 0.25 starts at 48, and 0.1 starts at 57.6,
    // taken as 58, with its 32 rows cut at row 63. Offset 0 starts at 64, already past the last
    // row.
    const Case cases[] = {
        {"horizontal index 2 of 8",
         [](PixelArray& a) { a.SetAllColorsSegmentHorizontal(2, 8, kRed); }, Range(16, 23)},
        {"horizontal index 0 of 3 truncates the band height",
         [](PixelArray& a) { a.SetAllColorsSegmentHorizontal(0, 3, kRed); }, Range(0, 20)},
        {"offset 0.25 of 4",
         [](PixelArray& a) { a.SetAllColorsSegmentHorizontalOffse(0.25f, 4, kRed); },
         Range(48, 63)},
        {"offset 0.1 of 2 is cut at the top",
         [](PixelArray& a) { a.SetAllColorsSegmentHorizontalOffse(0.1f, 2, kRed); }, Range(58, 63)},
        {"offset 1 of 8 starts at row 0",
         [](PixelArray& a) { a.SetAllColorsSegmentHorizontalOffse(1.0f, 8, kRed); }, Range(0, 7)},
        {"offset 0 of 8 paints nothing",
         [](PixelArray& a) { a.SetAllColorsSegmentHorizontalOffse(0.0f, 8, kRed); },
         {}},
        {"offset 1.5 paints nothing",
         [](PixelArray& a) { a.SetAllColorsSegmentHorizontalOffse(1.5f, 4, kRed); },
         {}},
        {"offset -0.1 paints nothing",
         [](PixelArray& a) { a.SetAllColorsSegmentHorizontalOffse(-0.1f, 4, kRed); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixelArray arr = MakeArray(64);
        LogCapture cap;
        c.paint(arr);
        EXPECT_EQ(FullRows(arr, kRed), c.rows);
        // A band that falls wholly outside the image is a silent no-op, not an error.
        EXPECT_TRUE(cap.Entries().empty());
    }
}

TEST(PixelArrayTest, VerticalBandPaintsTwoColumnRanges) {
    PixelArray arr = MakeArray(64);
    arr.SetAllColorsSegmentVertical(1, 4, kRed);
    // Factor 4 gives stretches of 8 columns, half of 64 / 4. Index 1 paints columns 8 to 15 and
    // the same stretch 32 columns further on, 40 to 47.
    std::vector<int> expected = Range(8, 15);
    for (int x : Range(40, 47)) {
        expected.push_back(x);
    }
    EXPECT_EQ(FullColumns(arr, kRed), expected);
}

TEST(PixelArrayTest, BandIndexNotBelowFactorIsReportedAndPaintsNothing) {
    struct Case {
        const char* name;
        void (*paint)(PixelArray&);
        std::string error;
    };
    // An index equal to the factor is already too large, as bands count from 0. In the horizontal
    // factor 0 case the index -1 is below the factor, so the index check alone would let it
    // through to the division.
    const Case cases[] = {
        {"horizontal", [](PixelArray& a) { a.SetAllColorsSegmentHorizontal(3, 3, kRed); },
         "Index 3 veci od faktora 3"},
        {"vertical", [](PixelArray& a) { a.SetAllColorsSegmentVertical(5, 4, kRed); },
         "Index 5 veci od faktora 4"},
        // Not a valid band count; reported instead of dividing by zero.
        {"horizontal factor 0", [](PixelArray& a) { a.SetAllColorsSegmentHorizontal(-1, 0, kRed); },
         "Band factor must be positive: 0"},
        {"offset factor 0",
         [](PixelArray& a) { a.SetAllColorsSegmentHorizontalOffse(0.5f, 0, kRed); },
         "Band factor must be positive: 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixelArray arr = MakeArray(8);
        LogCapture cap;
        c.paint(arr);
        EXPECT_EQ(*arr.GetArray(), std::vector<Color32>(64, kClear));
        EXPECT_EQ(cap.Entries(), (std::vector<LogEntry>{{LogType::Error, c.error}}));
    }
}

TEST(PixelArrayTest, ArraySegmentCopiesEachPixelByItsOwnRowWidth) {
    // Source 2 wide, target 4 wide: (x, y) must map to the same (x, y), not the same index.
    PixelArray src;
    src.SetArray(2, std::make_shared<std::vector<Color32>>(std::vector<Color32>{
                        {1, 0, 0, 255}, {2, 0, 0, 255}, {3, 0, 0, 255}, {4, 0, 0, 255}}));
    PixelArray dst = MakeArray(4);
    // Source pixel (0, 1) is index 2 but must land on index 4 of the wider target. A copy by plain
    // index would put it on 2, which the last check expects to be clear.
    dst.SetAllColorsArraySegment(0, 2, 0, 2, src);

    const auto& px = *dst.GetArray();
    EXPECT_EQ(px[0], (Color32{1, 0, 0, 255}));
    EXPECT_EQ(px[1], (Color32{2, 0, 0, 255}));
    EXPECT_EQ(px[4], (Color32{3, 0, 0, 255}));
    EXPECT_EQ(px[5], (Color32{4, 0, 0, 255}));
    EXPECT_EQ(px[2], kClear);
}

TEST(PixelArrayTest, StickerOffsetCopiesTheBandRows) {
    PixelArray stencil = MakeArray(64, kBlue);
    PixelArray arr = MakeArray(64);
    // Picks the same rows as the colour band with offset 0.25 and factor 4, but takes each pixel
    // from the stencil.
    arr.SetAllStickerHorizontalOffse(0.25f, 4, stencil);
    EXPECT_EQ(FullRows(arr, kBlue), Range(48, 63));

    PixelArray untouched = MakeArray(64);
    untouched.SetAllStickerHorizontalOffse(2.0f, 4, stencil);
    EXPECT_EQ(FullRows(untouched, kBlue), std::vector<int>{});
}

TEST(PixelArrayTest, GetMyPointOffSetWrapsWithTheDividendsSign) {
    struct Case {
        Vector2 offset, point;
        MyPoint expected;
    };
    // In x the shift is subtracted: 10 - 0.5 * 64 = -22, and the remainder keeps its sign instead
    // of becoming 42. In y the offset counts from the top: 10 + (1 - 0.25) * 64 = 58. A y of 70
    // wraps to 6.
    const Case cases[] = {
        {{0.5f, 0.25f}, {10, 10}, {-22, 58}},
        {{0.0f, 0.0f}, {10, 70}, {10, 6}},
        // 2.5 and 3.5 round to the even neighbours 2 and 4.
        {{0.0f, 1.0f}, {2.5f, 3.5f}, {2, 4}},
    };
    PixelArray arr = MakeArray(64);
    for (const Case& c : cases) {
        EXPECT_EQ(arr.GetMyPointOffSet(c.offset, c.point), c.expected)
            << c.offset.x << "," << c.offset.y << " / " << c.point.x << "," << c.point.y;
    }
}
