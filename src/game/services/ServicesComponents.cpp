/*
 * Enters the service components in the registry, each under a text name equal to its class name.
 * The registry is filled by this explicit call and not by static initialisers, so it has to run
 * before these components are looked up by name.
 */
#include "game/services/ServicesComponents.h"

#include "game/services/AnalyticsManager.h"
#include "game/services/AndroidExtension.h"
#include "game/services/GiftLogic.h"
#include "game/services/NativeBindings.h"
#include "game/services/TessaroCMS.h"
#include "platform/scene/ComponentRegistry.h"

void RegisterServicesComponents() {
    ComponentRegistry::Register<AndroidExtension>("AndroidExtension");
    ComponentRegistry::Register<AnalyticsManager>("AnalyticsManager");
    ComponentRegistry::Register<GiftLogic>("GiftLogic");
    ComponentRegistry::Register<TessaroCMS>("TessaroCMS");
    ComponentRegistry::Register<TessaroCMSBinding>("TessaroCMSBinding");
    ComponentRegistry::Register<TessaroFlurryBinding>("TessaroFlurryBinding");
    ComponentRegistry::Register<TessaroOtherMessagesBinding>("TessaroOtherMessagesBinding");
}
