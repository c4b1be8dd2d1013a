/*
 * Handlers that animation clips reach through the names listed in RegisterMethods. They act on
 * their own object, the shared menu lock, the menu manager or the scene to be loaded.
 */
#include "game/menus/AnimationEvents.h"

#include "game/core/GlobalVariables.h"
#include "game/core/SC.h"
#include "game/menus/MenuManager.h"
#include "game/services/TessaroCMS.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

void AnimationEvents::DisableObj() {
    gameObject().SetActive(false);
}

void AnimationEvents::DestroyObj() {
    Object::Destroy(&gameObject());
}

void AnimationEvents::FinishedTransitionMenu() {
    const std::int32_t target = GlobalVariables::sceneToLoad;
    const Scene* active = SceneManager::GetActiveScene();
    // A target of -1 means no scene is due. Returning here also leaves the banner as it is;
    // without an active scene, loading goes ahead.
    if (target == -1 || (active != nullptr && active->buildIndex() == target)) {
        return;
    }
    SceneManager::LoadScene(target);
    // No banner over the design scene; elsewhere one may show.
    if (TessaroCMS* bridge = TessaroCMS::Instance()) {
        if (target == 1) {
            bridge->HideBanner();
        } else {
            bridge->ShowBanner("Banner");
        }
    }
}

void AnimationEvents::LockGUI() {
    GlobalVariables::lockMenu = true;
}

void AnimationEvents::UnlockGUI() {
    GlobalVariables::lockMenu = false;
}

void AnimationEvents::StartAlert() {
    if (MenuManager* menu = SC::menuManager.get()) {
        menu->StartAlert();
    }
}

void AnimationEvents::RegisterMethods(MethodRegistry<AnimationEvents>& r) {
    // The strings are what callers use, so renaming a C++ method must leave its string unchanged.
    r.Method("DisableObj", &AnimationEvents::DisableObj);
    r.Method("DestroyObj", &AnimationEvents::DestroyObj);
    r.Method("FinishedTransitionMenu", &AnimationEvents::FinishedTransitionMenu);
    r.Method("LockGUI", &AnimationEvents::LockGUI);
    r.Method("UnlockGUI", &AnimationEvents::UnlockGUI);
    r.Method("StartAlert", &AnimationEvents::StartAlert);
}
