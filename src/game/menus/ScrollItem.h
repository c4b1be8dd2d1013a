#pragma once

#include "game/core/SaveItem.h"
#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/MethodTable.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct CirkonItem;
class GameObject;
struct JewelItem;
struct LakItem;
class Material;
struct PaternItem;
struct Sprite;
struct StencilItem;
struct StikerItem;
struct TattooItem;

// One card of an item list. In the design scene it holds one catalogue record (at most one of
// the references is set), draws it in the card's child view of its kind ("Lak", "Ring",
// "Rhinestone", "Sticker", "Pattern", "Tattoo", "Stencil") and applies it when tapped. A gallery
// card holds a saved design: its caption and thumbnail; its own button opens the design and its
// child "Delete" deletes it.
class ScrollItem : public Behaviour {
public:
    // Alerts of the gallery; their comments carry the wording until the numbered messages come.
    static constexpr std::int32_t kDesignDamagedAlert = 14;
    static constexpr std::int32_t kDeleteFailedAlert = 15;

    std::shared_ptr<SaveItem> currentSaveItem;
    std::shared_ptr<LakItem> currentLak;
    std::shared_ptr<JewelItem> currentRing;
    std::shared_ptr<PaternItem> currentPattern;
    std::shared_ptr<StikerItem> currentSticker;
    std::shared_ptr<CirkonItem> currentCirkon;
    std::shared_ptr<StencilItem> currentStencil;
    std::shared_ptr<TattooItem> currentTattoo;

    // Each setter clears the card, keeps the record and shows it (ScrollItemViews.cpp).
    void SetLakItem(std::shared_ptr<LakItem> lak);
    void SetPattern(std::shared_ptr<PaternItem> patern);
    void SetStencil(std::shared_ptr<StencilItem> stencil);
    void SetRhinestone(std::shared_ptr<CirkonItem> cirkon);
    void SetSticker(std::shared_ptr<StikerItem> sticker);
    void SetRing(std::shared_ptr<JewelItem> ring);
    void SetTattoo(std::shared_ptr<TattooItem> tattoo);
    void ClearScrollItem();

    // The card's click (ScrollItemTaps.cpp): applies the record; in the ombre mode a pattern
    // keeps the list open and a polish reopens the pattern list.
    void OnScrollItemClick();
    void ClickedOnLak();
    void ClickedOnPattern();
    void ClickedOnRing();
    void ClickedOnSticker();
    void ClickedOnCirkon();
    void ClickedOnStencil();
    void ClickedOnTattoo();
    // The pattern cell the top change place lays: the french tip of the pattern sheets.
    static constexpr int kTipCellX = 3;
    static constexpr int kTipCellY = 1;
    // Fills the card holding "TopPattern_0" with the tip cell in color, so the top place
    // applies the tip in the tapped pattern's colour.
    static void ShowTopPattern(Color color);

    // The n x n cell lists of the sticker and pattern thumbnails: a sticker at (x, y) is
    // x + y * n, a pattern x * n + y. None outside the list.
    static std::optional<std::size_t> StickerCell(int x, int y, std::size_t listSize);
    static std::optional<std::size_t> PatternCell(int x, int y, std::size_t listSize);

    // The gallery card (ScrollItemSaved.cpp). Its text: the design's number and date,
    // "N. MM/dd/yyyy" ("N. -" without a date).
    static std::string SaveItemCaption(const SaveItem& item);
    // The thumbnail's address, from the data folder and the design's number only.
    static std::string ThumbnailUrl(std::int32_t indexName);
    void SetSaveItem(const std::shared_ptr<SaveItem>& item);
    void LoadSavedDesign();
    // The Delete child's click: asks before deleting.
    void AskDeleteSavedDesign();
    // The index entry goes first; only once it is written do the design's twelve files go, and
    // the gallery is rebuilt. A failed index write keeps the files and shows an alert.
    void DeleteSavedDesign();

    static void RegisterMethods(MethodRegistry<ScrollItem>& r);

private:
    // The child view of a kind, shown, with every other view hidden; null when the card lacks it.
    GameObject* ShowView(const char* view);
    // The renderer material of a part of the card's bottle model.
    std::shared_ptr<Material> BottleMaterial(const char* part) const;
    // The sprite of the image at path under the card, if it shows one.
    std::optional<Sprite> ImageSprite(const char* path) const;
};
