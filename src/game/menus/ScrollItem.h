#pragma once

#include "game/core/SaveItem.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/MethodTable.h"

#include <cstdint>
#include <memory>
#include <string>

// One button of an item list. A gallery card holds a saved design: its caption and thumbnail,
// its own button opens the design and its child "Delete" deletes it.
class ScrollItem : public Behaviour {
public:
    // Alerts of the gallery; their comments carry the wording until the numbered messages come.
    static constexpr std::int32_t kDesignDamagedAlert = 14;
    static constexpr std::int32_t kDeleteFailedAlert = 15;

    std::shared_ptr<SaveItem> currentSaveItem;

    // The card's text: the design's number and date, "N. MM/dd/yyyy" ("N. -" without a date).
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

    void Fields(FieldVisitor& visitor) override;
    static void RegisterMethods(MethodRegistry<ScrollItem>& r);
};
