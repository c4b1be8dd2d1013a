/*
 * Turns key presses into the design actions that the game's own screens offer: stepping through
 * the catalogue, opening and saving designs, undo and zoom. Update picks the action; the Next
 * methods fetch an item through NextOf, which moves that category's own position on, and pass it
 * to the managers and painter found in SC. A Next method returns false when its item or the
 * component it needs is missing. The scene methods prefer the menu manager and act directly when
 * there is none.
 */
#include "DevKeys.h"

#include "game/core/GlobalVariables.h"
#include "game/core/Input.h"
#include "game/core/SC.h"
#include "game/decorations/Jewel.h"
#include "game/decorations/StikerManager.h"
#include "game/hand/SakaBase.h"
#include "game/menus/ApplicationManager.h"
#include "game/menus/MenuManager.h"
#include "game/painting/Farbanje.h"
#include "game/painting/FarbanjeManager.h"
#include "game/painting/TattooCreator.h"
#include "game/storage/Parser.h"
#include "platform/io/Resources.h"
#include "platform/log/Debug.h"
#include "platform/render/Material.h"
#include "platform/render/ResourceMaterials.h"
#include "platform/render/ResourceTextures.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace {

constexpr std::string_view kDesignScene = "FARBANJE scena";
constexpr std::string_view kMenuScene = "Meni scena";

// Null when the scene has no such object or the object carries no SakaBase, so callers must check.
SakaBase* ModelInUse() {
    GameObject* model =
        GameObject::Find(GlobalVariables::isModelNail ? "femaleHand" : "Foot02/Mesh");
    return model != nullptr ? model->GetComponent<SakaBase>() : nullptr;
}

// The next item of a catalogue category, or null (logged) when it has none.
template <class T>
std::shared_ptr<T> NextOf(const char* category, std::optional<std::size_t>& last) {
    const std::shared_ptr<ItemList<T>> list = Parser::GetCategoryShop<T>(category);
    // A missing list counts as an empty one. Step moves the position before the entry is looked
    // at, so a null entry fails this time and is passed over on the next press.
    const std::optional<std::size_t> next =
        DevKeys::Step(last, list ? list->size() : std::size_t{0});
    if (!next || !(*list)[*next]) {
        Debug::LogWarning(std::string("DevKeys: the catalogue has no ") + category);
        return nullptr;
    }
    Debug::Log(std::string("DevKeys: ") + category + " " + std::to_string(*next));
    return (*list)[*next];
}

// Opens an editing mode as its mode bar button does.
void OpenMode(GlobalEnum::NailMode mode) {
    // Asking for the mode that is already open does nothing, so repeated presses do not set the
    // category again.
    if (GlobalVariables::nailMode == mode) {
        return;
    }
    if (ApplicationManager* application = SC::applicationManager.get()) {
        application->SetCategory(mode);
    } else {
        Debug::LogWarning("DevKeys: no mode manager in this scene");
    }
}

Jewel* RingSlot(std::size_t k) {
    // Slot 2 is "RingInstanca_2" on the hand and "RingInstancaFoot_2" on the foot.
    const std::string name = std::string("RingInstanca") +
                             (GlobalVariables::isModelNail ? "" : "Foot") + "_" + std::to_string(k);
    GameObject* slot = GameObject::Find(name);
    return slot != nullptr ? slot->GetComponent<Jewel>() : nullptr;
}

} // namespace

std::optional<std::size_t> DevKeys::Step(std::optional<std::size_t>& last, std::size_t count) {
    if (count == 0) {
        return std::nullopt;
    }
    // The first call gives 0, then a count of 3 runs 1, 2, 0. The remainder also brings a position
    // left from a longer list back into range: 7 with a count of 5 gives 3. An empty list leaves
    // the position alone.
    last = last ? (*last + 1) % count : 0;
    return last;
}

bool DevKeys::NextPolish() {
    const std::shared_ptr<LakItem> lak = NextOf<LakItem>("LAKOVI", polish_);
    if (!lak) {
        return false;
    }
    return ApplyPolish(*lak);
}

bool DevKeys::NextStencil() {
    // Checked before NextOf, so a press in another mode does not use up a stencil.
    if (GlobalVariables::nailMode != GlobalEnum::NailMode::Stencil) {
        Debug::LogWarning("DevKeys: stencils are chosen in the stencil mode");
        return false;
    }
    const std::shared_ptr<StencilItem> stencil = NextOf<StencilItem>("STENCIL", stencil_);
    if (!stencil) {
        return false;
    }
    // A stencil's id names its sprite on its sheet.
    const std::optional<Sprite> sprite = GlobalVariables::GetSpriteByNameFromResources(
        stencil->idStencil.value_or("null"), "Texture/" + stencil->materialTextura.value_or(""));
    // A sprite that cannot be found gives false, yet the position has already moved on, so the
    // next press tries the following stencil.
    return sprite && ApplyStencilSprite(*sprite);
}

