#pragma once

#include "platform/render/Texture2D.h"

#include <optional>
#include <vector>

// Packs rectangles into a fixed area in horizontal shelves, keeping `padding` free pixels
// between rectangles and along the area's edges so bilinear sampling of one never reads its
// neighbour. Glyphs of one size have similar heights, which is what shelves are good at.
class ShelfPacker {
public:
    ShelfPacker(int width, int height, int padding = 1);

    // The place for a width x height rectangle, or nullopt when it does not fit (any more).
    std::optional<PixelRect> Insert(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int nextX = 0;
    };

    Shelf* BestShelf(int width, int height);
    Shelf* OpenShelf(int height);

    int width_;
    int height_;
    int padding_;
    int nextShelfY_;
    std::vector<Shelf> shelves_;
};
