#pragma once

#include "game/core/CirkonItem.h"
#include "game/core/JewelItem.h"
#include "game/core/LakItem.h"
#include "game/core/ParserPlacement.h"
#include "game/core/PaternItem.h"
#include "game/core/SakaItem.h"
#include "game/core/SaveItem.h"
#include "game/core/StencilItem.h"
#include "game/core/StikerItem.h"
#include "game/core/TattooItem.h"
#include "platform/math/Color.h"
#include "platform/scene/ObjectRef.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class GameObject;
class Mesh;

// The records of one catalogue category, shared by everyone who shows or applies them.
template <class T>
using ItemList = std::vector<std::shared_ptr<T>>;

// One category's list; which alternative it holds follows from the category name.
using ShopCategory =
    std::variant<std::shared_ptr<ItemList<LakItem>>, std::shared_ptr<ItemList<CirkonItem>>,
                 std::shared_ptr<ItemList<StikerItem>>, std::shared_ptr<ItemList<PaternItem>>,
                 std::shared_ptr<ItemList<StencilItem>>, std::shared_ptr<ItemList<TattooItem>>,
                 std::shared_ptr<ItemList<JewelItem>>>;

// The game's files and shared tables: the catalogue, design files, the saved-designs index and
// purchases. Process-wide static state, main thread only. Its implementation is split by
// concern: ParserShop.cpp, ParserBottles.cpp, ParserDesign.cpp, ParserSavedDesigns.cpp,
// ParserStartUp.cpp, ParserWallet.cpp and ParserState.cpp.
class Parser : public ParserPlacement {
public:
    Parser() = delete;

    // --- Catalogue ("XML/Shop") ---

    // Category name -> its records in document order; none until the first load, replaced by a
    // new map at every load.
    static inline std::optional<std::map<std::string, ShopCategory>> dicCategoryShop;

    // Rebuilds dicCategoryShop from the packaged catalogue. A fault aborts the load with a logged
    // error; the categories read before it stay, the rest are missing.
    static void readXMLShopItems();
    // Rebuilds dicCategoryShop from catalogue text (readXMLShopItems reads the asset and calls
    // this).
    static void readXMLShopItems(std::string_view text);

    // The shared list of a category, or none when the catalogue lacks it.
    static std::optional<ShopCategory> GetCategoryShop(const std::string& category);
    // The same list typed; null when the category is missing or holds other records.
    template <class T>
    static std::shared_ptr<ItemList<T>> GetCategoryShop(const std::string& category) {
        const std::optional<ShopCategory> list = GetCategoryShop(category);
        if (!list) {
            return nullptr;
        }
        const auto* typed = std::get_if<std::shared_ptr<ItemList<T>>>(&*list);
        return typed ? *typed : nullptr;
    }

    // Every pattern / stencil record takes the colour (the polish colour just picked).
    static void SetListPaternColor(Color color);
    static void SetListStencilColor(Color color);

    // Puts the catalogue's first polish on the bottle when the design scene starts. Throws when
    // the catalogue has no polish, which ends that start-up step.
    static void SetFirstItemsFromDictionary();

    // --- Data folders and the reset on return to the main menu ---

    static std::string GetDataPath();
    // fromResources: the app's data path joined with "Resources" (the language-file tool).
    static std::string GetDataPath(bool fromResources);
    static void ClearAll();

    // --- Bottle meshes (ParserBottles.cpp) ---

    // The glass / polish mesh of a polish's meshBocica key, taken from the children of the
    // scene's "All Polishes2"; none for a key the bottles do not know.
    static std::shared_ptr<Mesh> GetMeshStaklo(const std::string& name);
    static std::shared_ptr<Mesh> GetMeshLak(const std::string& name);
    // The mesh of the scene object "poklopac_" + index for index 1 ... 11; otherwise none and
    // the log line "return ZERO".
    static std::shared_ptr<Mesh> getMeshPoklopca(std::int32_t index);

    // Bottle-mesh caches that the lookups fill on first use; ClearAll drops them (and the
    // placement tables' scene-object lists) so they are rebuilt in the next scene.
    static inline std::optional<std::vector<std::shared_ptr<Mesh>>> listMeshPoklopci;
    static inline std::optional<std::map<std::string, std::shared_ptr<Mesh>>> dicMeshStaklo;
    static inline std::optional<std::map<std::string, std::shared_ptr<Mesh>>> dicMeshLak;

    // --- Design file ("Save/XML/SakaSave" + n + ".xml") ---

    // Writes the design for the number in saveIndex. The model flag comes from
    // GlobalVariables::isModelNail. A failing write is logged and rethrown as IoError; the old
    // file stays as it was.
    static void SaveXMLsakaDesign(const std::shared_ptr<SakaItem>& sakaItem);
    // The design in a design file's text, or null (logged) when the text cannot be read.
    static std::shared_ptr<SakaItem> ReadXMLsakaDesign(std::string_view result);

    // --- Saved-designs index ("Save/XML/SavedItems.xml") ---

    // Empty until the first load, replaced by a new list at every load.
    static inline std::optional<std::vector<std::shared_ptr<SaveItem>>> listSaveItem;
    // Number of the design being saved, handed out by SetSaveIndex.
    static inline std::int32_t saveIndex = 2;
    // The gallery entry the player opened, or null for a new design.
    static inline std::shared_ptr<SaveItem> saveItemPressed;

    // Replaces listSaveItem with the good entries of an index text. Bad entries are skipped and
    // logged; text that is not an index (also one that lists no "saveItem" under its root but
    // holds other elements) gives an empty list. Returns false when anything had to be skipped.
    static bool ReadXMLsavedDesign(std::string_view result);
    // Writes listSaveItem to the index file; a failing write is logged and rethrown as IoError.
    static void SaveXMLsavedDesign();
    // saveIndex = the next free number; the counter "SaveIndex" moves past it, and the number is
    // marked in progress (committed to the settings) before the save writes its first file.
    static void SetSaveIndex();
    // The save of number n has written its thumbnail: its mark goes.
    static void SaveFinished(std::int32_t n);
    // Appends the entry for the design just saved (saveIndex, now, current model) and writes
    // the index.
    static void AddSaveItemXML();
    // Removes that entry object and writes the index; true when it was listed. An unknown entry
    // is only logged. A failing write rethrows with the entry still listed.
    static bool DeleteSaveItemXML(const std::shared_ptr<SaveItem>& tempSave);

    // The menu's start-up load at every scene start: the index (creating the save folders and
    // copying the packaged start index and built-in designs on the first start), then the
    // catalogue. Saves marked in progress are checked by number; the save folders are scanned
    // only when the index is missing or unreadable. A design is listed again only when its
    // design file and ten nail textures read back; an entry whose design file is damaged stays
    // with SaveItem::unreadable set.
    static void StartUpLoad();

    // --- Purchases ---

    // Spends priceItem coins on idItem and records that the player owns it; false when there is
    // no id or not enough coins.
    static bool buyItem(const std::optional<std::string>& idItem, std::int32_t priceItem);
    // Owned catalogue records (all categories but tattoos) get price 0.
    static void SetFreeItems();

    // Adverts (ParserAdverts.cpp): starts the named action on the advert bridge; without a
    // bridge (a design scene started on its own) it only logs.
    static void ShowAd(const std::string& akcija);
};
