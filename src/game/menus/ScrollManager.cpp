/*
 * Opens the design scene's item list for one of seven categories. The refresh method of a category
 * hands a constant table row to Refresh, which resets the scroll, swaps the cards if the category
 * has changed, shows the panel and sets the touch catcher behind it. A row ties a catalogue key to
 * a record type and its card setter through plain function pointers, so one build loop serves all
 * seven. The loop reads the list that ModeManager holds as current, so that list has to be loaded
 * before cards are counted or filled. lastRefreshed carries the state between calls.
 */
#include "game/menus/ScrollManager.h"

#include "game/core/GlobalVariables.h"
#include "game/core/SC.h"
#include "game/menus/AspectLayout.h"
#include "game/menus/Menu.h"
#include "game/menus/MenuManager.h"
#include "game/menus/ModeManager.h"
#include "game/menus/ScrollItem.h"
#include "game/painting/FarbanjeManager.h"
#include "game/storage/Parser.h"
#include "platform/log/Debug.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"

#include <variant>

namespace {

// Keep leaves the bottle where it is; neither value brings a hidden bottle back.
enum class Bottle { Hide, Keep };
// ShownUnlessOmbre is settled at each refresh from the nail mode; Keep leaves the catcher as it
// was, shown or hidden.
enum class Catcher { ShownUnlessOmbre, Hidden, Keep };

// The records of a category list typed as the setter takes them, or null.
template <class T>
const ItemList<T>* Typed(const std::optional<ShopCategory>& items) {
    // Null covers three cases: no category, a category holding another record type, and a null
    // list pointer.
    if (!items) {
        return nullptr;
    }
    const auto* list = std::get_if<std::shared_ptr<ItemList<T>>>(&*items);
    return list != nullptr && *list ? list->get() : nullptr;
}

// Turns a typed setter into two untyped functions. The setter is a template argument, not a stored
// pointer, so Count and Set have the same signatures for every record type and fit one table.
template <class T, void (ScrollItem::*Setter)(std::shared_ptr<T>)>
struct Cards {
    static std::size_t Count(const std::optional<ShopCategory>& items) {
        const ItemList<T>* list = Typed<T>(items);
        return list != nullptr ? list->size() : 0;
    }
    // Needs i below Count for the same items: the typed list is dereferenced without a null test,
    // and a count of 0 is what keeps an absent list away from here.
    static void Set(ScrollItem& card, const std::optional<ShopCategory>& items, std::size_t i) {
        (card.*Setter)((*Typed<T>(items))[i]);
    }
};

Menu* ListPanel() {
    const MenuManager* menu = SC::menuManager.get();
    return menu != nullptr ? menu->scrollMenu.get() : nullptr;
}

} // namespace

// The key serves twice, as the name ModeManager is given to set the current list and as the mark
// kept in lastRefreshed, so two rows must not share one.
struct ScrollManager::Category {
    const char* key;
    std::size_t (*count)(const std::optional<ShopCategory>&);
    void (*set)(ScrollItem&, const std::optional<ShopCategory>&, std::size_t);
    Bottle bottle;
    Catcher catcher;
};

namespace {

using Category = ScrollManager::Category;

// Setter has to take a shared_ptr of T, so a row that pairs a record type with the wrong card
// setter does not compile.
template <class T, void (ScrollItem::*Setter)(std::shared_ptr<T>)>
constexpr Category Row(const char* key, Bottle bottle, Catcher catcher) {
    return {key, &Cards<T, Setter>::Count, &Cards<T, Setter>::Set, bottle, catcher};
}

// The painting lists slide the big bottle away; the polish list blocks the scene behind it
// except in the ombre mode, where the ombre panel stays usable beside it.
const Category kPolishes = Row<LakItem, &ScrollItem::SetLakItem>(
    ModeManager::kPolishes, Bottle::Hide, Catcher::ShownUnlessOmbre);
const Category kPatterns =
    Row<PaternItem, &ScrollItem::SetPattern>("PATERNS", Bottle::Hide, Catcher::Hidden);
const Category kStencils =
    Row<StencilItem, &ScrollItem::SetStencil>("STENCIL", Bottle::Hide, Catcher::Hidden);
const Category kRhinestones =
    Row<CirkonItem, &ScrollItem::SetRhinestone>("CIRKONI", Bottle::Keep, Catcher::Keep);
const Category kStickers =
    Row<StikerItem, &ScrollItem::SetSticker>("STICKERS", Bottle::Keep, Catcher::Keep);
const Category kRings =
    Row<JewelItem, &ScrollItem::SetRing>(ModeManager::kRings, Bottle::Keep, Catcher::Keep);
const Category kTattoos =
    Row<TattooItem, &ScrollItem::SetTattoo>("TATTOO", Bottle::Keep, Catcher::Keep);

} // namespace

