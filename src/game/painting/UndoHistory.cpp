/*
 * Keeps a bounded list of whole texture copies and writes the newest one back on request. Push
 * adds a copy, and whatever leaves the list passes through Recycle into spare_, where the next
 * Push looks for a buffer. RestoreLast leaves the list alone, so going back one step takes
 * RemoveLast first and RestoreLast after it.
 */
#include "game/painting/UndoHistory.h"

#include "game/painting/PixelArray.h"
#include "platform/render/PixelBuffer.h"
#include "platform/render/Texture2D.h"

#include <algorithm>
#include <cstring>

// Moves the pixels out, so the snapshot must leave the list straight afterwards, as it does in
// each caller.
void UndoHistory::Recycle(TextureSnapshot& snapshot) {
    spare_.push_back(std::move(snapshot.pixels));
}

void UndoHistory::Push(const Texture2D& tex, std::int32_t maxCount) {
    const std::size_t limit = static_cast<std::size_t>(std::max(maxCount, 1));
    // Stops one below the limit to make room for the new copy. With 5 held and a maxCount of 2,
    // four are dropped and the push brings the list to 2.
    while (snapshots_.size() >= limit) {
        Recycle(snapshots_.front());
        snapshots_.erase(snapshots_.begin());
    }
    TextureSnapshot snapshot;
    if (!spare_.empty()) {
        snapshot.pixels = std::move(spare_.back());
        spare_.pop_back();
    }
    snapshot.width = tex.width();
    snapshot.height = tex.height();
    // Each side is widened before multiplying, so the product is not formed in 32 bits.
    const std::size_t count =
        static_cast<std::size_t>(tex.width()) * static_cast<std::size_t>(tex.height());
    snapshot.pixels.assign(tex.data(), tex.data() + count);
    snapshots_.push_back(std::move(snapshot));
}

void UndoHistory::RemoveLast() {
    if (snapshots_.empty()) {
        return;
    }
    Recycle(snapshots_.back());
    snapshots_.pop_back();
}

void UndoHistory::Clear() {
    for (TextureSnapshot& snapshot : snapshots_) {
        Recycle(snapshot);
    }
    snapshots_.clear();
}

bool UndoHistory::RestoreLast(PixelArray& buffer, Texture2D& tex) const {
    if (snapshots_.empty()) {
        return false;
    }
    const TextureSnapshot& last = snapshots_.back();
    // RestoreRows writes straight into the pixel store at the snapshot's row width, so it needs a
    // readable texture of the same size.
    if (tex.isReadable() && last.width == tex.width() && last.height == tex.height()) {
        RestoreRows(last, tex);
    } else {
        tex.SetPixels32(last.pixels); // logs why it cannot and changes nothing
    }
    tex.Apply(false);
    buffer.SetArray(tex.width(), tex.SharedPixels());
    // True means that a snapshot existed, even if no pixel had to change.
    return true;
}

// Copies back only the rows from the first to the last that differ, and marks just those: an
// undo of a stroke uploads the band the stroke touched.
void UndoHistory::RestoreRows(const TextureSnapshot& snapshot, Texture2D& tex) {
    const auto width = static_cast<std::size_t>(snapshot.width);
    const Color32* from = snapshot.pixels.data();
    Color32* to = tex.SharedPixels()->data();
    const auto rowDiffers = [&](int y) {
        const std::size_t at = static_cast<std::size_t>(y) * width;
        return std::memcmp(from + at, to + at, width * sizeof(Color32)) != 0;
    };
    int first = 0;
    // With no differing row, first ends at height and last stays at height - 1, so the check below
    // returns without marking anything.
    while (first < snapshot.height && !rowDiffers(first)) {
        ++first;
    }
    int last = snapshot.height - 1;
    while (last > first && !rowDiffers(last)) {
        --last;
    }
    if (first > last) {
        return;
    }
    // If rows 20 and 35 are the outermost that differ, the copy runs from 20 * width up to 36 *
    // width and marks 16 rows, equal ones in between included.
    const std::size_t begin = static_cast<std::size_t>(first) * width;
    const std::size_t end = static_cast<std::size_t>(last + 1) * width;
    std::copy(from + begin, from + end, to + begin);
    tex.MarkRegionChanged({0, first, snapshot.width, last - first + 1});
}
