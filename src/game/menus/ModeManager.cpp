/*
 * Keeps the current catalogue category and its item list as state shared by the whole class, and
 * stops or queries the category clips on its own object. Start refills the list from whatever
 * category is already set, and Restart returns both to the polishes.
 */
#include "game/menus/ModeManager.h"

#include "game/decorations/Stikerovanje.h"
#include "platform/anim/Animation.h"
#include "platform/log/Debug.h"
#include "platform/scene/GameObject.h"

#include <array>
#include <variant>

namespace {

// StopAllAnimation and isAnyAnimationPlay both walk this table, so a clip left out is neither
// stopped nor reported.
constexpr std::array<const char*, 4> kCategoryClips = {"Cirkon kategorija", "jewels kategorija",
                                                       "Polisher kategorija", "Sticker kategorija"};

// An absent category and a null list both count as 0, so the log line can be built for either.
std::size_t CountOf(const std::optional<ShopCategory>& items) {
    if (!items) {
        return 0;
    }
    return std::visit([](const auto& list) { return list ? list->size() : std::size_t{0}; },
                      *items);
}

} // namespace

void ModeManager::Start() {
    SetListCurrentModeItems(mode);
}

// Replaces the list only; mode is left alone, so a caller that changes category must set it too.
void ModeManager::SetListCurrentModeItems(const std::string& cat) {
    listCurrentModeItems = Parser::GetCategoryShop(cat);
    Debug::Log("LakItems " + cat + ".conut = " + std::to_string(CountOf(listCurrentModeItems)));
}

void ModeManager::Restart() {
    // Leaves early with the list and the sticker flag as they are.
    if (mode == kPolishes) {
        return;
    }
    mode = kPolishes;
    SetListCurrentModeItems(mode);
    DisableAllFlagsForEdit();
}

void ModeManager::DisableAllFlagsForEdit() {
    Stikerovanje::isInStikerovanjeMode = false;
}

void ModeManager::StopAllAnimation() {
    if (Animation* clips = gameObject().GetComponent<Animation>()) {
        for (const char* clip : kCategoryClips) {
            if (clips->IsPlaying(clip)) {
                clips->Stop(clip);
            }
        }
    }
}

bool ModeManager::isAnyAnimationPlay() const {
    const Animation* clips = gameObject().GetComponent<Animation>();
    if (clips == nullptr) {
        return false;
    }
    for (const char* clip : kCategoryClips) {
        if (clips->IsPlaying(clip)) {
            return true;
        }
    }
    return false;
}

void ModeManager::RegisterMethods(MethodRegistry<ModeManager>& r) {
    r.Method("StopAllAnimation", &ModeManager::StopAllAnimation);
}
