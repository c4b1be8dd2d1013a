/*
 * Gathers the component registrations of the platform and the game modules into one call, so
 * start-up code needs no knowledge of the single modules.
 */
#include "game/GameComponents.h"

#include "core/CoreComponents.h"
#include "hand/HandComponents.h"
#include "painting/PaintingComponents.h"
#include "platform/anim/AnimComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiComponents.h"
#include "storage/StorageComponents.h"
#include "ui/UiGameComponents.h"

// A new module's register function has to be added here, or its types cannot be found by name.
void RegisterAllComponents() {
    RegisterRenderComponents();
    RegisterPhysicsComponents();
    RegisterUiComponents();
    RegisterAnimComponents();
    RegisterAudioComponents();
    RegisterCoreComponents();
    RegisterHandComponents();
    RegisterStorageComponents();
    RegisterPaintingComponents();
    RegisterUiGameComponents();
}
