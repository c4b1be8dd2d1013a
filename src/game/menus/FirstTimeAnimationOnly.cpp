/*
 * Ends an intro animation from its clip's event by freezing the animator and forcing the object's
 * CanvasGroup to its fully usable state.
 */
#include "game/menus/FirstTimeAnimationOnly.h"

#include "platform/anim/Animator.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"

void FirstTimeAnimationOnly::AnimationFinish() {
    // The animator is switched off before the group is written, so that it cannot drive those
    // values again on later frames. Either component may be absent.
    if (auto* animator = gameObject().GetComponent<Animator>()) {
        animator->SetEnabled(false);
    }
    if (auto* group = gameObject().GetComponent<CanvasGroup>()) {
        group->alpha = 1.0f;
        group->interactable = true;
        group->blocksRaycasts = true;
    }
}

void FirstTimeAnimationOnly::Fields(FieldVisitor& visitor) {
    visitor.Field("isFirstTime", isFirstTime);
}

void FirstTimeAnimationOnly::RegisterMethods(MethodRegistry<FirstTimeAnimationOnly>& r) {
    r.Method("AnimationFinish", &FirstTimeAnimationOnly::AnimationFinish);
}
