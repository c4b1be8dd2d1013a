/*
 * Checks PNG encoding and decoding, both through the codec functions and through Texture2D. Most
 * inputs start as a generated painting that is encoded and then read back, cut short or altered at
 * chosen bytes; colour types the encoder does not write are built with spng directly. Two
 * conventions run through the checks: textures keep their bottom row first while PNG files keep
 * the top row first, and a failed decode gives no image but an error with a fixed prefix. The byte
 * offsets used for damage rely on the PNG layout of signature, header chunk, image data and end
 * chunk.
 */
#include "platform/io/PngCodec.h"

#include "platform/log/Debug.h"
#include "platform/render/Texture2D.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <spng.h>

namespace {

// A nail-like painting: a vertical gradient, a few opaque strokes and soft transparent edges,
// with every row different so a row mix-up shows.
Texture2D PaintedTexture(int width, int height) {
    Texture2D texture(width, height);
    std::vector<Color32> pixels(std::size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Alpha falls from 255 to 159 and starts over every 97 steps of x + y: at x 96, y 0 it
            // is 159, at x 97 it is 255 again.
            Color32 c(static_cast<std::uint8_t>(x * 255 / width),
                      static_cast<std::uint8_t>(y * 255 / height),
                      static_cast<std::uint8_t>((x ^ y) & 0xff),
                      static_cast<std::uint8_t>(255 - (x + y) % 97));
            if ((x - 2 * y + 600) % 83 < 9) {
                c = {240, 20, 120, 255};
            }
            pixels[std::size_t(x) + std::size_t(y) * width] = c;
        }
    }
    texture.SetPixels32(pixels);
    return texture;
}

// Writes a PNG of any colour type straight through spng, for decoder inputs the game's encoder
// never makes.
std::vector<std::uint8_t> RawPng(const spng_ihdr& ihdr, const std::vector<std::uint8_t>& rows,
                                 const spng_plte* plte = nullptr, const spng_trns* trns = nullptr) {
    // Rows are given top first, packed as the header describes. If encoding fails the result is an
    // empty vector.
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    // The spng setters take pointers to non-const, so the const arguments are copied first.
    spng_ihdr header = ihdr;
    spng_set_ihdr(ctx, &header);
    if (plte != nullptr) {
        spng_plte p = *plte;
        spng_set_plte(ctx, &p);
    }
    if (trns != nullptr) {
        spng_trns t = *trns;
        spng_set_trns(ctx, &t);
    }
    std::vector<std::uint8_t> out;
    if (spng_encode_image(ctx, rows.data(), rows.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE) == 0) {
        std::size_t len = 0;
        int error = 0;
        // spng allocated this buffer and hands it over here, so it has to be released with free
        // once copied.
        auto* buffer = static_cast<std::uint8_t*>(spng_get_png_buffer(ctx, &len, &error));
        out.assign(buffer, buffer + len);
        std::free(buffer);
    }
    spng_ctx_free(ctx);
    return out;
}

// A failed decode is recorded as a test failure and gives an empty vector, so the caller's
// comparison goes on without touching an absent image.
std::vector<Color32> Decoded(const std::vector<std::uint8_t>& png) {
    std::string error;
    auto image = DecodePng(png, &error);
    EXPECT_TRUE(image) << error;
    return image ? image->pixels : std::vector<Color32>{};
}

// The big-endian 32-bit value at offset, as PNG headers store sizes.
void PutBigEndian(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        // Highest byte first: 100000 is 0x000186A0 and is written as 00 01 86 A0. The caller must
        // leave room for four bytes.
        bytes[offset + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
    }
}

