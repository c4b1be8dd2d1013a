#include "game/painting/UndoHistory.h"

#include "game/painting/PixelArray.h"
#include "platform/render/PixelBuffer.h"
#include "platform/render/Texture2D.h"

#include <algorithm>

void UndoHistory::Recycle(TextureSnapshot& snapshot) {
    spare_.push_back(std::move(snapshot.pixels));
}

void UndoHistory::Push(const Texture2D& tex, std::int32_t maxCount) {
    const std::size_t limit = static_cast<std::size_t>(std::max(maxCount, 1));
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
    const PixelBuffer& current = buffer.GetArray();
    PixelBuffer pixels;
    if (current && current.use_count() == 1 && current->size() == last.pixels.size()) {
        pixels = current;
        std::copy(last.pixels.begin(), last.pixels.end(), pixels->begin());
    } else {
        pixels = std::make_shared<std::vector<Color32>>(last.pixels);
    }
    buffer.SetArray(last.width, pixels);
    tex.SetPixels32(*pixels);
    tex.Apply(false);
    return true;
}
