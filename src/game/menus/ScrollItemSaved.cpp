// A gallery card's saved design: its caption and thumbnail, opening and deleting it.
#include "game/core/SC.h"
#include "game/menus/MenuManager.h"
#include "game/menus/PopUpManager.h"
#include "game/menus/ScrollItem.h"
#include "game/menus/ScrollManager.h"
#include "game/storage/LazyLoadManager.h"
#include "game/storage/Parser.h"
#include "game/storage/SaveDate.h"
#include "game/storage/SaveFiles.h"
#include "platform/io/Application.h"
#include "platform/io/File.h"
#include "platform/log/Debug.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjectRef.h"
#include "platform/ui/Text.h"

#include <vector>

namespace {

// Design n's files in the data folder: thumbnail, design file, then each nail's painting
// texture and glitter mask. A built-in design's nail textures stay in the asset folder.
std::vector<std::string> SavedDesignFiles(std::int32_t n) {
    std::vector<std::string> files{SaveFiles::ThumbnailPath(n), SaveFiles::DesignPath(n)};
    const std::string design = std::to_string(n);
    const std::string data = Application::persistentDataPath();
    for (std::int32_t k = 1; k <= 5; ++k) {
        files.push_back(Path::Combine(data, SaveFiles::PaintingName(k, design)));
        files.push_back(Path::Combine(data, SaveFiles::GlitterName(k, design)));
    }
    return files;
}

void DeleteSavedFile(const std::string& path) {
    if (!File::Exists(path)) {
        Debug::Log("Nepostoji file at : " + path);
        return;
    }
    try {
        File::Delete(path);
        Debug::Log("Delete file at : " + path);
    } catch (const IoError& e) {
        // The entry is gone already; a file left behind only takes room.
        Debug::LogError(std::string("DeleteSavedDesign: ") + e.what());
    }
}

void GalleryAlert(std::int32_t id, const std::string& comment) {
    if (MenuManager* menu = SC::menuManager.get()) {
        menu->ShowAlertWithMessageAndComment(id, comment);
    } else {
        Debug::LogWarning(comment);
    }
}

} // namespace

std::string ScrollItem::SaveItemCaption(const SaveItem& item) {
    return std::to_string(item.indexName) + ". " +
           (item.date.hasDate() ? SaveDate::GalleryText(item.date) : "-");
}

std::string ScrollItem::ThumbnailUrl(std::int32_t indexName) {
    return "file://" + SaveFiles::ThumbnailPath(indexName);
}

void ScrollItem::SetSaveItem(const std::shared_ptr<SaveItem>& item) {
    currentSaveItem = item;
    if (!item) {
        return;
    }
    if (Transform* date = transform().Find("Date")) {
        if (auto* text = date->gameObject().GetComponent<Text>()) {
            text->text = SaveItemCaption(*item);
        }
    }
    if (Transform* damaged = transform().Find("Damaged")) {
        damaged->gameObject().SetActive(item->unreadable);
    }
    if (auto* loader = gameObject().GetComponent<LazyLoadManager>()) {
        // A damaged design shows its mark instead of a thumbnail.
        loader->SetPathForImage(item->unreadable ? std::string() : ThumbnailUrl(item->indexName));
    }
}

void ScrollItem::LoadSavedDesign() {
    const std::shared_ptr<SaveItem> item = currentSaveItem;
    if (!item) {
        return;
    }
    if (item->unreadable) {
        GalleryAlert(kDesignDamagedAlert,
                     "This design is damaged and cannot be opened; it can be deleted.");
        return;
    }
    Parser::saveItemPressed = item;
    if (MenuManager* menu = SC::menuManager.get()) {
        menu->_SetModelnNail(item->isNailModel);
        menu->LoadDesignScene();
    }
}

void ScrollItem::AskDeleteSavedDesign() {
    PopUpManager* popUp = SC::popUpManager.get();
    if (popUp == nullptr) {
        // A scene without the pop-up cannot ask; deleting unasked would lose a design.
        Debug::LogWarning("AskDeleteSavedDesign: no pop-up to confirm the delete");
        return;
    }
    // The card may be gone by the answer (a rebuild); the reference then reads null.
    const ObjectRef<ScrollItem> card(this);
    popUp->ShowMessageDeleteDesign([card] {
        if (ScrollItem* item = card.get()) {
            item->DeleteSavedDesign();
        }
    });
}

void ScrollItem::DeleteSavedDesign() {
    const std::shared_ptr<SaveItem> item = currentSaveItem;
    if (!item) {
        return;
    }
    bool removed = false;
    try {
        removed = Parser::DeleteSaveItemXML(item);
    } catch (const IoError& e) {
        Debug::LogError(std::string("DeleteSavedDesign: ") + e.what());
        GalleryAlert(kDeleteFailedAlert,
                     "The design was not deleted: the list of designs could not be "
                     "written.");
        return;
    }
    if (removed) {
        for (const std::string& path : SavedDesignFiles(item->indexName)) {
            DeleteSavedFile(path);
        }
    }
    if (ScrollManager* manager = SC::scrollManger.get()) {
        manager->RefreshLoadScroll();
    }
}
