/*
 * Ties each hand behaviour class to the string under which the component registry knows it, so a
 * string and its class must stay paired.
 */
#include "game/hand/HandComponents.h"

#include "game/hand/AnimationSaka.h"
#include "game/hand/NokatBase.h"
#include "game/hand/RotacijaRuke.h"
#include "game/hand/SakaBase.h"
#include "platform/scene/ComponentRegistry.h"

void RegisterHandComponents() {
    ComponentRegistry::Register<RotacijaRuke>("RotacijaRuke");
    ComponentRegistry::Register<NokatBase>("NokatBase");
    ComponentRegistry::Register<SakaBase>("SakaBase");
    ComponentRegistry::Register<AnimationSaka>("AnimationSaka");
}
