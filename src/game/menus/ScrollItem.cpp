/*
 * Holds the parts of a list card that its setters and taps share: finding a thumbnail's index,
 * emptying the card, switching its child views and reading materials and sprites out of them.
 * Children are looked up by name at each call and a missing one gives null or none, so callers
 * must test the result.
 */
#include "game/menus/ScrollItem.h"

#include "game/core/CirkonItem.h"
#include "game/core/JewelItem.h"
#include "game/core/LakItem.h"
#include "game/core/PaternItem.h"
#include "game/core/StencilItem.h"
#include "game/core/StikerItem.h"
#include "game/core/TattooItem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"

#include <array>
#include <cmath>

namespace {

// These must match the names of the card's children. A view left out of this list would never be
// hidden by ShowView.
constexpr std::array<const char*, 7> kViews = {"Lak",     "Ring",   "Rhinestone", "Sticker",
                                               "Pattern", "Tattoo", "Stencil"};

// The side of a square cell list.
std::size_t Side(std::size_t listSize) {
    // Rounds down: 16 entries give 4, and so do 17.
    return static_cast<std::size_t>(std::sqrt(static_cast<double>(listSize)));
}

// With 16 entries the side is 4, so cell (3, 1) is 3 * 4 + 1 = 13 with columns first and 3 + 1 * 4
// = 7 otherwise. An empty list has side 0 and every index fails the size test.
std::optional<std::size_t> Cell(int x, int y, std::size_t listSize, bool columnsFirst) {
    const std::size_t n = Side(listSize);
    // Tested before the casts, which would turn a negative number into a huge unsigned one.
    if (x < 0 || y < 0) {
        return std::nullopt;
    }
    const auto ux = static_cast<std::size_t>(x), uy = static_cast<std::size_t>(y);
    const std::size_t index = columnsFirst ? ux * n + uy : ux + uy * n;
    if (index >= listSize) {
        return std::nullopt;
    }
    return index;
}

} // namespace

std::optional<std::size_t> ScrollItem::StickerCell(int x, int y, std::size_t listSize) {
    return Cell(x, y, listSize, false);
}

std::optional<std::size_t> ScrollItem::PatternCell(int x, int y, std::size_t listSize) {
    return Cell(x, y, listSize, true);
}

// Drops every record, since OnScrollItemClick runs the handler of each one still set; a new kind
// of record has to be reset here too.
void ScrollItem::ClearScrollItem() {
    currentSaveItem = nullptr;
    currentLak = nullptr;
    currentRing = nullptr;
    currentPattern = nullptr;
    currentSticker = nullptr;
    currentCirkon = nullptr;
    currentStencil = nullptr;
    currentTattoo = nullptr;
}

GameObject* ScrollItem::ShowView(const char* view) {
    GameObject* shown = nullptr;
    for (const char* name : kViews) {
        if (Transform* child = transform().Find(name)) {
            // Compares the characters, not the pointers. A name outside kViews hides all the views
            // and returns null.
            const bool show = std::string_view(name) == view;
            child->gameObject().SetActive(show);
            if (show) {
                shown = &child->gameObject();
            }
        }
    }
    return shown;
}

// The bottle model is taken to be the first child of "Lak", whatever its name, and the part is
// looked up below it. Null when any step of the way is missing.
std::shared_ptr<Material> ScrollItem::BottleMaterial(const char* part) const {
    const Transform* view = transform().Find("Lak");
    const Transform* model =
        view != nullptr && view->childCount() > 0 ? view->GetChild(0) : nullptr;
    const Transform* node = model != nullptr ? model->Find(part) : nullptr;
    Renderer* renderer = node != nullptr ? node->gameObject().GetComponent<Renderer>() : nullptr;
    return renderer != nullptr ? renderer->material() : nullptr;
}

// Returns the sprite by value, so the caller's copy doesn't depend on the card's image afterwards.
std::optional<Sprite> ScrollItem::ImageSprite(const char* path) const {
    const Transform* node = transform().Find(path);
    const Image* image = node != nullptr ? node->gameObject().GetComponent<Image>() : nullptr;
    return image != nullptr ? image->sprite : std::nullopt;
}

void ScrollItem::RegisterMethods(MethodRegistry<ScrollItem>& r) {
    r.Method("OnScrollItemClick", &ScrollItem::OnScrollItemClick);
    r.Method("LoadSavedDesign", &ScrollItem::LoadSavedDesign);
    r.Method("AskDeleteSavedDesign", &ScrollItem::AskDeleteSavedDesign);
    r.Method("DeleteSavedDesign", &ScrollItem::DeleteSavedDesign);
}
