#pragma once

#include "platform/scene/Behaviour.h"

class GameObject;

// Settings shared by an element and everything under it: alpha multiplies the drawn colour,
// interactable=false makes its selectables ignore input, blocksRaycasts=false lets the pointer
// pass through. Groups multiply/combine up the parents until one that ignores its parents.
class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined effect of the enabled groups on go and its parents.
    static float EffectiveAlpha(const GameObject& go);
    static bool AllowsInteraction(const GameObject& go);
    static bool AllowsRaycast(const GameObject& go);

    void Fields(FieldVisitor& visitor) override;
};
