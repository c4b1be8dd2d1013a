/*
 * Registers MenuManager with the component registry under its class name.
 */
#include "ui/UiGameComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "ui/MenuManager.h"

void RegisterUiGameComponents() {
    ComponentRegistry::Register<MenuManager>("MenuManager");
}
