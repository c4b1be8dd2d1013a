// The menu manager's links: the privacy policy panel.
#include "game/menus/MenuManager.h"
#include "game/menus/PrivacyPolicyLoader.h"
#include "platform/log/Debug.h"
#include "platform/scene/GameObject.h"

void MenuManager::Privacy() {
    GameObject* panel = GameObject::Find(PrivacyPolicyLoader::kObjectName);
    PrivacyPolicyLoader* loader = panel ? panel->GetComponent<PrivacyPolicyLoader>() : nullptr;
    if (loader == nullptr) {
        Debug::LogWarning("no privacy policy panel in this scene");
        return;
    }
    loader->EnablePanel();
}
