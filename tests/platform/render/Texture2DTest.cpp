/*
 * Checks the pixels a texture keeps in main memory: how they are created, read, written, resized,
 * copied and moved, and how changes are gathered for the renderer. Ramp supplies reference pixels
 * and FromPixels turns them into a texture, so results can be compared whole. A write shows in the
 * next read at once, but reaches dirtyRect() only through Apply, and stays there until
 * MarkUploaded. A new texture starts with a full dirty region, so tests of smaller regions call
 * MarkUploaded first. Bad sizes throw from the constructor and ResizeBilinear, while Resize and
 * the bulk setters log an error and leave the texture as it was.
 */
#include "platform/render/Texture2D.h"

#include "platform/log/Debug.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

// Pixels are stored row by row, so (x, y) is at x + y * width, and the size_t casts keep that
// arithmetic out of int. Channels depend on x and y in different ways, so swapped axes or a
// shifted row show up: in a 4 x 3 ramp, (1, 2) is at index 9 and holds {9, 26, 2, 254}. Larger
// ramps wrap around in the byte casts.
std::vector<Color32> Ramp(int width, int height) {
    std::vector<Color32> pixels(std::size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels[std::size_t(x) + std::size_t(y) * width] = {
                static_cast<std::uint8_t>(x * 7 + y), static_cast<std::uint8_t>(y * 13),
                static_cast<std::uint8_t>((x * y) & 0xff), static_cast<std::uint8_t>(255 - x)};
        }
    }
    return pixels;
}

// Does not call Apply, so the pixels can be read back but the dirty region is still the one from
// creation.
Texture2D FromPixels(int width, int height, const std::vector<Color32>& pixels) {
    Texture2D t(width, height);
    t.SetPixels32(pixels);
    return t;
}

} // namespace

TEST(Texture2DTest, NewTexturesAreClearAndInvalidSizesThrow) {
    Texture2D rgba(3, 2);
    EXPECT_EQ(rgba.width(), 3);
    EXPECT_EQ(rgba.height(), 2);
    // A format with alpha starts fully transparent, while RGB24 starts opaque black, as its alpha
    // has to read 255 from the beginning.
    EXPECT_EQ(*rgba.GetPixels32(), std::vector<Color32>(6, Color32(0, 0, 0, 0)));
    Texture2D rgb(2, 2, TextureFormat::RGB24);
    EXPECT_EQ(*rgb.GetPixels32(), std::vector<Color32>(4, Color32(0, 0, 0, 255)));

    EXPECT_THROW(Texture2D(0, 4), std::invalid_argument);
    EXPECT_THROW(Texture2D(4, -1), std::invalid_argument);
    EXPECT_THROW(Texture2D(Texture2D::kMaxSize + 1, 1), std::invalid_argument);

    // The chain halves the longer side, rounding down, until it reaches 1: 300, 150, 75, 37, 18,
    // 9, 4, 2, 1 makes 9 levels, however short the other side is. Without the mipmap argument
    // there is one level.
    EXPECT_EQ(Texture2D(512, 512, TextureFormat::RGBA32, true).mipmapCount(), 10);
    EXPECT_EQ(Texture2D(300, 20, TextureFormat::RGBA32, true).mipmapCount(), 9);
    EXPECT_EQ(Texture2D(512, 512).mipmapCount(), 1);
}

TEST(Texture2DTest, GetPixels32GivesAnIndependentCopy) {
    Texture2D t = FromPixels(4, 3, Ramp(4, 3));
    const PixelBuffer a = t.GetPixels32();
    const PixelBuffer b = t.GetPixels32();
    // The buffers hold equal pixels at this point, so this inequality compares the handles: two
    // calls must give two stores.
    EXPECT_NE(a, b);
    (*a)[0] = {1, 2, 3, 4};
    EXPECT_EQ((*t.GetPixels32())[0], Ramp(4, 3)[0]);
    EXPECT_EQ(*b, Ramp(4, 3));
}