// The same file claiming another size, with a valid IHDR checksum so only the size is wrong.
std::vector<std::uint8_t> WithClaimedSize(std::vector<std::uint8_t> png, std::uint32_t width,
                                          std::uint32_t height) {
    // The signature takes 8 bytes, the chunk length 4 and the chunk type 4, so the width is at 16,
    // the height at 20 and, after 13 bytes of data, the checksum at 29. png is a copy, so the
    // caller's bytes stay unchanged.
    PutBigEndian(png, 16, width);
    PutBigEndian(png, 20, height);
    std::uint32_t crc = 0xFFFFFFFFu; // CRC-32 over the chunk type and data, bytes 12 ... 28
    for (std::size_t i = 12; i < 29; ++i) {
        crc ^= png[i];
        for (int k = 0; k < 8; ++k) {
            // The subtraction gives all ones when the low bit is set and zero otherwise, so the
            // polynomial is applied without a branch.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    PutBigEndian(png, 29, ~crc);
    return png;
}

} // namespace

TEST(PngCodecTest, PaintingTextureSurvivesEncodeAndDecodeBitExactly) {
    const Texture2D painted = PaintedTexture(512, 512);
    const auto png = painted.EncodeToPNG();
    ASSERT_FALSE(png.empty());

    // Starts at another size, so LoadImage has to take its dimensions from the picture.
    Texture2D loaded(4, 4);
    ASSERT_TRUE(loaded.LoadImage(png));
    EXPECT_EQ(loaded.width(), 512);
    EXPECT_EQ(loaded.height(), 512);
    EXPECT_EQ(*loaded.GetPixels32(), *painted.GetPixels32());
}

// The level trades size for speed only: every level gives the same pixels back, storing (0)
// gives the largest file, and a level outside zlib's range is an error, not a silent default.
TEST(PngCodecTest, CompressionLevelChangesTheSizeNotThePixels) {
    const Texture2D painted = PaintedTexture(256, 256);
    std::vector<std::size_t> sizes;
    for (const int level : {0, 1, 9, kPngDefaultCompression}) {
        const auto png = painted.EncodeToPNG(level);
        ASSERT_FALSE(png.empty()) << level;
        Texture2D loaded(4, 4);
        ASSERT_TRUE(loaded.LoadImage(png)) << level;
        EXPECT_EQ(*loaded.GetPixels32(), *painted.GetPixels32()) << level;
        sizes.push_back(png.size());
    }
    // The indexes follow the list of levels: 0, 1, then 9. The default level's size is left out of
    // the comparison; only its pixels are checked.
    EXPECT_GT(sizes[0], sizes[1]);
    EXPECT_GE(sizes[1], sizes[2]);
    std::string error;
    EXPECT_TRUE(EncodePng(4, 4, painted.data(), PngChannels::Rgba, &error, 12).empty());
    EXPECT_FALSE(error.empty());
}

TEST(PngCodecTest, FileIsUprightTheFirstRowIsTheTopRow) {
    const Texture2D painted = PaintedTexture(512, 512);
    const auto png = painted.EncodeToPNG();

    // Read the file with spng itself, without the codec's row flip.
    spng_ctx* ctx = spng_ctx_new(0);
    spng_set_png_buffer(ctx, png.data(), png.size());
    std::vector<Color32> fileRows(512 * 512);
    // RGBA8 needs four bytes a pixel, here 512 * 512 * 4 = 1,048,576, which is the size of the
    // Color32 vector.
    ASSERT_EQ(spng_decode_image(ctx, fileRows.data(), fileRows.size() * 4, SPNG_FMT_RGBA8, 0), 0);
    spng_ctx_free(ctx);

    const auto texture = painted.GetPixels32();
    for (int fileRow : {0, 1, 300, 511}) {
        // Texture row 0 is the bottom one, so file row 0 pairs with texture row 511 and file row
        // 300 with 211.
        const int textureRow = 511 - fileRow;
        EXPECT_TRUE(std::equal(fileRows.begin() + fileRow * 512,
                               fileRows.begin() + (fileRow + 1) * 512,
                               texture->begin() + textureRow * 512))
            << "file row " << fileRow;
    }
}

TEST(PngCodecTest, RgbEncodingDropsAlpha) {
    const std::vector<Color32> pixels = {{10, 20, 30, 0}, {40, 50, 60, 128}};
    const auto png = EncodePng(2, 1, pixels.data(), PngChannels::Rgb);
    // Keeps the read of png[25] in range. The IHDR data starts at 16, and 4 + 4 bytes of size and
    // one of bit depth come before the colour type.
    ASSERT_GT(png.size(), 26u);
    EXPECT_EQ(png[25], SPNG_COLOR_TYPE_TRUECOLOR) << "IHDR colour type";
    EXPECT_EQ(Decoded(png), (std::vector<Color32>{{10, 20, 30, 255}, {40, 50, 60, 255}}));
}

TEST(PngCodecTest, EncodeRejectsAnEmptyPicture) {
    std::string error;
    // The pixel pointer is null, so the size has to be refused before any pixel is read.
    EXPECT_TRUE(EncodePng(0, 5, nullptr, PngChannels::Rgba, &error).empty());
    EXPECT_EQ(error, "cannot encode a PNG of 0 x 5 pixels");
}

TEST(PngCodecTest, EveryColourTypeDecodesToRgba8BottomRowFirst) {
    // The fields are width, height, bit depth and colour type, then the compression, filter and
    // interlace methods.
    spng_ihdr gray{2, 2, 8, SPNG_COLOR_TYPE_GRAYSCALE, 0, 0, 0};
    // File rows top first: top row 0, 85; bottom row 170, 255.
    EXPECT_EQ(Decoded(RawPng(gray, {0, 85, 170, 255})),
              (std::vector<Color32>{
                  {170, 170, 170, 255}, {255, 255, 255, 255}, {0, 0, 0, 255}, {85, 85, 85, 255}}));

    spng_ihdr grayAlpha{1, 1, 8, SPNG_COLOR_TYPE_GRAYSCALE_ALPHA, 0, 0, 0};
    EXPECT_EQ(Decoded(RawPng(grayAlpha, {200, 50})), (std::vector<Color32>{{200, 200, 200, 50}}));

    // spng takes 16-bit samples in host byte order.
    spng_ihdr rgb16{1, 1, 16, SPNG_COLOR_TYPE_TRUECOLOR, 0, 0, 0};
    const std::uint16_t samples[] = {0x1234, 0xABCD, 0xFFFF};
    std::vector<std::uint8_t> rgb16Row(sizeof samples);
    std::memcpy(rgb16Row.data(), samples, sizeof samples);
    // Each 16-bit sample comes down to its high byte: 0x1234 gives 0x12 and 0xABCD gives 0xAB.
    EXPECT_EQ(Decoded(RawPng(rgb16, rgb16Row)), (std::vector<Color32>{{0x12, 0xAB, 0xFF, 255}}));

    spng_ihdr indexed{2, 1, 8, SPNG_COLOR_TYPE_INDEXED, 0, 0, 0};
    spng_plte plte{};
    plte.n_entries = 2;
    plte.entries[0] = {255, 0, 0, 0};
    plte.entries[1] = {0, 0, 255, 0};
    spng_trns trns{};
    trns.n_type3_entries = 1;
    trns.type3_alpha[0] = 64; // entry 1 stays opaque
    // The row names entry 1 first, so blue comes before red. Alpha comes from trns: entry 0 gets
    // 64, and entry 1, beyond n_type3_entries, gets 255 although the palette's own fourth field is
    // 0.
    EXPECT_EQ(Decoded(RawPng(indexed, {1, 0}, &plte, &trns)),
              (std::vector<Color32>{{0, 0, 255, 255}, {255, 0, 0, 64}}));
}

TEST(PngCodecTest, BadDataGivesAClearErrorInsteadOfAPicture) {
    const auto good = PaintedTexture(64, 64).EncodeToPNG();
    auto corruptData = good;
    corruptData[good.size() / 2] ^= 0x5A;
    // Every row decodes fine here; only the image data's checksum tells the damage.
    auto damagedTail = good;
    // The end chunk fills the last 12 bytes (length, type, checksum), so the 13th from the end is
    // the last checksum byte of the chunk before it.
    damagedTail[good.size() - 13] ^= 0x01;

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"not a PNG", std::vector<std::uint8_t>(200, 'x')},
        {"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2)},
        {"corrupt image data", corruptData},
        {"cut before the end chunk", std::vector<std::uint8_t>(good.begin(), good.end() - 12)},
        {"damaged last checksum", damagedTail},
        {"only the signature", std::vector<std::uint8_t>(good.begin(), good.begin() + 8)},
        {"side over the limit", WithClaimedSize(good, 100000, 100000)},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(DecodePng(c.bytes, &error)) << c.what;
        // rfind from position 0 can match only at the start, which makes this a prefix test. The
        // size check below then asks for a reason after the prefix.
        EXPECT_EQ(error.rfind("not a readable PNG: ", 0), 0u) << c.what << ": " << error;
        EXPECT_GT(error.size(), std::strlen("not a readable PNG: ")) << c.what;
    }
}

