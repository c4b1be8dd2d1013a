/*
 * Registers the Input component type under the name scene files use.
 */
#include "core/CoreComponents.h"

#include "core/Input.h"
#include "platform/scene/ComponentRegistry.h"

void RegisterCoreComponents() {
    ComponentRegistry::Register<Input>("Input");
}
