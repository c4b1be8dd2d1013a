#include "game/storage/StorageComponents.h"

#include "game/storage/DoOnMainThread.h"
#include "platform/scene/ComponentRegistry.h"

void RegisterStorageComponents() {
    ComponentRegistry::Register<DoOnMainThread>("DoOnMainThread");
}
