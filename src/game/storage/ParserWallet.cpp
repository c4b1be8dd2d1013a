// Purchases: spending coins on a catalogue item and the prices of owned items.

#include "game/storage/MyPlayer.h"
#include "game/storage/Parser.h"

#include "platform/io/PlayerPrefs.h"
#include "platform/log/Debug.h"

namespace {

// The settings key that marks an item as owned by one user: id "a7" with user "eva" gives
// "a7_eva", and with no user set "a7_". buyItem writes it and FreeOwned looks it up, so changing
// the form loses purchases already stored.
std::string OwnedKey(const std::string& id) {
    return id + "_" + MyPlayer::myUser.value_or("");
}

// Records of the category whose "id_user" key is set become free.
template <class T>
void FreeOwned(const std::string& category, std::optional<std::string> T::*id) {
    const std::shared_ptr<ItemList<T>> list = Parser::GetCategoryShop<T>(category);
    if (!list) {
        // A category without a list is skipped, so its prices stay as they are.
        return;
    }
    for (const std::shared_ptr<T>& item : *list) {
        // Null entries are passed over; a record without an id is looked up as "_" plus the user.
        if (item && PlayerPrefs::HasKey(OwnedKey(((*item).*id).value_or("")))) {
            item->price = 0;
        }
    }
}

} // namespace

bool Parser::buyItem(const std::optional<std::string>& idItem, std::int32_t priceItem) {
    Debug::Log("buyItem = " + idItem.value_or("") + " price: " + std::to_string(priceItem));
    // The id is tested first and nothing is spent or stored before both tests pass, so a refused
    // purchase leaves no trace.
    if (!idItem || !MyPlayer::isEnoughMoney(priceItem)) {
        return false;
    }
    MyPlayer::SpentMoney(priceItem);
    const std::string key = OwnedKey(*idItem);
    PlayerPrefs::SetInt(key, 1);
    const std::optional<std::string>& list = MyPlayer::myDataUpdateParseList;
    // The text "clear" stands for an empty list and is replaced by the id; otherwise the id is
    // appended after "#". Buying "a" and then "b" from "clear" gives "a" and then "a#b".
    MyPlayer::myDataUpdateParseList = list == "clear" ? *idItem : list.value_or("") + "#" + *idItem;
    MyPlayer::SetMyDataUpdateParse();
    Debug::Log("Save: " + key);
    PlayerPrefs::SetInt(key, 1);
    PlayerPrefs::Save();
    return true;
}

// Changes only the prices of the records in memory; the settings are just read.
void Parser::SetFreeItems() {
    Debug::Log("SetFreeItems");
    FreeOwned<LakItem>("LAKOVI", &LakItem::idLak);
    FreeOwned<CirkonItem>("CIRKONI", &CirkonItem::idCirkon);
    FreeOwned<StikerItem>("STICKERS", &StikerItem::idStiker);
    FreeOwned<PaternItem>("PATERNS", &PaternItem::idPatern);
    FreeOwned<StencilItem>("STENCIL", &StencilItem::idStencil);
    FreeOwned<JewelItem>("JEWELS", &JewelItem::idJewel);
}
