/*
 * Shows one cell of a square sticker atlas, either as a sprite from the menu's list when the
 * object has an Image, or by scaling and shifting the texture of its renderer's material. The
 * setters that accept a record or a placement end in the SetStiker that takes two indices, which
 * stores the cell and picks the way to show it. The record is shared with whoever passed it in, so
 * GetDataItem's writes are seen there too.
 */
#include "game/decorations/Stiker.h"

#include "game/core/SC.h"
#include "game/core/StikerItem.h"
#include "game/menus/MenuManager.h"
#include "platform/log/Debug.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"

#include <cmath>
#include <string>

namespace {

bool CellInAtlas(int x, int y, int side) {
    return x >= 0 && y >= 0 && x < side && y < side;
}

std::string CellText(int x, int y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

} // namespace

// Rows count from the top while the offset counts from the bottom, hence side - 1 - y. With 8
// cells per side, cell (2, 0) gives (0.25, 0.875) and row 7 gives a y offset of 0.
Vector2 Stiker::CellOffset(int x, int y, int side) {
    const float cell = 1.0f / static_cast<float>(side);
    return {static_cast<float>(x) * cell, static_cast<float>(side - 1 - y) * cell};
}

int Stiker::AtlasSide() {
    const MenuManager* menu = SC::menuManager.get();
    if (menu == nullptr || menu->listOfStickers.empty()) {
        return kDefaultAtlasSide;
    }
    // The root is cut to a whole number: 64 sprites give 8, and so do 70.
    return static_cast<int>(std::sqrt(static_cast<double>(menu->listOfStickers.size())));
}

// Takes only the cell from the record and leaves the transform alone; SetStikerXML applies the
// recorded placement as well.
void Stiker::SetStiker(const std::shared_ptr<StikerItem>& data) {
    if (!data) {
        Debug::LogError("Stiker: no sticker record");
        return;
    }
    dataItem = data;
    SetStiker(data->texOffsetX, data->texOffsetY);
}

void Stiker::SetStiker(std::int32_t indexTexX, std::int32_t indexTexY) {
    // Stored before any range check, because both show methods read the cell from these fields.
    pozicijaStikeraX = indexTexX;
    pozicijaStikeraY = indexTexY;
    const int side = AtlasSide();
    if (GetComponent<Image>() != nullptr) {
        ShowPreviewSprite(side);
    } else {
        ShowAtlasCell(side);
    }
}

void Stiker::ShowPreviewSprite(int side) {
    Image* image = GetComponent<Image>();
    const MenuManager* menu = SC::menuManager.get();
    // The list runs row by row: cell (3, 2) with 8 per side is sprite 19. A negative cell is
    // rejected by CellInAtlas before the index is used.
    const std::size_t index = static_cast<std::size_t>(pozicijaStikeraX + pozicijaStikeraY * side);
    if (menu == nullptr || !CellInAtlas(pozicijaStikeraX, pozicijaStikeraY, side) ||
        index >= menu->listOfStickers.size()) {
        Debug::LogError("Stiker: atlas cell " + CellText(pozicijaStikeraX, pozicijaStikeraY) +
                        " has no sticker sprite");
        // Drops the earlier sprite, so a bad cell shows no leftover sticker.
        image->sprite.reset();
        return;
    }
    image->sprite = menu->listOfStickers[index];
}

void Stiker::ShowAtlasCell(int side) {
    Renderer* renderer = GetComponent<Renderer>();
    if (renderer == nullptr) {
        Debug::LogError("Stiker: '" + gameObject().name + "' has no renderer");
        return;
    }
    const bool inAtlas = CellInAtlas(pozicijaStikeraX, pozicijaStikeraY, side);
    // Hides the sticker for a cell outside the atlas and shows it again once a valid cell is set.
    renderer->SetEnabled(inAtlas);
    if (!inAtlas) {
        Debug::LogError("Stiker: atlas cell " + CellText(pozicijaStikeraX, pozicijaStikeraY) +
                        " lies outside the " + std::to_string(side) + " x " + std::to_string(side) +
                        " sticker atlas");
        return;
    }
    if (auto material = renderer->material()) {
        // Scaling the texture to one cell, 0.125 for 8 per side, makes the offset select just that
        // cell.
        const float cell = 1.0f / static_cast<float>(side);
        material->SetTextureScale(kAtlasSlot, {cell, cell});
        material->SetTextureOffset(kAtlasSlot,
                                   CellOffset(pozicijaStikeraX, pozicijaStikeraY, side));
    }
}

void Stiker::SetStiker(Vector3 pos, Vector3 scale, Vector3 angles, std::int32_t indexTexX,
                       std::int32_t indexTexY) {
    Transform& t = transform();
    // These values are relative to the parent, so the instance must already hang under its holder.
    t.SetLocalScale(scale);
    t.SetLocalEulerAngles(angles);
    t.SetLocalPosition(pos);
    SetStiker(indexTexX, indexTexY);
}

void Stiker::SetStikerXML(const std::shared_ptr<StikerItem>& data) {
    if (!data) {
        Debug::LogError("Stiker: no sticker record");
        return;
    }
    dataItem = data;
    SetStiker(data->localPosition, data->localScale, data->localRotation, data->texOffsetX,
              data->texOffsetY);
}

std::shared_ptr<StikerItem> Stiker::GetDataItem() {
    // A sticker without a record gets one here and keeps it, so later calls return the same
    // object.
    if (!dataItem) {
        dataItem = std::make_shared<StikerItem>();
        dataItem->texOffsetX = pozicijaStikeraX;
        dataItem->texOffsetY = pozicijaStikeraY;
    }
    const Transform& t = transform();
    // The placement is written on each call only; after the sticker moves, the record is out of
    // date until the next call.
    dataItem->localPosition = t.localPosition();
    dataItem->localRotation = t.localEulerAngles();
    dataItem->localScale = t.localScale();
    return dataItem;
}

void Stiker::Fields(FieldVisitor& visitor) {
    visitor.Field("pozicijaStikeraX", pozicijaStikeraX);
    visitor.Field("pozicijaStikeraY", pozicijaStikeraY);
}
