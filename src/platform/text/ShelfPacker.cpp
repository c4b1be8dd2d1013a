/*
 * Hands out places left to right along shelves stacked in order of rising y, using an open shelf
 * when one has room and never taking space back.
 */
#include "platform/text/ShelfPacker.h"

ShelfPacker::ShelfPacker(int width, int height, int padding)
    : width_(width), height_(height), padding_(padding), nextShelfY_(padding) {}

std::optional<PixelRect> ShelfPacker::Insert(int width, int height) {
    // Width is settled here because OpenShelf checks only the height: with padding 1 in an area 64
    // wide, 62 fits and 63 does not.
    if (width <= 0 || height <= 0 || width + 2 * padding_ > width_) {
        return std::nullopt;
    }
    Shelf* shelf = BestShelf(width, height);
    if (!shelf) {
        shelf = OpenShelf(height);
    }
    if (!shelf) {
        return std::nullopt;
    }
    const PixelRect rect{shelf->nextX, shelf->y, width, height};
    shelf->nextX += width + padding_;
    return rect;
}

// The open shelf with room that wastes the least height.
ShelfPacker::Shelf* ShelfPacker::BestShelf(int width, int height) {
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves_) {
        const bool fits = height <= shelf.height && shelf.nextX + width + padding_ <= width_;
        if (fits && (!best || shelf.height < best->height)) {
            best = &shelf;
        }
    }
    return best;
}

ShelfPacker::Shelf* ShelfPacker::OpenShelf(int height) {
    if (nextShelfY_ + height + padding_ > height_) {
        return nullptr;
    }
    // With padding 1, a first shelf of height 10 lies at y = 1 and moves nextShelfY_ to 12.
    shelves_.push_back({nextShelfY_, height, padding_});
    nextShelfY_ += height + padding_;
    return &shelves_.back();
}
