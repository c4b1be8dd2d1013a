#pragma once

#include "game/core/GlobalEnum.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/MethodTable.h"
#include "platform/scene/ObjectRef.h"

#include <vector>

class Animator;
class DesignPanels;
class GameObject;

// The mode bar's handlers: each SetCategory<Mode> records the editing mode and runs the mode's
// data step (touch flags, the list's category) and interface step (camera, tabs, panels).
// In its first frame it enters the mode the game is already in, so a mode chosen on the
// command line or by a development key takes the same path as a press on the mode bar.
class ApplicationManager : public Behaviour {
public:
    // Category tabs, each with the animator bool "isOpen".
    ObjectRef<Animator> btnCategoryOmbre;
    ObjectRef<Animator> btnCategoryStencil;
    ObjectRef<Animator> btnCategoryJeweling;
    ObjectRef<Animator> btnCategorySticker;
    ObjectRef<Animator> btnCategoryTattoo;
    ObjectRef<Animator> btnCategoryRing;
    // Its click is run once, on the first entry to the brush mode.
    ObjectRef<GameObject> btnMediumBrush;
    ObjectRef<GameObject> joyPad;
    ObjectRef<DesignPanels> designPanels;
    // The mode bar's buttons in NailMode order; the open mode's child "Selected" shows.
    std::vector<ObjectRef<GameObject>> modeButtons;
    std::vector<ObjectRef<GameObject>> listUndoBtn;
    bool isFirstTimeBrush = false;

    void SetCategorySkinColor();
    void SetCategoryNailShape();
    void SetCategoryOmbre();
    void SetCategoryStencil();
    void SetCategoryBrush();
    void SetCategoryJewling();
    void SetCategorySticker();
    void SetCategoryRing();
    void SetCategoryTattoo();
    // The SetCategory<Mode> of a mode; an out-of-range mode is logged and changes nothing.
    void SetCategory(GlobalEnum::NailMode mode);
    void SetActiveUndoBtns(bool flag);
    // The advert buttons: the bridge's actions "Next", "Back" and "Scene".
    void ShowAdNext();
    void ShowAdBack();
    void ShowAdBetweenScenes();

    void Fields(FieldVisitor& visitor) override;
    static void RegisterMethods(MethodRegistry<ApplicationManager>& r);

protected:
    void Update() override;

private:
    void PickModeByKey();
    void SetDataSkinColor();
    void SetDataNailShape();
    void SetDataOmbre();
    void SetDataStencil();
    void SetDataBrush();
    void SetDataJewling();
    void SetDataSticker();
    void SetDataRing();
    void SetDataTattoo();
    void SetInterfaceSkinColor();
    void SetInterfaceNailShape();
    void SetInterfaceOmbre();
    void SetInterfaceStencil();
    void SetInterfaceBrush();
    void SetInterfaceJewling();
    void SetInterfaceSticker();
    void SetInterfaceRing();
    void SetInterfaceTattoo();
    // What every interface step ends with: the mode's panels and the mode bar's highlight.
    void ShowModePanels();

    // While the scene starts: a stencil mode the game is already in is entered fully.
    bool entering_ = false;
    bool entered_ = false;
};
