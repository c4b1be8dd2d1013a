// The menu manager's links: the privacy policy panel, the advert bridge's actions.
#include "game/menus/MenuManager.h"
#include "game/menus/PrivacyPolicyLoader.h"
#include "game/services/TessaroCMS.h"
#include "game/storage/Parser.h"
#include "platform/log/Debug.h"
#include "platform/scene/GameObject.h"

void MenuManager::Privacy() {
    GameObject* panel = GameObject::Find(PrivacyPolicyLoader::kObjectName);
    PrivacyPolicyLoader* loader = panel ? panel->GetComponent<PrivacyPolicyLoader>() : nullptr;
    // The object and its component are checked together, so a scene without the panel ends in a
    // warning.
    if (loader == nullptr) {
        Debug::LogWarning("no privacy policy panel in this scene");
        return;
    }
    loader->EnablePanel();
}

void MenuManager::StartCmsAction(const std::string& action) {
    Parser::ShowAd(action);
}

// Does nothing until the bridge exists; Start creates it.
void MenuManager::LoadVideo() {
    if (TessaroCMS* bridge = TessaroCMS::Instance()) {
        bridge->IsActionLoaded("Reward");
    }
}

void MenuManager::LoadVideoInoke() {
    // The loop never ends by itself, so a running one is stopped first; otherwise a second call
    // would leave two of them asking.
    StopCoroutine("CheckRewardEvery");
    StartCoroutine("CheckRewardEvery", CheckRewardEvery(kRewardCheckSeconds));
}

// Asks once immediately and then after every pause of the given seconds.
Task MenuManager::CheckRewardEvery(float seconds) {
    while (true) {
        LoadVideo();
        co_await WaitForSeconds(seconds);
    }
}
