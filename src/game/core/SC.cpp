/*
 * Sets each manager reference to null, so components reading them find nothing until the
 * references are filled again.
 */
#include "game/core/SC.h"

void SC::Clear() {
    menuManager = nullptr;
    popUpManager = nullptr;
    modeManager = nullptr;
    farbanjeManager = nullptr;
    stikerManager = nullptr;
    farbanje = nullptr;
    jewelovanje = nullptr;
    stikerovanje = nullptr;
    scrollManger = nullptr;
    applicationManager = nullptr;
    patternStencilCreator = nullptr;
    tattooCreator = nullptr;
    stickerScaleRotate = nullptr;
}
