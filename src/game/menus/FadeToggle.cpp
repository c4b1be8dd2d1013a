/*
 * Drives a CanvasGroup's alpha towards the state last asked for: Show switches the input flags at
 * once and Update moves the alpha each frame, deactivating the object when a fade-out ends.
 */
#include "game/menus/FadeToggle.h"

#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/ui/CanvasGroup.h"

void FadeToggle::SetShown(GameObject& go, bool shown) {
    if (FadeToggle* fade = go.GetComponent<FadeToggle>()) {
        fade->Show(shown);
    } else {
        go.SetActive(shown);
    }
}

// Adds the group on first use, so an object needs no CanvasGroup of its own.
CanvasGroup& FadeToggle::Group() {
    CanvasGroup* group = gameObject().GetComponent<CanvasGroup>();
    return group != nullptr ? *group : gameObject().AddComponent<CanvasGroup>();
}

void FadeToggle::Show(bool shown) {
    GameObject& go = gameObject();
    CanvasGroup& group = Group();
    shown_ = shown;
    group.interactable = shown;
    group.blocksRaycasts = shown;
    // Alpha restarts from zero just for an inactive object; a fade reversed midway goes on from
    // its present alpha.
    if (shown && !go.activeSelf()) {
        group.alpha = 0.0f;
        go.SetActive(true);
    } else if (!shown && go.activeSelf() && !go.activeInHierarchy()) {
        go.SetActive(false); // under a hidden parent no frame would finish the fade
    }
}

void FadeToggle::Update() {
    CanvasGroup& group = Group();
    // A frame of 0.03 s moves alpha by 0.2, so a full fade takes about five such frames.
    const float step = Time::deltaTime() / kDuration;
    group.alpha = Mathf::Clamp01(group.alpha + (shown_ ? step : -step));
    if (!shown_ && group.alpha <= 0.0f) {
        gameObject().SetActive(false);
    }
}