TEST(PngCodecTest, ATooLargePictureIsRefusedBeforeDecoding) {
    // Only the header claims the size: a decoder that allocated first would take gigabytes.
    const struct {
        std::uint32_t width, height;
        bool refused;
    } cases[] = {{4096, 4096, false}, {4097, 1, true}, {1, 4097, true}, {8192, 4096, true}};
    // 4096 x 4096 is within the limit but still fails to decode, as the data covers only 4 x 4
    // pixels; its error just must not be the refusal. 4097 x 1 has few pixels and is refused all
    // the same, so the limit applies to each side, not to the area.
    for (const auto& c : cases) {
        const auto png = WithClaimedSize(PaintedTexture(4, 4).EncodeToPNG(), c.width, c.height);
        std::string error;
        EXPECT_FALSE(DecodePng(png, &error));
        const std::string size = std::to_string(c.width) + " x " + std::to_string(c.height);
        const std::string refusal =
            "not a readable PNG: " + size + " pixels is larger than the 4096 x 4096 allowed";
        EXPECT_EQ(error == refusal, c.refused) << size << ": " << error;
    }
}

TEST(PngCodecTest, CorruptOrTruncatedDataLeavesTheTextureAsItWas) {
    const auto good = PaintedTexture(32, 16).EncodeToPNG();
    auto corrupt = good;
    // The last 16 bytes are the image data's checksum and the end chunk, so this hits the
    // compressed data 14 bytes before its end.
    corrupt[good.size() - 30] ^= 0xFF;
    std::vector<std::uint8_t> truncated(good.begin(), good.begin() + good.size() / 3);

    for (const auto* bytes : {&corrupt, &truncated}) {
        Texture2D texture = PaintedTexture(8, 4);
        texture.name = "TexCrtanje1_3";
        texture.Apply();
        const auto before = texture.GetPixels32();
        // Read after Apply, so that LoadImage is the only call left that could change it.
        const auto version = texture.version();

        LogCapture cap;
        EXPECT_FALSE(texture.LoadImage(*bytes));
        ASSERT_EQ(cap.Messages(LogType::Error).size(), 1u);
        EXPECT_EQ(cap.Messages(LogType::Error)[0].rfind(
                      "Texture2D.LoadImage: texture 'TexCrtanje1_3': not a readable PNG: ", 0),
                  0u)
            << cap.Messages(LogType::Error)[0];
        EXPECT_EQ(texture.width(), 8);
        EXPECT_EQ(texture.height(), 4);
        EXPECT_EQ(*texture.GetPixels32(), *before);
        EXPECT_EQ(texture.version(), version);
    }
}
