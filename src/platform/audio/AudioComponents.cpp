#include "platform/audio/AudioComponents.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/io/Resources.h"
#include "platform/scene/AssetRef.h"
#include "platform/scene/ComponentRegistry.h"

void RegisterAudioComponents() {
    ComponentRegistry::Register<AudioSource>("AudioSource");
    ComponentRegistry::Register<AudioListener>("AudioListener");
    AssetResolvers::Register<AudioClip>([](std::string_view path, std::string* error) {
        std::shared_ptr<AudioClip> clip = Resources::Load<AudioClip>(path);
        if (clip == nullptr && error != nullptr) {
            *error = "no sound '" + std::string(path) + "'";
        }
        return clip;
    });
}