bool DevKeys::NextPattern() {
    const std::shared_ptr<PaternItem> pattern = NextOf<PaternItem>("PATERNS", pattern_);
    if (!pattern) {
        return false;
    }
    // The remainders fold the item's offsets onto two columns and two rows: an offset of 3 picks
    // cell 1.
    PatternChoice choice{
        Resources::Load<Texture2D>("Texture/Patterns/" + pattern->materialTextura.value_or("")),
        pattern->texOffsetX % 2, pattern->texOffsetY % 2, pattern->mainColor};
    // ApplyPattern dereferences the sheet without a check of its own, so a failed load has to stop
    // here.
    if (!choice.sheet) {
        Debug::LogError("DevKeys: no pattern sheet " + pattern->materialTextura.value_or(""));
        return false;
    }
    return ApplyPattern(choice);
}

bool DevKeys::NextTattoo() {
    if (!SC::tattooCreator) {
        Debug::LogWarning("DevKeys: no tattoo component in this scene");
        return false;
    }
    const std::shared_ptr<TattooItem> tattoo = NextOf<TattooItem>("TATTOO", tattoo_);
    if (!tattoo) {
        return false;
    }
    SC::tattooCreator->SetTattooItem(*tattoo);
    return true;
}

bool DevKeys::NextSticker() {
    if (!SC::stikerManager) {
        Debug::LogWarning("DevKeys: no sticker manager in this scene");
        return false;
    }
    const std::shared_ptr<StikerItem> sticker = NextOf<StikerItem>("STICKERS", sticker_);
    if (!sticker) {
        return false;
    }
    // Opened only once an item is in hand, so an empty category leaves the current mode as it was.
    OpenMode(GlobalEnum::NailMode::Sticker);
    return SC::stikerManager->AddSticker(*sticker) != nullptr;
}

bool DevKeys::NextRhinestone() {
    if (!SC::stikerManager) {
        Debug::LogWarning("DevKeys: no sticker manager in this scene");
        return false;
    }
    const std::shared_ptr<CirkonItem> stone = NextOf<CirkonItem>("CIRKONI", rhinestone_);
    if (!stone) {
        return false;
    }
    OpenMode(GlobalEnum::NailMode::Jewling);
    return SC::stikerManager->AddCirkon(*stone) != nullptr;
}

// The first bare finger wins: {true, false, true, false} gives 1. With all four worn it moves on
// from the last one filled, 3 wrapping to 0, and replaces rings in turn; with no last one it
// starts at 0.
std::size_t DevKeys::NextRingSlot(const std::array<bool, 4>& wearing,
                                  std::optional<std::size_t> lastFilled) {
    for (std::size_t k = 0; k < wearing.size(); ++k) {
        if (!wearing[k]) {
            return k;
        }
    }
    return lastFilled ? (*lastFilled + 1) % wearing.size() : 0;
}

bool DevKeys::NextRing() {
    GameObject* preview = GameObject::Find("RingInterface_Origin");
    Jewel* previewJewel = preview != nullptr ? preview->GetComponent<Jewel>() : nullptr;
    if (previewJewel == nullptr || !SC::menuManager) {
        Debug::LogWarning("DevKeys: no ring preview or menu manager in this scene");
        return false;
    }
    std::array<bool, 4> wearing{};
    for (std::size_t k = 0; k < wearing.size(); ++k) {
        const Jewel* slot = RingSlot(k);
        // A slot object that cannot be found counts as bare and may be chosen; the check at the
        // end of the method then reports false.
        wearing[k] = slot != nullptr && slot->GetJewel() != nullptr;
    }
    const std::shared_ptr<JewelItem> ring = NextOf<JewelItem>("JEWELS", ring_);
    if (!ring) {
        return false;
    }
    OpenMode(GlobalEnum::NailMode::Ring);
    // As the item list and a finger marker do it: the preview takes the ring, the marker puts
    // the preview's ring on its finger.
    previewJewel->SetJewel(ring);
    const std::size_t k = NextRingSlot(wearing, lastRingSlot_);
    SC::menuManager->SetRingToFinger(static_cast<std::int32_t>(k));
    // Remembered whether or not the ring arrived, so with all fingers worn the next press still
    // moves on.
    lastRingSlot_ = k;
    // Looked up afresh, so the answer reflects what the finger carries after the menu manager has
    // acted.
    const Jewel* slot = RingSlot(k);
    return slot != nullptr && slot->GetJewel() != nullptr;
}

bool DevKeys::ApplyPolish(const LakItem& lak) {
    if (!SC::farbanjeManager) {
        Debug::LogWarning("DevKeys: no polish manager in this scene");
        return false;
    }
    SC::farbanjeManager->SelectPolish(lak);
    return true;
}

