// The main menu's saved-designs gallery: one clone of the template "RefBtn" per design.
#include "game/menus/ScrollItem.h"
#include "game/menus/ScrollManager.h"
#include "game/storage/LazyLoadManager.h"
#include "game/storage/Parser.h"
#include "platform/log/Debug.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace {

constexpr std::string_view kGalleryCard = "RefBtn";

// Save numbers only grow, so the highest number is the newest design, whatever order the index
// file keeps. A copy is sorted: the shared index stays as it was read and is written back so.
std::vector<std::shared_ptr<SaveItem>> GalleryNewestFirst() {
    std::vector<std::shared_ptr<SaveItem>> items;
    if (Parser::listSaveItem) {
        for (const std::shared_ptr<SaveItem>& item : *Parser::listSaveItem) {
            if (item) {
                items.push_back(item);
            }
        }
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& a, const auto& b) { return a->indexName > b->indexName; });
    return items;
}

// Old cards are switched off before they go at the end of the frame, so the layout and the
// lazy loader of this frame see only the new ones.
void RemoveOldGalleryCards(Transform& content) {
    for (int i = 0; i < content.childCount(); ++i) {
        GameObject& child = content.GetChild(i)->gameObject();
        if (child.activeSelf() && child.name != kGalleryCard) {
            child.SetActive(false);
            Object::Destroy(&child);
        }
    }
}

// The list's lazy loader decides at once which new cards load their thumbnails.
void UpdateGalleryLoader(Transform& content) {
    if (auto* rect = content.gameObject().GetComponent<RectTransform>()) {
        LayoutRebuilder::Rebuild(*rect);
    }
    for (Transform* t = content.parent(); t != nullptr; t = t->parent()) {
        if (auto* loader = t->gameObject().GetComponent<LazyLoadManager>();
            loader != nullptr && loader->isList()) {
            loader->ChangedPosition();
            return;
        }
    }
}

} // namespace

void ScrollManager::RefreshLoadScroll() {
    Transform* content = refToLoadScroll.get();
    if (content == nullptr) {
        Debug::LogWarning("RefreshLoadScroll: the gallery has no content area");
        return;
    }
    RemoveOldGalleryCards(*content);
    Transform* card = content->Find(kGalleryCard);
    if (card == nullptr) {
        Debug::LogWarning("RefreshLoadScroll: the gallery has no \"RefBtn\" card");
        return;
    }
    const std::vector<std::shared_ptr<SaveItem>> items = GalleryNewestFirst();
    for (const std::shared_ptr<SaveItem>& item : items) {
        GameObject* clone = Object::Instantiate(card->gameObject(), content);
        clone->name = "Save_" + std::to_string(item->indexName);
        clone->SetActive(true);
        if (auto* scrollItem = clone->GetComponent<ScrollItem>()) {
            scrollItem->SetSaveItem(item);
        }
    }
    if (emptyLoadScroll) {
        emptyLoadScroll->SetActive(items.empty());
    }
    UpdateGalleryLoader(*content);
}