TEST(Texture2DTest, SetPixelsOfTheWrongSizeChangeNothing) {
    Texture2D t = FromPixels(4, 3, Ramp(4, 3));
    t.name = "glitter";
    LogCapture cap;
    // The texture needs 4 * 3 = 12 pixels; one too few and one too many are both refused whole,
    // with no partial write.
    t.SetPixels32(std::vector<Color32>(11));
    t.SetPixels(std::vector<Color>(13));
    EXPECT_EQ(*t.GetPixels32(), Ramp(4, 3));
    EXPECT_TRUE(cap.Contains(
        LogType::Error, "Texture2D.SetPixels32: got 11 pixels for texture 'glitter' of 4 x 3"));
    EXPECT_TRUE(cap.Contains(LogType::Error,
                             "Texture2D.SetPixels: got 13 pixels for texture 'glitter' of 4 x 3"));
}

TEST(Texture2DTest, PixelReadsClampAndOutOfRangeWritesAreIgnored) {
    Texture2D t(3, 2);
    std::vector<Color32> pixels = {{0, 0, 0, 255},  {51, 0, 0, 255},  {102, 0, 0, 255},
                                   {0, 51, 0, 255}, {0, 102, 0, 255}, {0, 153, 0, 255}};
    t.SetPixels32(pixels);
    struct Case {
        int x, y;
        Color32 expected;
    };
    // Coordinates are clamped one axis at a time: (9, 0) reads (2, 0), and (1, 7) reads (1, 1),
    // whose green is 102.
    const Case reads[] = {{1, 0, {51, 0, 0, 255}},  {2, 1, {0, 153, 0, 255}},
                          {-5, 0, {0, 0, 0, 255}},  {9, 0, {102, 0, 0, 255}},
                          {1, 7, {0, 102, 0, 255}}, {-1, -1, {0, 0, 0, 255}}};
    for (const auto& r : reads) {
        EXPECT_EQ(Color32(t.GetPixel(r.x, r.y)), r.expected) << r.x << "," << r.y;
    }

    // One step past the left, right, far and near edges. Clamping here as reads do would paint a
    // border pixel red.
    for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, 2}, {0, -1}}) {
        t.SetPixel(x, y, Color::red());
    }
    EXPECT_EQ(*t.GetPixels32(), pixels);
    EXPECT_EQ(t.dirtyRect(), (PixelRect{0, 0, 3, 2})) << "still the creation's full upload";

    // A float colour becomes a pixel by truncation.
    t.SetPixel(1, 1, Color(0.5f, 1.0f, 2.0f, -1.0f));
    // Index 4 is 1 + 1 * 3. Channels are limited to 0..1 before scaling: 0.5 * 255 = 127.5 becomes
    // 127, 2.0 becomes 255 and -1.0 becomes 0.
    EXPECT_EQ((*t.GetPixels32())[4], Color32(127, 255, 255, 0));
}

TEST(Texture2DTest, Rgb24KeepsAlphaOpaqueOnEveryWrite) {
    Texture2D t(2, 1, TextureFormat::RGB24);
    t.SetPixels32(std::vector<Color32>{{1, 2, 3, 0}, {4, 5, 6, 7}});
    EXPECT_EQ(*t.GetPixels32(), (std::vector<Color32>{{1, 2, 3, 255}, {4, 5, 6, 255}}));
    t.SetPixel(0, 0, Color(1, 1, 1, 0));
    EXPECT_EQ(t.GetPixel(0, 0).a, 1.0f);
    t.SetPixels(std::vector<Color>{Color::clear(), Color::clear()});
    EXPECT_EQ(*t.GetPixels32(), std::vector<Color32>(2, Color32(0, 0, 0, 255)));

    // The PNG carries alphas of 10 and 20, so loading must also force 255, and must keep the
    // target's format rather than take that of the image.
    Texture2D withAlpha = FromPixels(2, 1, {{9, 9, 9, 10}, {8, 8, 8, 20}});
    ASSERT_TRUE(t.LoadImage(withAlpha.EncodeToPNG()));
    EXPECT_EQ(*t.GetPixels32(), (std::vector<Color32>{{9, 9, 9, 255}, {8, 8, 8, 255}}));
    EXPECT_EQ(t.format(), TextureFormat::RGB24);
}

