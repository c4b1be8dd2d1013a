#pragma once

#include "game/core/GlobalEnum.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

// Opens the design scene's panels that an editing mode needs (the skin colours and the nail
// shapes in their modes, the colouring panel in the brush and stencil modes, with the stencil
// strip in the stencil mode only, the ombre panel with its bottle in the ombre mode, the tattoo
// panel in the tattoo mode) and closes the others. The mode bar's interface steps call it; the
// panels' own "IsOpen" animators do the sliding. The sticker and ring modes open their item
// lists; the skin colour and nail shape modes close the list.
class DesignPanels : public Behaviour {
public:
    ObjectRef<Animator> skinColorMenu;
    ObjectRef<Animator> nailMenu;
    ObjectRef<Animator> coloringMenu;
    ObjectRef<Animator> coloringBottle;
    ObjectRef<Animator> stencilStrip;
    ObjectRef<Animator> ombreMenu;
    ObjectRef<Animator> ombreBottle;
    ObjectRef<Animator> tattooMenu;

    // Opens the panels of the current GlobalVariables::nailMode and closes the rest.
    void OpenForMode();

    void Fields(FieldVisitor& visitor) override;

private:
    void OpenListForMode(GlobalEnum::NailMode mode);
};
