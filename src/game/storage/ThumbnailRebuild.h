#pragma once

#include <cstdint>

// A stand-in thumbnail for a listed design whose own was never written (the game stopped
// between the index entry and the picture): its five painting textures side by side on a light
// card, so the gallery never shows a blank card.
class ThumbnailRebuild {
public:
    static constexpr int kTile = 96;
    static constexpr int kGap = 8;
    static constexpr int kWidth = 5 * kTile + 6 * kGap;
    static constexpr int kHeight = kTile + 2 * kGap;

    // Writes "thumbScreenShoot" + n + ".png"; false (logged) when no nail texture reads back or
    // the file cannot be written. A nail whose texture is damaged stays an empty tile.
    static bool Write(std::int32_t n);
};