TEST(Texture2DTest, ApplyCollectsTheChangedRegionForTheNextUpload) {
    Texture2D t(16, 16, TextureFormat::RGBA32, true);
    // Clears the full region left by creation; otherwise it would swallow the small regions
    // checked below.
    t.Apply();
    t.MarkUploaded();
    EXPECT_TRUE(t.dirtyRect().empty());
    const auto v0 = t.version();

    t.SetPixel(3, 4, Color::white());
    t.SetPixel(10, 2, Color::white());
    EXPECT_TRUE(t.dirtyRect().empty()) << "not applied yet";
    t.Apply(false);
    // Two writes and one Apply raise the version once.
    EXPECT_EQ(t.version(), v0 + 1);
    // The rectangle is x, y, width, height with both end pixels included: x runs 3..10, which is 8
    // wide, and y runs 2..4, which is 3 high.
    EXPECT_EQ(t.dirtyRect(), (PixelRect{3, 2, 8, 3}));
    EXPECT_FALSE(t.mipmapsStale());

    t.SetPixel(0, 15, Color::white());
    t.Apply(true);
    // Adding (0, 15) stretches the earlier region to x 0..10 and y 2..15. Only the Apply that asks
    // for mipmaps marks them stale.
    EXPECT_EQ(t.dirtyRect(), (PixelRect{0, 2, 11, 14})) << "unions until uploaded";
    EXPECT_TRUE(t.mipmapsStale());

    t.MarkUploaded();
    EXPECT_TRUE(t.dirtyRect().empty());
    EXPECT_FALSE(t.mipmapsStale());

    // All 16 * 16 pixels are replaced in one call, which marks the whole texture.
    t.SetPixels32(std::vector<Color32>(256));
    t.Apply();
    EXPECT_EQ(t.dirtyRect(), (PixelRect{0, 0, 16, 16}));
}

TEST(Texture2DTest, NoLongerReadableTexturesRefusePixelAccess) {
    Texture2D t = FromPixels(2, 2, Ramp(2, 2));
    t.name = "photo";
    // The second argument gives up pixel access. From then on GetPixels32 returns an empty buffer,
    // not a null one, so callers can still dereference it.
    t.Apply(false, true);
    EXPECT_FALSE(t.isReadable());
    LogCapture cap;
    EXPECT_TRUE(t.GetPixels32()->empty());
    t.SetPixel(0, 0, Color::red());
    EXPECT_TRUE(
        cap.Contains(LogType::Error, "Texture2D.GetPixels32: texture 'photo' is not readable"));
    EXPECT_TRUE(
        cap.Contains(LogType::Error, "Texture2D.SetPixel: texture 'photo' is not readable"));
    EXPECT_EQ(t.data()[0], Ramp(2, 2)[0]) << "the renderer still reads its pixels";
}

TEST(Texture2DTest, DuplicateAndMoveGiveSeparateTextures) {
    Texture2D original = FromPixels(4, 3, Ramp(4, 3));
    original.name = "TexMaskaSljokice1_1";
    original.wrapMode = TextureWrapMode::Clamp;
    Texture2D copy = original.Duplicate();
    // The ramp's first pixel is {0, 0, 0, 255}, so a white write leaking into the original would
    // be seen.
    copy.SetPixel(0, 0, Color::white());
    EXPECT_EQ(copy.name, original.name);
    EXPECT_EQ(copy.wrapMode, TextureWrapMode::Clamp);
    EXPECT_EQ(*original.GetPixels32(), Ramp(4, 3));

    Texture2D moved(std::move(original));
    EXPECT_EQ(*moved.GetPixels32(), Ramp(4, 3));
    EXPECT_EQ(original.width(), 0); // NOLINT: checking the moved-from state on purpose
    EXPECT_TRUE(original.GetPixels32()->empty());
}

TEST(Texture2DTest, ResizeReallocates) {
    Texture2D t = FromPixels(4, 3, Ramp(4, 3));
    EXPECT_TRUE(t.Resize(2, 5));
    EXPECT_EQ(t.width(), 2);
    EXPECT_EQ(t.height(), 5);
    // The old pixels are dropped, not cropped or rescaled: all 2 * 5 come back as zeros.
    EXPECT_EQ(*t.GetPixels32(), std::vector<Color32>(10));

    LogCapture cap;
    // A refused size is reported by the return value and one logged error, and the earlier
    // dimensions stay.
    EXPECT_FALSE(t.Resize(0, 5));
    EXPECT_EQ(t.width(), 2);
    EXPECT_EQ(cap.Messages(LogType::Error).size(), 1u);
}

