#include "platform/ui/UiComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/EventSystem.h"

void RegisterUiComponents() {
    ComponentRegistry::Register<EventSystem>("EventSystem");
}
