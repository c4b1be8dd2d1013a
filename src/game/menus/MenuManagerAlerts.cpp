// The menu manager's alerts: short banners from a queue, the most recent request first, each
// up for kAlertSeconds; the banner's closing clip lets the next one in (StartAlert).
#include "game/menus/MenuManager.h"
#include "platform/anim/Animator.h"
#include "platform/log/Debug.h"
#include "platform/ui/Text.h"

#include <algorithm>

void MenuManager::ShowAlertWithMessage(std::int32_t idOfMessage) {
    ShowAlertWithMessageAndComment(idOfMessage, "");
}

void MenuManager::ShowAlertWithMessageAndComment(std::int32_t idOfMessage,
                                                 const std::string& comment) {
    Debug::Log(comment);
    const auto& ids = listOfMessagesForAlert;
    const auto& comments = listOfCommentsForAlert;
    if (std::find(comments.begin(), comments.end(), comment) != comments.end() ||
        std::find(ids.begin(), ids.end(), idOfMessage) != ids.end()) {
        return;
    }
    listOfMessagesForAlert.push_back(idOfMessage);
    listOfCommentsForAlert.push_back(comment);
}

void MenuManager::ShowHostAlert(const std::string& text) {
    // Two outcomes in a row (two saves) are both shown: they share the id, not the text.
    const auto& comments = listOfCommentsForAlert;
    if (std::find(comments.begin(), comments.end(), text) != comments.end()) {
        return;
    }
    Debug::Log(text);
    listOfMessagesForAlert.push_back(kHostAlert);
    listOfCommentsForAlert.push_back(text);
}

void MenuManager::UpdateAlert() {
    // Without a banner the requests wait rather than being marked shown.
    if (listOfMessagesForAlert.empty() || stopAlert || !alertAnim) {
        return;
    }
    stopAlert = true;
    listOfMessagesForAlert.pop_back();
    const std::string comment = std::move(listOfCommentsForAlert.back());
    listOfCommentsForAlert.pop_back();
    // The comment says what happened; the numbered messages of the languages join it later.
    if (textOfAlert) {
        textOfAlert->text = comment;
    }
    alertAnim->SetBool("Open", true);
    StartCoroutine("CloseAlertAfterSec", CloseAlertAfterSec(kAlertSeconds));
}

Task MenuManager::CloseAlertAfterSec(float sec) {
    co_await WaitForSeconds(sec);
    if (alertAnim) {
        alertAnim->SetBool("Open", false);
    }
}

void MenuManager::StartAlert() {
    stopAlert = false;
}
