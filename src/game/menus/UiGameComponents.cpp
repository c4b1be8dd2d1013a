#include "game/menus/UiGameComponents.h"

#include "game/menus/DesignPanels.h"
#include "game/menus/MenuManager.h"
#include "game/menus/SoundManager.h"
#include "platform/scene/ComponentRegistry.h"

void RegisterUiGameComponents() {
    ComponentRegistry::Register<MenuManager>("MenuManager");
    ComponentRegistry::Register<DesignPanels>("DesignPanels");
    ComponentRegistry::Register<SoundManager>("SoundManager");
}
