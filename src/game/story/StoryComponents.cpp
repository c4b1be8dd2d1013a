/*
 * Binds the names "ActorControl" and "ActorStage" to their classes in the component registry.
 */
#include "game/story/StoryComponents.h"

#include "game/story/ActorControl.h"
#include "game/story/ActorStage.h"
#include "platform/scene/ComponentRegistry.h"

void RegisterStoryComponents() {
    ComponentRegistry::Register<ActorControl>("ActorControl");
    ComponentRegistry::Register<ActorStage>("ActorStage");
}