TEST(Texture2DTest, ResizeBilinearSamplesAtAlignedPixelCentres) {
    // Upscaling 2 -> 4: centres land at -0.25 (clamped), 0.25, 0.75, 1.25 (clamped).
    Texture2D line = FromPixels(2, 1, {{0, 0, 0, 0}, {255, 255, 255, 255}});
    // A centre lies at (i + 0.5) * 2 / 4 - 0.5 in source pixels. At 0.25 the value is 63.75 and at
    // 0.75 it is 191.25, rounded to 64 and 191.
    EXPECT_EQ(*line.ResizeBilinear(4, 1).GetPixels32(),
              (std::vector<Color32>{
                  {0, 0, 0, 0}, {64, 64, 64, 64}, {191, 191, 191, 191}, {255, 255, 255, 255}}));

    // Halving: each output centre sits between four source pixels, so it is their mean.
    std::vector<Color32> blocks(16);
    // Each row holds one 2 x 2 block, listed x first: entry i goes to column i % 2 and row i / 2
    // of its block.
    const std::uint8_t quad[4][4] = {
        {0, 100, 50, 51}, {10, 10, 10, 10}, {255, 0, 255, 0}, {1, 2, 3, 4}};
    for (int q = 0; q < 4; ++q) {
        const int bx = (q % 2) * 2, by = (q / 2) * 2;
        for (int i = 0; i < 4; ++i) {
            const std::uint8_t v = quad[q][i];
            blocks[std::size_t(bx + i % 2) + std::size_t(by + i / 2) * 4] = {v, v, v, 255};
        }
    }
    // Copies the pixels out, since the textures in this expression are temporaries.
    const auto halved = *FromPixels(4, 4, blocks).ResizeBilinear(2, 2).GetPixels32();
    const std::uint8_t means[4] = {50, 10, 128, 3}; // 50.25, 10, 127.5 (rounds up), 2.5
    for (int q = 0; q < 4; ++q) {
        EXPECT_EQ(halved[q], Color32(means[q], means[q], means[q], 255)) << "quadrant " << q;
    }

    const auto ramp = Ramp(9, 7);
    EXPECT_EQ(*FromPixels(9, 7, ramp).ResizeBilinear(9, 7).GetPixels32(), ramp) << "identity";
}

// The sizes shrink both axes, then mix growing with shrinking. With 7 threads none of the heights
// 90, 37 and 500 divides evenly, so leftover rows must not change a pixel.
TEST(Texture2DTest, ResizeBilinearIsTheSameForEveryThreadCount) {
    const Texture2D source = FromPixels(640, 360, Ramp(640, 360));
    for (auto [w, h] : {std::pair{160, 90}, {1001, 37}, {3, 500}}) {
        const auto single = *source.ResizeBilinear(w, h, 1).GetPixels32();
        for (int threads : {0, 2, 3, 7}) {
            EXPECT_EQ(*source.ResizeBilinear(w, h, threads).GetPixels32(), single)
                << w << " x " << h << " with " << threads << " threads";
        }
    }
    const Texture2D rgb(8, 8, TextureFormat::RGB24);
    EXPECT_EQ(rgb.ResizeBilinear(3, 3).format(), TextureFormat::RGB24);
    EXPECT_THROW(source.ResizeBilinear(0, 10), std::invalid_argument);
}

// A GPU cache keys its copy by (texture, version) and otherwise sends only dirtyRect(): moving
// another texture into this one must give a number the cache has not seen and mark it all dirty,
// even when both textures had as many changes.
TEST(Texture2DTest, MovingIntoATextureGivesAFreshVersionAndMarksItAllDirty) {
    Texture2D target(4, 4, TextureFormat::RGBA32, true);
    Texture2D other(4, 4, TextureFormat::RGBA32, true);
    other.SetPixel(1, 1, Color::red());
    other.Apply();
    target.Apply();
    target.MarkUploaded();
    other.MarkUploaded();
    const auto cached = target.version();
    // Both versions are read before the move, because moving changes the number of the source as
    // well.
    const auto otherVersion = other.version();

    target = std::move(other);
    EXPECT_NE(target.version(), cached);
    EXPECT_NE(target.version(), otherVersion);
    EXPECT_EQ(target.dirtyRect(), (PixelRect{0, 0, 4, 4}));
    // Both textures were marked uploaded, so the stale mipmaps and the full region can only come
    // from the move itself.
    EXPECT_TRUE(target.mipmapsStale());
    EXPECT_EQ(target.GetPixel(1, 1), Color::red());
    EXPECT_NE(other.version(), otherVersion) << "the emptied texture changed too";
}
