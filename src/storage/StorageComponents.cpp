/*
 * Registers DoOnMainThread with the component registry under its class name.
 */
#include "storage/StorageComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "storage/DoOnMainThread.h"

void RegisterStorageComponents() {
    ComponentRegistry::Register<DoOnMainThread>("DoOnMainThread");
}
