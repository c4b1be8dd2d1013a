/*
 * Connects the audio types to scene loading by registering component types under their names and a
 * resolver for each kind of audio asset. A resolver turns a path into a shared pointer, or into
 * null with a reason in *error. Snapshots and groups have no files of their own: their resolvers
 * split the path at "#", load the mixer in front of it and look up the name behind it.
 */
#include "platform/audio/AudioComponents.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/io/Resources.h"
#include "platform/scene/AssetRef.h"
#include "platform/scene/ComponentRegistry.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// error may be null when the caller wants no text, so each write to it in these resolvers is
// guarded.
std::shared_ptr<AudioMixer> LoadMixer(std::string_view path, std::string* error) {
    std::shared_ptr<AudioMixer> mixer = Resources::Load<AudioMixer>(path);
    if (mixer == nullptr && error != nullptr) {
        *error = "no mixer '" + std::string(path) + "'";
    }
    return mixer;
}

// "Audio/MainMixer#Mute" -> the mixer and "Mute"; false without a "#".
bool SplitMixerPath(std::string_view path, std::shared_ptr<AudioMixer>& mixer,
                    std::string_view& part, std::string* error) {
    const std::size_t hash = path.find('#');
    if (hash == std::string_view::npos) {
        if (error != nullptr) {
            *error = "'" + std::string(path) + "' names no part of a mixer (\"Mixer#Name\")";
        }
        return false;
    }
    // For "Audio/MainMixer#Mute" hash is 15, so part is "Mute" and the first 15 characters name
    // the mixer. part is a view into path and must not outlive its text.
    part = path.substr(hash + 1);
    mixer = LoadMixer(path.substr(0, hash), error);
    return mixer != nullptr;
}

std::shared_ptr<AudioMixerSnapshot> ResolveSnapshot(std::string_view path, std::string* error) {
    std::shared_ptr<AudioMixer> mixer;
    std::string_view name;
    if (!SplitMixerPath(path, mixer, name, error)) {
        return nullptr;
    }
    const std::shared_ptr<AudioMixerSnapshot> snapshot = mixer->FindSnapshot(name);
    if (snapshot == nullptr) {
        if (error != nullptr) {
            *error = "mixer '" + mixer->name + "' has no snapshot '" + std::string(name) + "'";
        }
        return nullptr;
    }
    // Shares the mixer's ownership: the mixer owns its snapshots and lives as long as this.
    return std::shared_ptr<AudioMixerSnapshot>(mixer, snapshot.get());
}

std::shared_ptr<AudioMixerGroup> ResolveGroup(std::string_view path, std::string* error) {
    std::shared_ptr<AudioMixer> mixer;
    std::string_view name;
    if (!SplitMixerPath(path, mixer, name, error)) {
        return nullptr;
    }
    for (const std::shared_ptr<AudioMixerGroup>& group : mixer->FindMatchingGroups("")) {
        // Compares the whole name, because FindMatchingGroups matches parts of paths and would
        // also offer "Effects2" for "Effects".
        if (group->name == name) {
            // Points at the group but counts as an owner of the mixer. The group refers to its
            // mixer only weakly, so returning the plain handle would let the mixer go once this
            // function ends.
            return std::shared_ptr<AudioMixerGroup>(mixer, group.get());
        }
    }
    if (error != nullptr) {
        *error = "mixer '" + mixer->name + "' has no group '" + std::string(name) + "'";
    }
    return nullptr;
}

} // namespace

void RegisterAudioComponents() {
    ComponentRegistry::Register<AudioSource>("AudioSource");
    ComponentRegistry::Register<AudioListener>("AudioListener");
    // Wrapped in a lambda because Resources::Load reports no reason to its caller, so the text is
    // added here.
    AssetResolvers::Register<AudioClip>([](std::string_view path, std::string* error) {
        std::shared_ptr<AudioClip> clip = Resources::Load<AudioClip>(path);
        if (clip == nullptr && error != nullptr) {
            *error = "no sound '" + std::string(path) + "'";
        }
        return clip;
    });
    AssetResolvers::Register<AudioMixer>(&LoadMixer);
    AssetResolvers::Register<AudioMixerSnapshot>(&ResolveSnapshot);
    AssetResolvers::Register<AudioMixerGroup>(&ResolveGroup);
}