bool DevKeys::ApplyStencilSprite(const Sprite& sprite) {
    if (!SC::farbanje) {
        Debug::LogWarning("DevKeys: no painter in this scene");
        return false;
    }
    // The painter gets a shared copy, so the caller's sprite need not outlive this call.
    SC::farbanje->SetPatternSprite(std::make_shared<Sprite>(sprite));
    return true;
}

// choice.sheet must not be null.
bool DevKeys::ApplyPattern(const PatternChoice& choice) {
    if (!SC::farbanje) {
        Debug::LogWarning("DevKeys: no painter in this scene");
        return false;
    }
    SC::farbanje->SetPatern(*choice.sheet, choice.cellX, choice.cellY, choice.color);
    return true;
}

void DevKeys::OpenDesignScene(bool hand) {
    // Set before either route, so the choice of hand or foot is in place when the scene changes.
    GlobalVariables::isModelNail = hand;
    if (MenuManager* menu = SC::menuManager.get()) {
        menu->NewGame();
        return;
    }
    GlobalVariables::SetNailMode("Brush");
    // Clears a design picked earlier, for instance by OpenNewestDesign, which would otherwise
    // still be selected when the scene loads.
    Parser::saveItemPressed = nullptr;
    SceneManager::LoadScene(kDesignScene);
}

bool DevKeys::OpenNewestDesign() {
    if (!Parser::listSaveItem || Parser::listSaveItem->empty()) {
        Debug::LogWarning("DevKeys: there is no saved design to open");
        return false;
    }
    // The last entry of the list is taken as the newest, so this relies on saves being kept in
    // that order.
    const std::shared_ptr<SaveItem> newest = Parser::listSaveItem->back();
    GlobalVariables::isModelNail = newest->isNailModel;
    GlobalVariables::SetNailMode("Brush");
    // The model, mode and chosen save are all set before the load, which gets no arguments telling
    // it what to open.
    Parser::saveItemPressed = newest;
    // The scene change loads only another scene; reopening in the design scene reloads it.
    const Scene* active = SceneManager::GetActiveScene();
    MenuManager* menu = SC::menuManager.get();
    if (menu != nullptr && (active == nullptr || active->name() != kDesignScene)) {
        menu->LoadDesignScene();
    } else {
        SceneManager::LoadScene(kDesignScene);
    }
    return true;
}

void DevKeys::OpenMainMenu() {
    if (MenuManager* menu = SC::menuManager.get()) {
        menu->LeaveDesign();
    } else {
        SceneManager::LoadScene(kMenuScene);
    }
}

// True means that a save was asked for, not that it succeeded: neither call's outcome is looked
// at. The model is saved directly only in a scene without a menu manager.
bool DevKeys::SaveDesign() {
    if (MenuManager* menu = SC::menuManager.get()) {
        menu->SaveDesignAndTell();
        return true;
    }
    SakaBase* model = ModelInUse();
    if (model == nullptr) {
        Debug::LogWarning("DevKeys: no hand or foot to save in this scene");
        return false;
    }
    model->StartSaveDesign();
    return true;
}

// One chain of tests, so at most one action runs per call and the earlier key wins when several go
// down together.
void DevKeys::Update() {
    if (Input::GetKeyDown(kKeyHand) || Input::GetKeyDown(kKeyFoot)) {
        // Hand wins if both keys went down in the same frame.
        OpenDesignScene(Input::GetKeyDown(kKeyHand));
    } else if (Input::GetKeyDown(kKeyLoad)) {
        OpenNewestDesign();
    } else if (Input::GetKeyDown(kKeyMenu)) {
        OpenMainMenu();
    } else if (Input::GetKeyDown(kKeySave)) {
        SaveDesign();
    } else if (Input::GetKeyDown(kKeyUndo) && SC::menuManager) {
        // The menu manager's undo comes first; the painter's own is used only where there is no
        // manager. With neither, the key does nothing and the tests below still run.
        SC::menuManager->Undo();
    } else if (Input::GetKeyDown(kKeyUndo) && SC::farbanje) {
        SC::farbanje->UndoAction();
    } else if (Input::GetKeyDown(kKeyZoomOut) && SC::menuManager) {
        SC::menuManager->ZoomOut();
    } else if (Input::GetKeyDown(kKeyPolish)) {
        NextPolish();
    } else if (Input::GetKeyDown(kKeyStencil)) {
        NextStencil();
    } else if (Input::GetKeyDown(kKeyPattern)) {
        NextPattern();
    } else if (Input::GetKeyDown(kKeyTattoo)) {
        NextTattoo();
    } else if (Input::GetKeyDown(kKeySticker)) {
        NextSticker();
    } else if (Input::GetKeyDown(kKeyRhinestone)) {
        NextRhinestone();
    } else if (Input::GetKeyDown(kKeyRing)) {
        NextRing();
    }
}