// An object found by name replaces the library already set; if none is found, the field keeps its
// value.
void ScrollManager::Awake() {
    if (GameObject* stones = GameObject::Find("RhinestonesMesh")) {
        rhinstoneMesh = stones;
    }
    if (GameObject* rings = GameObject::Find("RingsMesh")) {
        ringsMesh = rings;
    }
}

void ScrollManager::RefreshPolishes() {
    Refresh(kPolishes);
}

void ScrollManager::RefreshPatterns() {
    Refresh(kPatterns);
}

void ScrollManager::RefreshStencil() {
    Refresh(kStencils);
}

void ScrollManager::RefreshRhinestones() {
    Refresh(kRhinestones);
}

void ScrollManager::RefreshStickers() {
    Refresh(kStickers);
}

void ScrollManager::RefreshRings() {
    Refresh(kRings);
}

void ScrollManager::RefreshTattoo() {
    Refresh(kTattoos);
}

void ScrollManager::Refresh(const Category& category) {
    // Runs even when the cards are kept, so the list is also placed afresh for a nail mode changed
    // since it was last opened.
    SetScrollToTop();
    // The comparison is by text. A repeated key leaves both the current item list and the cards
    // alone; for a new key the item list must be set first, because BuildCards reads it.
    if (lastRefreshed != category.key) {
        ModeManager::SetListCurrentModeItems(category.key);
        DestroyOldButtonInScroll();
        BuildCards(category);
    }
    // Stands outside the rebuild, so reopening the same list hides the bottle again too.
    if (category.bottle == Bottle::Hide && SC::farbanjeManager) {
        SC::farbanjeManager->HideBocica();
    }
    lastRefreshed = category.key;
    if (Menu* panel = ListPanel()) {
        panel->gameObject().SetActive(true);
        panel->SetIsOpen(true);
    } else {
        Debug::LogWarning("ScrollManager: the scene has no item list panel");
    }
    // For Hidden the first test is false, so the catcher goes off in any mode. For
    // ShownUnlessOmbre it goes on, unless the nail mode is Ombre.
    if (backgrounRaycastTarget && category.catcher != Catcher::Keep) {
        backgrounRaycastTarget->SetActive(category.catcher == Catcher::ShownUnlessOmbre &&
                                          GlobalVariables::nailMode != GlobalEnum::NailMode::Ombre);
    }
}

void ScrollManager::BuildCards(const Category& category) {
    // Clones the template once per record, in list order, under the template's own parent. Old
    // cards are not removed here; Refresh does that first.
    const GameObject* templateCard = refToScrollBtn.get();
    Transform* content = templateCard != nullptr ? templateCard->transform().parent() : nullptr;
    if (content == nullptr) {
        Debug::LogError("ScrollManager: no card template inside a list");
        return;
    }
    // A category the catalogue lacks is an empty list.
    const std::optional<ShopCategory>& items = ModeManager::listCurrentModeItems;
    const std::size_t count = category.count(items);
    for (std::size_t i = 0; i < count; ++i) {
        GameObject* card = Object::Instantiate(*templateCard, content);
        // The number is the record's index: three records give ITEM_0, ITEM_1 and ITEM_2.
        card->name = "ITEM_" + std::to_string(i);
        card->SetActive(true);
        if (auto* item = card->GetComponent<ScrollItem>()) {
            category.set(*item, items, i);
        }
    }
}

