/*
 * Ties four hand component classes to their names in the component registry, which has to happen
 * before they are looked up by name.
 */
#include "hand/HandComponents.h"

#include "hand/AnimationSaka.h"
#include "hand/NokatBase.h"
#include "hand/RotacijaRuke.h"
#include "hand/SakaBase.h"
#include "platform/scene/ComponentRegistry.h"

void RegisterHandComponents() {
    ComponentRegistry::Register<RotacijaRuke>("RotacijaRuke");
    ComponentRegistry::Register<NokatBase>("NokatBase");
    ComponentRegistry::Register<SakaBase>("SakaBase");
    ComponentRegistry::Register<AnimationSaka>("AnimationSaka");
}
