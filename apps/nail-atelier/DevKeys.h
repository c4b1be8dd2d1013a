#pragma once

#include "platform/scene/Behaviour.h"

// Development keys that stand in for the menus until they exist. In any scene: H opens the
// design scene with the hand, F with the foot (both in brush painting), L reopens the newest
// saved design, M returns to the main menu. In the design scene: S saves the design, Z undoes
// the last stroke, Escape zooms out to the whole model. Lives in the surviving scene.
class DevKeys : public Behaviour {
public:
    static constexpr int kKeyHand = 'h';
    static constexpr int kKeyFoot = 'f';
    static constexpr int kKeyLoad = 'l';
    static constexpr int kKeyMenu = 'm';
    static constexpr int kKeySave = 's';
    static constexpr int kKeyUndo = 'z';
    static constexpr int kKeyZoomOut = 27;

    // Opens the design scene for the hand (true) or the foot, with nothing opened.
    static void OpenDesignScene(bool hand);
    // Opens the newest saved design; false (logged) when there is none.
    static bool OpenNewestDesign();
    // Starts saving the design in the design scene; false when no model is in use.
    static bool SaveDesign();

protected:
    void Update() override;
};
