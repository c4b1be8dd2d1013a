// The design scene's start-up selection from the catalogue. Kept apart from the catalogue
// reader, which stands alone (the file-reader fuzzers build it without the scene's managers).

#include "game/storage/Parser.h"

#include "game/core/SC.h"
#include "game/painting/FarbanjeManager.h"
#include "platform/log/Debug.h"

#include <stdexcept>

void Parser::SetFirstItemsFromDictionary() {
    const std::shared_ptr<ItemList<LakItem>> polishes = GetCategoryShop<LakItem>("LAKOVI");
    if (!polishes || polishes->empty() || !polishes->front()) {
        throw std::runtime_error("SetFirstItemsFromDictionary: the catalogue has no polish");
    }
    const LakItem& lak = *polishes->front();
    FarbanjeManager* manager = SC::farbanjeManager.get();
    if (manager == nullptr) {
        Debug::LogError("SetFirstItemsFromDictionary: no polish manager in this scene");
        return;
    }
    manager->SelectPolish(lak);
}
