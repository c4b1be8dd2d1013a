#pragma once

#include "platform/scene/ObjectRef.h"

class ApplicationManager;
class Farbanje;
class FarbanjeManager;
class Jewelovanje;
class MenuManager;
class ModeManager;
class PatternStencilCreator;
class PopUpManager;
class ScrollManager;
class StickerScaleRotate;
class StikerManager;
class Stikerovanje;
class TattooCreator;

// Where every component finds the scene's manager components. The menu manager refills it when
// a scene is set up; each reference reads null once its component is destroyed, and stays null
// in a scene that lacks the component.
class SC {
public:
    SC() = delete;

    static inline ObjectRef<MenuManager> menuManager;
    static inline ObjectRef<PopUpManager> popUpManager;
    static inline ObjectRef<ModeManager> modeManager;
    static inline ObjectRef<FarbanjeManager> farbanjeManager;
    static inline ObjectRef<StikerManager> stikerManager;
    static inline ObjectRef<Farbanje> farbanje;
    static inline ObjectRef<Jewelovanje> jewelovanje;
    static inline ObjectRef<Stikerovanje> stikerovanje;
    static inline ObjectRef<ScrollManager> scrollManger;
    static inline ObjectRef<ApplicationManager> applicationManager;
    static inline ObjectRef<PatternStencilCreator> patternStencilCreator;
    static inline ObjectRef<TattooCreator> tattooCreator;
    static inline ObjectRef<StickerScaleRotate> stickerScaleRotate;

    // Forgets every manager, for scene teardown.
    static void Clear();
};
