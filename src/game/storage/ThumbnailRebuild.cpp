/*
 * Builds a replacement thumbnail for one design from its painting textures. Write starts with a
 * card in the background colour, reads the five paintings in turn and has DrawTile shrink each one
 * that loads into its own slot through Sample. The finished pixels are encoded as PNG and written
 * in one step, and the result comes back as a bool with a log line.
 */
#include "game/storage/ThumbnailRebuild.h"

#include "game/storage/NailTextureFile.h"
#include "game/storage/SaveFiles.h"
#include "platform/io/File.h"
#include "platform/log/Debug.h"

#include <vector>

namespace {

constexpr Color32 kCard{236, 232, 228, 255};
// The bare nail under a transparent painting.
constexpr Color32 kNail{246, 214, 204, 255};

// The source's average over the block of pixels that one tile pixel covers, over the nail.
Color32 Sample(const PngImage& source, int tx, int ty) {
    // Neighbouring blocks share their bounds, so no source pixel is skipped or counted twice: 512
    // pixels over 96 tiles give columns 0-4, 5-9, then 10-15. Both source sides must be at least
    // kTile, or a block would be empty and count zero.
    const int x0 = tx * source.width / ThumbnailRebuild::kTile;
    const int x1 = (tx + 1) * source.width / ThumbnailRebuild::kTile;
    const int y0 = ty * source.height / ThumbnailRebuild::kTile;
    const int y1 = (ty + 1) * source.height / ThumbnailRebuild::kTile;
    unsigned sum[3] = {0, 0, 0};
    unsigned count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Color32 p = source.pixels[static_cast<std::size_t>(x + y * source.width)];
            const unsigned a = p.a;
            // Full alpha keeps the paint, zero alpha gives the nail colour; the result is
            // therefore opaque.
            sum[0] += (p.r * a + kNail.r * (255 - a)) / 255;
            sum[1] += (p.g * a + kNail.g * (255 - a)) / 255;
            sum[2] += (p.b * a + kNail.b * (255 - a)) / 255;
            ++count;
        }
    }
    return {static_cast<std::uint8_t>(sum[0] / count), static_cast<std::uint8_t>(sum[1] / count),
            static_cast<std::uint8_t>(sum[2] / count), 255};
}

void DrawTile(std::vector<Color32>& card, const PngImage& nail, int slot) {
    // Slot 0 starts at x = 8 and slot 4 at 8 + 4 * 104 = 424, ending one gap before the card's
    // 528.
    const int left =
        ThumbnailRebuild::kGap + slot * (ThumbnailRebuild::kTile + ThumbnailRebuild::kGap);
    for (int ty = 0; ty < ThumbnailRebuild::kTile; ++ty) {
        for (int tx = 0; tx < ThumbnailRebuild::kTile; ++tx) {
            const int x = left + tx;
            const int y = ThumbnailRebuild::kGap + ty;
            card[static_cast<std::size_t>(x + y * ThumbnailRebuild::kWidth)] = Sample(nail, tx, ty);
        }
    }
}

} // namespace

bool ThumbnailRebuild::Write(std::int32_t n) {
    std::vector<Color32> card(static_cast<std::size_t>(kWidth * kHeight), kCard);
    int drawn = 0;
    for (int k = 1; k <= 5; ++k) {
        const std::string path = Path::Combine(SaveFiles::TextureFolder(n),
                                               SaveFiles::PaintingName(k, std::to_string(n)));
        std::string reason;
        if (const std::optional<PngImage> nail =
                NailTextureFile::Read(path, NailTextureFile::kPaintingSide, &reason)) {
            DrawTile(card, *nail, k - 1);
            ++drawn;
        }
    }
    const std::string path = SaveFiles::ThumbnailPath(n);
    // With nothing drawn no file is written, so a bare card is not stored as a picture.
    if (drawn == 0) {
        Debug::LogError("StartUpLoad: no thumbnail for design " + std::to_string(n) +
                        ": none of its nail textures reads back");
        return false;
    }
    try {
        File::WriteAllBytesAtomic(path, EncodePng(kWidth, kHeight, card.data()));
    } catch (const IoError& e) {
        Debug::LogError(std::string("StartUpLoad: cannot write a stand-in thumbnail: ") + e.what());
        return false;
    }
    Debug::LogWarning("StartUpLoad: design " + std::to_string(n) +
                      " had no thumbnail; one was made from its nails at " + path);
    return true;
}
