/*
 * Runs one shared pop-up for questions and timed notices. Every message goes through Open, which
 * stores its id; Ask then attaches a command. OK runs that command or, without one, picks a
 * MenuManager call by the id, while Cancel just closes, except on the finish question, where it is
 * an answer too. Open and Close both drop the pending command and the running timers, so nothing
 * from an earlier message carries over to the next.
 */
#include "game/menus/PopUpManager.h"

#include "game/core/GlobalVariables.h"
#include "game/core/Input.h"
#include "game/core/SC.h"
#include "game/menus/Menu.h"
#include "game/menus/MenuManager.h"
#include "game/text/LanguageManager.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <utility>

// The built-in wording, handed to LanguageManager::Message along with the id. An unknown id gives
// an empty text.
std::string_view PopUpManager::TextOf(std::int32_t id) {
    switch (id) {
    case kChangeNail:
        return "Changing the nail shape removes the stickers and rhinestones. Change it?";
    case kResetNail:
        return "Clear this nail's polish and decorations?";
    case kSaveBeforeFinish:
        return "Save this design before you finish? Cancel leaves without saving.";
    case kResetAllNail:
        return "Clear the polish and decorations of every nail?";
    case kLogInFinished:
        return "You are logged in.";
    case kImagePosted:
        return "Your picture has been posted.";
    case kLeaveUnsaved:
        return "Leave without saving? The changes to this design will be lost.";
    case kQuitUnsaved:
        return "Quit without saving? The changes to this design will be lost.";
    case kDeleteDesign:
        return "Delete this design? It cannot be brought back.";
    case kQuitGame:
        return "Quit Nail Atelier?";
    default:
        return "";
    }
}

// Remembers where OK sits beside Cancel before Open can move it to the middle; Open puts it back
// there for messages with a Cancel button.
void PopUpManager::Awake() {
    if (const auto* rect = ok ? ok->GetComponent<RectTransform>() : nullptr) {
        okX_ = rect->anchoredPosition().x;
    }
    if (popUpText) {
        popUpText->text.clear();
    }
    if (popUpMenu) {
        popUpMenu->SetIsOpen(false);
    }
}

void PopUpManager::Open(std::int32_t id, bool withCancel) {
    // A new pop-up replaces the one shown, with its pending close.
    StopAllCoroutines();
    // Without this, OK on a message opened without a command would run the previous message's one.
    onOk_ = nullptr;
    idOfMessage = id;
    if (ok) {
        ok->SetActive(true);
        // Alone, OK sits in the middle of the card.
        if (auto* rect = ok->GetComponent<RectTransform>()) {
            rect->SetAnchoredPosition({withCancel ? okX_ : 0.0f, rect->anchoredPosition().y});
        }
    }
    if (cancel) {
        cancel->SetActive(withCancel);
    }
    if (popUpMenu) {
        popUpMenu->gameObject().SetActive(true);
        popUpMenu->SetIsOpen(true);
    }
    if (popUpText) {
        popUpText->text = std::string(LanguageManager::Message(id, TextOf(id)));
    }
    open_ = true;
}

// idOfMessage is left as it is, because ClickedOk still reads it after closing.
void PopUpManager::Close() {
    if (popUpMenu) {
        popUpMenu->SetIsOpen(false);
    }
    open_ = false;
    onOk_ = nullptr;
    StopAllCoroutines();
}

void PopUpManager::ShowMessageChangeNail() {
    Open(kChangeNail, true);
}

void PopUpManager::ShowMessageResetNail() {
    Open(kResetNail, true);
}

void PopUpManager::ShowMessageResetAllNail() {
    Open(kResetAllNail, true);
}

// Does not ask again once the menu manager reports that it is finishing.
void PopUpManager::SaveBeforeFinish() {
    if (SC::menuManager && SC::menuManager->finishing()) {
        return;
    }
    Open(kSaveBeforeFinish, true);
}

void PopUpManager::LogInFinsihed() {
    Open(kLogInFinished, false);
    StartCoroutine("ClosePopUpAfterSec", ClosePopUpAfterSec(kInfoSeconds));
}

void PopUpManager::ImagePosted() {
    Open(kImagePosted, false);
    StartCoroutine("ClosePopUpAfterSec", ClosePopUpAfterSec(kInfoSeconds));
}

// The command must be stored after Open, which clears onOk_.
void PopUpManager::Ask(std::int32_t id, std::function<void()> onOk) {
    Open(id, true);
    onOk_ = std::move(onOk);
}

