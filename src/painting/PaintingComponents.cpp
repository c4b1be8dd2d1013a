/*
 * Ties the two painting component classes to their names in the component registry.
 */
#include "painting/PaintingComponents.h"

#include "painting/Farbanje.h"
#include "painting/FarbanjeManager.h"
#include "platform/scene/ComponentRegistry.h"

void RegisterPaintingComponents() {
    ComponentRegistry::Register<Farbanje>("Farbanje");
    ComponentRegistry::Register<FarbanjeManager>("FarbanjeManager");
}
