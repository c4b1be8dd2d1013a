/*
 * Enters five painting component classes in the ComponentRegistry, each under a string spelled
 * exactly like its class, so that they can be referred to by that string.
 */
#include "game/painting/PaintingComponents.h"

#include "game/painting/Farbanje.h"
#include "game/painting/FarbanjeManager.h"
#include "game/painting/TattooCreator.h"
#include "game/painting/Patern.h"
#include "game/painting/PatternStencilCreator.h"
#include "platform/scene/ComponentRegistry.h"

void RegisterPaintingComponents() {
    ComponentRegistry::Register<Farbanje>("Farbanje");
    ComponentRegistry::Register<FarbanjeManager>("FarbanjeManager");
    ComponentRegistry::Register<TattooCreator>("TattooCreator");
    ComponentRegistry::Register<PatternStencilCreator>("PatternStencilCreator");
    ComponentRegistry::Register<Patern>("Patern");
}
