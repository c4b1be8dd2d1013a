/*
 * Shows the welcome bubble once and marks the start and end of its typing with two call lists.
 * Start checks the stored flag, lets TextInBuble begin its lines and then runs two coroutines, one
 * waiting for the typing to finish and one for the time limit. Whichever way the typing ends,
 * typing_ keeps onTypingEnded to one call per start.
 */
#include "game/text/WelcomeBubble.h"

#include "game/text/TextInBuble.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"

void WelcomeBubble::Start() {
    if (PlayerPrefs::GetInt(kShownKey) == 1) {
        gameObject().SetActive(false);
        return;
    }
    // Remembered as soon as it shows: a player who quits meanwhile has seen it.
    PlayerPrefs::SetInt(kShownKey, 1);
    PlayerPrefs::Save();
    // The lines must be set before EndTypingWhenTyped starts, because IsTyping compares the labels
    // with them.
    if (auto* bubble = gameObject().GetComponent<TextInBuble>()) {
        bubble->LanguageChange();
    }
    typing_ = true;
    onTypingStarted.Invoke();
    StartCoroutine("EndTypingWhenTyped", EndTypingWhenTyped());
    StartCoroutine("CloseAfter", CloseAfter(showSeconds));
}

void WelcomeBubble::Close() {
    StopCoroutine("CloseAfter");
    StopCoroutine("EndTypingWhenTyped");
    EndTyping();
    gameObject().SetActive(false);
}

void WelcomeBubble::EndTyping() {
    if (typing_) {
        // Cleared before the call, so a handler that closes the bubble doesn't fire the list
        // again.
        typing_ = false;
        onTypingEnded.Invoke();
    }
}

Task WelcomeBubble::EndTypingWhenTyped() {
    co_await WaitWhile([this] {
        const auto* bubble = gameObject().GetComponent<TextInBuble>();
        return bubble && bubble->IsTyping();
    });
    EndTyping();
}

Task WelcomeBubble::CloseAfter(float seconds) {
    co_await WaitForSeconds(seconds);
    Close();
}

void WelcomeBubble::Fields(FieldVisitor& visitor) {
    visitor.Field("showSeconds", showSeconds);
    visitor.List("onTypingStarted", onTypingStarted);
    visitor.List("onTypingEnded", onTypingEnded);
}

void WelcomeBubble::RegisterMethods(MethodRegistry<WelcomeBubble>& r) {
    r.Method("Close", &WelcomeBubble::Close);
}
