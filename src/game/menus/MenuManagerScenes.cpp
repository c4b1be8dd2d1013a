// The menu manager's scene changes: through the transition panel, which covers the screen, ends
// with AnimationEvents::FinishedTransitionMenu (the load) and uncovers the next scene.
#include "game/core/GlobalVariables.h"
#include "game/core/SC.h"
#include "game/menus/Menu.h"
#include "game/menus/MenuManager.h"
#include "game/menus/PopUpManager.h"
#include "game/storage/Parser.h"
#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {

constexpr std::int32_t kMainMenuScene = 0;
constexpr std::int32_t kDesignScene = 1;

} // namespace

void MenuManager::LoadDesignScene() {
    ChangeScene(kDesignScene);
}

void MenuManager::NewGame() {
    // A new design starts with the skin colour, the design scene's first panel.
    GlobalVariables::SetNailMode("SkinColor");
    Parser::saveItemPressed = nullptr;
    LoadDesignScene();
}

void MenuManager::LoadMainMenuScene() {
    Parser::ClearAll();
    ChangeScene(kMainMenuScene);
}

void MenuManager::LeaveDesign() {
    PopUpManager* popUp = SC::popUpManager.get();
    if (GlobalVariables::designChanged && popUp != nullptr) {
        popUp->Ask(PopUpManager::kLeaveUnsaved, [this] { LoadMainMenuScene(); });
        return;
    }
    LoadMainMenuScene();
}

void MenuManager::ChangeScene(std::int32_t position) {
    GlobalVariables::sceneToLoad = position;
    if (transitionMenu) {
        ShowMenu(transitionMenu.get());
    } else {
        // Nothing would end the change: a scene without the panel changes at once.
        SceneManager::LoadScene(position);
    }
}

void MenuManager::OnSceneLoaded(Scene& scene) {
    // A design scene opens a new or a saved design: nothing is unsaved yet.
    GlobalVariables::designChanged = false;
    if (GlobalVariables::sceneToLoad == -1) {
        // The first scene of the run: the app-start layer plays.
        if (Animator* animator = transitionMenu ? transitionMenu->animtor.get() : nullptr) {
            animator->SetLayerWeight(0, 1.0f);
            animator->SetLayerWeight(1, 0.0f);
        }
        return;
    }
    if (scene.name() == "Meni scena" && transitionMenu) {
        ShowMenu(transitionMenu.get());
        if (Transform* parent = transitionMenu->transform().parent()) {
            if (Transform* loading = parent->Find("Loading")) {
                loading->gameObject().SetActive(false);
            }
        }
    }
    if (Animator* animator = transitionMenu ? transitionMenu->animtor.get() : nullptr) {
        animator->SetLayerWeight(0, 0.0f);
        animator->SetLayerWeight(1, 1.0f);
    }
}
