#pragma once

#include "game/core/CirkonItem.h"
#include "game/core/JewelItem.h"
#include "game/core/StikerItem.h"

#include <cstdint>
#include <memory>
#include <vector>

class Texture2D;

// The design state of one nail. The textures belong to the nail component; this record only
// shares them so the design can be saved and copied.
struct NokatItem {
    // 1 thumb ... 5 little finger (toes in the same order); 6 for an unrecognised nail object.
    std::int32_t indexNokat = 0;
    std::shared_ptr<Texture2D> texFarbanje;
    std::shared_ptr<Texture2D> texMaskaSljokice;
    std::vector<std::shared_ptr<CirkonItem>> listCirkoni;
    std::vector<std::shared_ptr<StikerItem>> listStikeri;
    // The ring on this nail's finger, or null.
    std::shared_ptr<JewelItem> jewel;

    explicit NokatItem(std::int32_t ind) : indexNokat(ind) {}

    // Forgets the textures and decorations; the index and the ring stay.
    void Clear() {
        texFarbanje.reset();
        texMaskaSljokice.reset();
        listCirkoni.clear();
        listStikeri.clear();
    }
};
