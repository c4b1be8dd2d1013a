#pragma once

#include "platform/math/Color32.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class PixelArray;
class Texture2D;

// A copy of a texture's pixels, kept for undo.
struct TextureSnapshot {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<Color32> pixels;
};

// Snapshots of one texture, oldest first; the last is the current state. The pixel buffers of
// snapshots that leave the history are kept and refilled by later pushes, so once the history
// has been full a push or an undo allocates nothing.
class UndoHistory {
public:
    std::size_t size() const { return snapshots_.size(); }
    bool empty() const { return snapshots_.empty(); }
    const TextureSnapshot& at(std::size_t i) const { return snapshots_.at(i); }
    const TextureSnapshot& back() const { return snapshots_.back(); }

    // Appends a copy of tex, first dropping the oldest snapshots so that at most maxCount
    // (at least 1) remain.
    void Push(const Texture2D& tex, std::int32_t maxCount);
    // Drops the newest snapshot; nothing happens when the history is empty.
    void RemoveLast();
    void Clear();

    // Writes the newest snapshot into tex, uploads it, and points buffer at tex's pixel store
    // (tex's width as row width). False, with nothing changed, when the history is empty.
    bool RestoreLast(PixelArray& buffer, Texture2D& tex) const;

private:
    static void RestoreRows(const TextureSnapshot& snapshot, Texture2D& tex);
    void Recycle(TextureSnapshot& snapshot);

    std::vector<TextureSnapshot> snapshots_;
    std::vector<std::vector<Color32>> spare_;
};