void ScrollManager::SetScrollToTop() {
    const GameObject* templateCard = refToScrollBtn.get();
    if (Transform* content = templateCard ? templateCard->transform().parent() : nullptr) {
        // Depth is kept; x and y alone go back to 0.
        content->SetLocalPosition({0.0f, 0.0f, content->localPosition().z});
    }
    SetScrollPosition();
}

void ScrollManager::SetScrollPosition() {
    const Menu* panel = ListPanel();
    Transform* view = panel != nullptr ? panel->transform().Find("Scroll View") : nullptr;
    auto* rect = view != nullptr ? dynamic_cast<RectTransform*>(view) : nullptr;
    if (rect == nullptr) {
        return;
    }
    using Mode = GlobalEnum::NailMode;
    const Mode mode = GlobalVariables::nailMode;
    // The painting modes leave room for the bottle and brush panel on the left.
    const bool besidePanel = mode == Mode::Ombre || mode == Mode::Stencil || mode == Mode::Brush;
    // Both edges rise by the same lift, so the list keeps its height: in portrait the bottom goes
    // from 19 to 131 and the top from 140 to 252.
    const float lift = AspectLayout::IsPortrait() ? kPortraitLift : 0.0f;
    rect->SetOffsetMin({besidePanel ? kLeftBesidePanel : kLeft, kBottom + lift});
    rect->SetOffsetMax({kRight, kTop + lift});
}

void ScrollManager::DestroyOldButtonInScroll() {
    const GameObject* templateCard = refToScrollBtn.get();
    Transform* content = templateCard != nullptr ? templateCard->transform().parent() : nullptr;
    if (content == nullptr) {
        return;
    }
    // Counts down because detaching a card moves the later children up by one; counting up would
    // skip the card after each one removed.
    for (int i = content->childCount() - 1; i >= 0; --i) {
        GameObject& card = content->GetChild(i)->gameObject();
        // Inactive children are passed over, which spares the template; the name test spares a
        // "RefBtn" that happens to be active.
        if (card.activeSelf() && card.name != "RefBtn") {
            // Out of the layout at once; the object itself goes at the end of the frame.
            card.SetActive(false);
            card.transform().SetParent(nullptr, false);
            Object::Destroy(&card);
        }
    }
}

// lastRefreshed is visited too: a value written to it before the first refresh counts as already
// built, and Refresh would build no cards for that key.
void ScrollManager::Fields(FieldVisitor& visitor) {
    visitor.Field("backgrounRaycastTarget", backgrounRaycastTarget);
    visitor.Field("refToScrollBtn", refToScrollBtn);
    visitor.Field("rhinstoneMesh", rhinstoneMesh);
    visitor.Field("ringsMesh", ringsMesh);
    visitor.Field("lastRefreshed", lastRefreshed);
    visitor.Field("refToLoadScroll", refToLoadScroll);
    visitor.Field("emptyLoadScroll", emptyLoadScroll);
}

// SetScrollPosition and DestroyOldButtonInScroll are not in this table; code in the class calls
// them directly.
void ScrollManager::RegisterMethods(MethodRegistry<ScrollManager>& r) {
    r.Method("RefreshPolishes", &ScrollManager::RefreshPolishes);
    r.Method("RefreshPatterns", &ScrollManager::RefreshPatterns);
    r.Method("RefreshStencil", &ScrollManager::RefreshStencil);
    r.Method("RefreshRhinestones", &ScrollManager::RefreshRhinestones);
    r.Method("RefreshStickers", &ScrollManager::RefreshStickers);
    r.Method("RefreshRings", &ScrollManager::RefreshRings);
    r.Method("RefreshTattoo", &ScrollManager::RefreshTattoo);
    r.Method("SetScrollToTop", &ScrollManager::SetScrollToTop);
    r.Method("RefreshLoadScroll", &ScrollManager::RefreshLoadScroll);
}
