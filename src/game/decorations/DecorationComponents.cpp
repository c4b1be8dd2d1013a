/*
 * Ties the decoration component classes to the text names under which the component registry knows
 * them. One function makes the registrations, one call per class, and keeps no state of its own.
 */
#include "game/decorations/DecorationComponents.h"

#include "game/decorations/Cirkon.h"
#include "game/decorations/ClickedOnGuiElement.h"
#include "game/decorations/CopyDugme.h"
#include "game/decorations/Jewel.h"
#include "game/decorations/Jewelovanje.h"
#include "game/decorations/JoyStick.h"
#include "game/decorations/LastRotation.h"
#include "game/decorations/PressReleaseCalls.h"
#include "game/decorations/RingMarker.h"
#include "game/decorations/StickerDecal.h"
#include "game/decorations/StickerScaleRotate.h"
#include "game/decorations/Stiker.h"
#include "game/decorations/StikerManager.h"
#include "game/decorations/Stikerovanje.h"
#include "platform/scene/ComponentRegistry.h"

void RegisterDecorationComponents() {
    // The name is a separate string, so renaming a class does not change the name it is registered
    // under, and data that refers to the old name depends on that string staying the same. A new
    // decoration component needs its header included above and its own line in this list.
    ComponentRegistry::Register<StikerManager>("StikerManager");
    ComponentRegistry::Register<Stikerovanje>("Stikerovanje");
    ComponentRegistry::Register<Stiker>("Stiker");
    ComponentRegistry::Register<Cirkon>("Cirkon");
    ComponentRegistry::Register<LastRotation>("LastRotation");
    ComponentRegistry::Register<StickerDecal>("StickerDecal");
    ComponentRegistry::Register<Jewel>("Jewel");
    ComponentRegistry::Register<Jewelovanje>("Jewelovanje");
    ComponentRegistry::Register<JoyStick>("JoyStick");
    ComponentRegistry::Register<StickerScaleRotate>("StickerScaleRotate");
    ComponentRegistry::Register<ClickedOnGuiElement>("ClickedOnGuiElement");
    ComponentRegistry::Register<CopyDugme>("CopyDugme");
    ComponentRegistry::Register<PressReleaseCalls>("PressReleaseCalls");
    ComponentRegistry::Register<RingMarker>("RingMarker");
}
