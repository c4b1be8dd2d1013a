/*
 * Ties the interface component classes to the name strings under which ComponentRegistry knows
 * them. It holds no state of its own and does nothing until RegisterUiGameComponents is called, so
 * that call has to come before anything looks up one of these names in the registry.
 */
#include "game/menus/UiGameComponents.h"

#include "game/menus/AnimationEvents.h"
#include "game/menus/ApplicationManager.h"
#include "game/menus/AspectLayout.h"
#include "game/menus/Blic.h"
#include "game/menus/DesignPanels.h"
#include "game/menus/EventTest.h"
#include "game/menus/FadeToggle.h"
#include "game/menus/FirstTimeAnimationOnly.h"
#include "game/menus/Menu.h"
#include "game/menus/MenuManager.h"
#include "game/menus/MenuModelPreview.h"
#include "game/menus/ModeManager.h"
#include "game/menus/ModelChoice.h"
#include "game/menus/PopUpManager.h"
#include "game/menus/PrivacyPolicyLoader.h"
#include "game/menus/ScrollItem.h"
#include "game/menus/ScrollManager.h"
#include "game/menus/SetRenderQueueScript.h"
#include "game/menus/SoundManager.h"
#include "game/menus/Tooltip.h"
#include "platform/scene/ComponentRegistry.h"

// Each name is a plain string, separate from the class it stands for: renaming a class in the code
// does not change its registered name, and changing the string breaks lookups that use the old
// one. A new component needs both its header above, since the template is instantiated with the
// class, and a line here.
void RegisterUiGameComponents() {
    ComponentRegistry::Register<MenuManager>("MenuManager");
    ComponentRegistry::Register<DesignPanels>("DesignPanels");
    ComponentRegistry::Register<ApplicationManager>("ApplicationManager");
    ComponentRegistry::Register<ModeManager>("ModeManager");
    ComponentRegistry::Register<SoundManager>("SoundManager");
    ComponentRegistry::Register<Menu>("Menu");
    ComponentRegistry::Register<AnimationEvents>("AnimationEvents");
    ComponentRegistry::Register<FirstTimeAnimationOnly>("FirstTimeAnimationOnly");
    ComponentRegistry::Register<SetRenderQueueScript>("SetRenderQueueScript");
    ComponentRegistry::Register<EventTest>("EventTest");
    ComponentRegistry::Register<ModelChoice>("ModelChoice");
    ComponentRegistry::Register<Tooltip>("Tooltip");
    ComponentRegistry::Register<MenuModelPreview>("MenuModelPreview");
    ComponentRegistry::Register<PopUpManager>("PopUpManager");
    ComponentRegistry::Register<ScrollManager>("ScrollManager");
    ComponentRegistry::Register<ScrollItem>("ScrollItem");
    ComponentRegistry::Register<FadeToggle>("FadeToggle");
    ComponentRegistry::Register<PrivacyPolicyLoader>("PrivacyPolicyLoader");
    ComponentRegistry::Register<Blic>("Blic");
    ComponentRegistry::Register<AspectLayout>("AspectLayout");
}
