/*
 * Shows one pattern record as a tinted thumbnail. SetPatern stores the record, tints the
 * Mask/Image child, then turns the record's cell into a list index through ThumbnailIndex.
 */
#include "game/painting/Patern.h"

#include "platform/log/Debug.h"
#include "platform/render/Sprite.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"

#include <cmath>
#include <string>

namespace {

Image* MaskImage(GameObject& item) {
    const Transform* mask = item.transform().Find("Mask/Image");
    return mask != nullptr ? mask->gameObject().GetComponent<Image>() : nullptr;
}

// The double root may round either way for large n, so the loops settle it to the exact floor: 16
// gives 4, 10 gives 3, 0 gives 0.
int IntegerSqrt(std::size_t n) {
    auto g = static_cast<std::size_t>(std::sqrt(static_cast<double>(n)));
    while (g * g > n) {
        --g;
    }
    while ((g + 1) * (g + 1) <= n) {
        ++g;
    }
    return static_cast<int>(g);
}

} // namespace

void Patern::Fields(FieldVisitor& visitor) {
    visitor.Field("listOfPatterns", listOfPatterns);
}

int Patern::ThumbnailIndex(int x, int y, std::size_t spriteCount) {
    const int g = IntegerSqrt(spriteCount);
    if (x < 0 || y < 0 || x >= g || y >= g) {
        return -1;
    }
    // Flips the row, since the list starts at the top: with 16 sprites g is 4, and cell (1, 0)
    // gives 1 + 3 * 4 = 13.
    return x + (g - y - 1) * g;
}

void Patern::SetPatern(const PaternItem& data) {
    dataItem = data;
    SetColor(data.mainColor);
    Image* image = MaskImage(gameObject());
    if (image == nullptr) {
        Debug::LogError("Patern: " + gameObject().name + " has no Mask/Image");
        return;
    }
    const int index = ThumbnailIndex(data.texOffsetX, data.texOffsetY, listOfPatterns.size());
    // A non-negative index is below g * g, which never exceeds the list size, so only an empty
    // entry is left to check.
    const bool shown = index >= 0 && listOfPatterns[static_cast<std::size_t>(index)];
    if (!shown) {
        Debug::LogError("Patern: no thumbnail for cell (" + std::to_string(data.texOffsetX) + ", " +
                        std::to_string(data.texOffsetY) + ") among " +
                        std::to_string(listOfPatterns.size()));
        image->sprite.reset();
        return;
    }
    image->sprite = *listOfPatterns[static_cast<std::size_t>(index)];
}

void Patern::SetColor(Color color) {
    if (Image* image = MaskImage(gameObject())) {
        image->color = color;
    }
}
