#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/MethodTable.h"
#include "platform/scene/ObjectRef.h"

class Animator;
class CanvasGroup;

// A panel of the interface. It opens and closes through the bool "IsOpen" of its own animator;
// the panel's clips do the slide, the fade and the interactivity.
class Menu : public Behaviour {
public:
    ObjectRef<Animator> animtor;
    ObjectRef<CanvasGroup> cancvasGroup;

    // False when the panel has no animator.
    bool IsOpen() const;
    void SetIsOpen(bool open);

    // Animation events of the panel's clips.
    void ResetObject();
    void LockGUI();
    void UnlockGUI();
    void ShowPolishBottle();

    static void RegisterMethods(MethodRegistry<Menu>& r);

protected:
    void Awake() override;
};
