/*
 * Registers the two animation components and lets asset references turn a resource path into a
 * clip or a controller.
 */
#include "platform/anim/AnimComponents.h"

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationFiles.h"
#include "platform/anim/Animator.h"
#include "platform/scene/AssetRef.h"
#include "platform/scene/ComponentRegistry.h"

void RegisterAnimComponents() {
    ComponentRegistry::Register<Animator>("Animator");
    ComponentRegistry::Register<Animation>("Animation");
    // LoadClip caches by path, so objects that name the same path share one clip.
    AssetResolvers::Register<AnimationClip>([](std::string_view path, std::string* error) {
        return AnimationFiles::LoadClip(path, error);
    });
    AssetResolvers::Register<AnimatorController>([](std::string_view path, std::string* error) {
        return AnimationFiles::LoadController(path, error);
    });
}
