/*
 * Runs the photo flash as a pair of named handlers: one sounds the shutter, raises the animator's
 * bool and starts the capture, the other lowers the bool so that the next photo can raise it
 * again.
 */
#include "game/menus/Blic.h"

#include "game/core/SC.h"
#include "game/menus/MenuManager.h"
#include "game/menus/SoundManager.h"
#include "platform/anim/Animator.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"

void Blic::Start() {
    if (!animator) {
        animator = GetComponent<Animator>();
    }
}

void Blic::opaliBlic() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayShutter();
    }
    // Falls back to the object's own animator, so the flash also works before Start has filled the
    // slot.
    if (Animator* flash = animator.get() != nullptr ? animator.get() : GetComponent<Animator>()) {
        flash->SetBool("Start", true);
    }
    if (MenuManager* menu = SC::menuManager.get()) {
        menu->StartPhotoCapture();
    }
}

void Blic::startBlic() {
    if (animator) {
        animator->SetBool("Start", false);
    }
}

void Blic::Fields(FieldVisitor& visitor) {
    visitor.Field("animator", animator);
}

void Blic::RegisterMethods(MethodRegistry<Blic>& r) {
    r.Method("opaliBlic", &Blic::opaliBlic);
    r.Method("startBlic", &Blic::startBlic);
}
