/*
 * Registers three components with ComponentRegistry, each under a string equal to its class name;
 * renaming a class does not change its string.
 */
#include "game/storage/StorageComponents.h"

#include "game/storage/DoOnMainThread.h"
#include "game/storage/LazyLoadManager.h"
#include "game/storage/LazyLoadVerticalManager.h"
#include "platform/scene/ComponentRegistry.h"

void RegisterStorageComponents() {
    ComponentRegistry::Register<DoOnMainThread>("DoOnMainThread");
    ComponentRegistry::Register<LazyLoadManager>("LazyLoadManager");
    ComponentRegistry::Register<LazyLoadVerticalManager>("LazyLoadVerticalManager");
}