void PopUpManager::ShowMessageDeleteDesign(std::function<void()> onOk) {
    Ask(kDeleteDesign, std::move(onOk));
}

void PopUpManager::ClickedOk() {
    // A second OK on a closed pop-up must not repeat the answer, since idOfMessage still holds the
    // old id.
    if (!open_) {
        return;
    }
    // The pop-up closes before the command runs, so a command may ask again or leave the scene.
    std::function<void()> action = std::move(onOk_);
    // Close clears onOk_, so the command has to be moved out first.
    Close();
    MenuManager* menu = SC::menuManager.get();
    // A stored command takes precedence over the id and runs even without a menu manager. Ids with
    // no branch below, such as kLogInFinished, simply close.
    if (action) {
        action();
    } else if (menu == nullptr) {
        return;
    } else if (idOfMessage == kChangeNail) {
        menu->ChangeTypeOfNail();
    } else if (idOfMessage == kResetNail) {
        menu->Reset();
    } else if (idOfMessage == kSaveBeforeFinish) {
        menu->FinishDesign(true);
    } else if (idOfMessage == kResetAllNail) {
        menu->ResetAll();
    }
}

void PopUpManager::ClosePopUp() {
    // Cancel on the finish question is the answer "leave without saving".
    const bool leave = open_ && idOfMessage == kSaveBeforeFinish;
    Close();
    if (leave && SC::menuManager) {
        SC::menuManager->FinishDesign(false);
    }
}

// Closes without answering: unlike the overload above, it never calls FinishDesign. The timed
// notices use this one.
void PopUpManager::ClosePopUp(bool /*imidiate*/) {
    Close();
}

// Escape takes the same path as Cancel, so on the finish question it also leaves without saving.
void PopUpManager::AnswerKeys() {
    if (Input::GetKeyDown(kEnterKey)) {
        ClickedOk();
    } else if (Input::GetKeyDown(kEscapeKey)) {
        // An information pop-up has no Cancel; Escape closes it all the same.
        ClosePopUp();
    }
}

// True means the quit may go ahead. With unsaved work the first call opens the question and
// returns false; pressing OK sets quitConfirmed_, so the next call returns true. Asking to quit
// again while the question is still shown counts as consent.
bool PopUpManager::RequestQuit(bool unsavedWork) {
    if (!unsavedWork || quitConfirmed_ || (open_ && idOfMessage == kQuitUnsaved)) {
        return true;
    }
    Ask(kQuitUnsaved, [this] { quitConfirmed_ = true; });
    return false;
}

// OK only sets quitConfirmed_; the quit itself is not started here. With unsaved changes it shows
// the same id that RequestQuit checks, so a quit request made while it is open passes.
void PopUpManager::AskQuitGame() {
    Ask(GlobalVariables::designChanged ? kQuitUnsaved : kQuitGame,
        [this] { quitConfirmed_ = true; });
}

// Open and Close stop this wait, so an old notice's timer cannot close a newer message early.
Task PopUpManager::ClosePopUpAfterSec(float sec) {
    co_await WaitForSeconds(sec);
    ClosePopUp(false);
}

void PopUpManager::Fields(FieldVisitor& visitor) {
    visitor.Field("popUpMenu", popUpMenu);
    visitor.Field("popUpText", popUpText);
    visitor.Field("ok", ok);
    visitor.Field("cancel", cancel);
}

void PopUpManager::RegisterMethods(MethodRegistry<PopUpManager>& r) {
    r.Method("ShowMessageChangeNail", &PopUpManager::ShowMessageChangeNail);
    r.Method("ShowMessageResetNail", &PopUpManager::ShowMessageResetNail);
    r.Method("ShowMessageResetAllNail", &PopUpManager::ShowMessageResetAllNail);
    r.Method("SaveBeforeFinish", &PopUpManager::SaveBeforeFinish);
    r.Method("LogInFinsihed", &PopUpManager::LogInFinsihed);
    r.Method("ImagePosted", &PopUpManager::ImagePosted);
    r.Method("ClickedOk", &PopUpManager::ClickedOk);
    // The desktop host's answer to the action "Exit".
    r.Method("AskQuitGame", &PopUpManager::AskQuitGame);
    // The cast selects the overload without a parameter, the one that treats Cancel as an answer.
    r.Method("ClosePopUp", static_cast<void (PopUpManager::*)()>(&PopUpManager::ClosePopUp));
}
