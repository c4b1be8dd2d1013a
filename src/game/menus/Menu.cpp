#include "game/menus/Menu.h"

#include "game/core/GlobalVariables.h"
#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

void Menu::Awake() {
    animtor = gameObject().GetComponent<Animator>();
    cancvasGroup = gameObject().GetComponent<CanvasGroup>();
    // A panel covers its parent: the scene gives the anchors, the corners sit on them.
    if (auto* rect = gameObject().GetComponent<RectTransform>()) {
        rect->SetOffsetMin({0.0f, 0.0f});
        rect->SetOffsetMax({0.0f, 0.0f});
    }
}

bool Menu::IsOpen() const {
    return animtor && animtor->GetBool("IsOpen");
}

void Menu::SetIsOpen(bool open) {
    if (animtor) {
        animtor->SetBool("IsOpen", open);
    }
}

void Menu::ResetObject() {
    gameObject().SetActive(false);
}

void Menu::LockGUI() {
    GlobalVariables::lockMenu = true;
}

void Menu::UnlockGUI() {
    GlobalVariables::lockMenu = false;
}

void Menu::ShowPolishBottle() {
    // raises the polish bottle in the polish category once the mode manager exists
}

void Menu::RegisterMethods(MethodRegistry<Menu>& r) {
    r.Method("ResetObject", &Menu::ResetObject);
    r.Method("LockGUI", &Menu::LockGUI);
    r.Method("UnlockGUI", &Menu::UnlockGUI);
    r.Method("ShowPolishBottle", &Menu::ShowPolishBottle);
}
