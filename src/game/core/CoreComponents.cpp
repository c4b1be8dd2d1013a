/*
 * Registers the Input component type under the name scene files use.
 */
#include "game/core/CoreComponents.h"

#include "game/core/Input.h"
#include "platform/scene/ComponentRegistry.h"

void RegisterCoreComponents() {
    ComponentRegistry::Register<Input>("Input");
}
