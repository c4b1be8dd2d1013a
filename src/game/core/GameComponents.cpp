/*
 * Gathers the component registrations of the platform and the game modules behind one function.
 * Each module keeps its own list of types, and this code only calls them in turn, platform modules
 * first.
 */
#include "game/core/GameComponents.h"

#include "game/decorations/DecorationComponents.h"
#include "game/hand/HandComponents.h"
#include "game/menus/UiGameComponents.h"
#include "game/painting/PaintingComponents.h"
#include "game/services/ServicesComponents.h"
#include "game/storage/StorageComponents.h"
#include "game/story/StoryComponents.h"
#include "game/text/BubbleComponents.h"
#include "game/text/TextComponents.h"
#include "platform/anim/AnimComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiComponents.h"

// A module with new component types needs its call here; without it a scene file that names such a
// type finds no registration.
void RegisterAllComponents() {
    RegisterRenderComponents();
    RegisterPhysicsComponents();
    RegisterUiComponents();
    RegisterAnimComponents();
    RegisterAudioComponents();
    RegisterHandComponents();
    RegisterStorageComponents();
    RegisterPaintingComponents();
    RegisterUiGameComponents();
    RegisterDecorationComponents();
    RegisterServicesComponents();
    RegisterBubbleComponents();
    RegisterTextComponents();
    RegisterStoryComponents();
}
