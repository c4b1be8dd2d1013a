#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/MethodTable.h"

// Animation events of interface objects that are not panels: the transition panel ends a scene
// change through it, the alert banner's closing clip lets the next alert in.
class AnimationEvents : public Behaviour {
public:
    void DisableObj();
    void DestroyObj();
    // Loads the scene GlobalVariables::sceneToLoad names unless it is the active one (or none).
    void FinishedTransitionMenu();
    void LockGUI();
    void UnlockGUI();
    // The alert banner's closing clip ends here: the menu manager may show the next alert.
    void StartAlert();

    static void RegisterMethods(MethodRegistry<AnimationEvents>& r);
};
