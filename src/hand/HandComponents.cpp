#include "hand/HandComponents.h"

#include "hand/RotacijaRuke.h"
#include "platform/scene/ComponentRegistry.h"

void RegisterHandComponents() {
    ComponentRegistry::Register<RotacijaRuke>("RotacijaRuke");
}
