#pragma once

#include "platform/io/Resources.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class AudioMixer;
namespace pugi {
class xml_node;
}

// A bus of a mixer: sources routed to it are scaled by its volume and by every parent's.
class AudioMixerGroup {
public:
    std::string name;
    // Null once the mixer is gone.
    std::shared_ptr<AudioMixer> audioMixer() const { return mixer_.lock(); }

private:
    friend class AudioMixer;
    AudioMixerGroup(std::string groupName, std::weak_ptr<AudioMixer> mixer, int index)
        : name(std::move(groupName)), mixer_(std::move(mixer)), index_(index) {}

    std::weak_ptr<AudioMixer> mixer_;
    int index_;
};

// A stored set of group volumes.
class AudioMixerSnapshot {
public:
    std::string name;
    std::shared_ptr<AudioMixer> audioMixer() const { return mixer_.lock(); }
    // Moves every group from where it is now to this snapshot's volume, evenly in decibels over
    // timeToReach seconds of game time (0 or less: at once). A transition under way is replaced,
    // starting from the volumes it had reached.
    void TransitionTo(float timeToReach) const;

private:
    friend class AudioMixer;
    AudioMixerSnapshot(std::string snapshotName, std::weak_ptr<AudioMixer> mixer, int index)
        : name(std::move(snapshotName)), mixer_(std::move(mixer)), index_(index) {}

    std::weak_ptr<AudioMixer> mixer_;
    int index_;
};

// Groups in a tree, snapshots of their volumes, and exposed parameters that override a group's
// volume. Volumes are decibels in -80 ... 20; -80 is silence. Transitions run on the frame
// clock (Time.time), so they follow the frame loop and the time scale and are deterministic in
// headless runs: a level read during a frame is the level at that frame's time.
//
// A mixer is a data file (see Parse) and is shared: every holder of a group or snapshot
// reaches the same mixer state. Main thread only.
class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    static constexpr float kMinVolume = -80.0f;
    static constexpr float kMaxVolume = 20.0f;

    // Reads
    //   <audioMixer snapshot="Unmute">            start snapshot; the first one when left out
    //     <group name="Master" volume="0"/>       volume: dB in every snapshot not naming it
    //     <group name="Music" parent="Master"/>   parents come before their children
    //     <snapshot name="Mute"><volume group="Master" value="-80"/></snapshot>
    //     <exposed name="MusicVolume" group="Music"/>
    //   </audioMixer>
    // Null with an error naming the mixer when the text is not such a file.
    static std::shared_ptr<AudioMixer> Parse(std::string name, std::string_view xml);

    std::string name;

    std::shared_ptr<AudioMixerSnapshot> FindSnapshot(std::string_view snapshotName) const;
    // Groups whose path from the root ("Master/Music") contains subPath; all for "".
    std::vector<std::shared_ptr<AudioMixerGroup>>
    FindMatchingGroups(std::string_view subPath) const;

    // Exposed parameters. SetFloat holds a group at value (clamped to the volume range)
    // whatever the snapshots do, until ClearFloat. All three are false for an unknown name.
    bool SetFloat(std::string_view parameter, float value);
    bool GetFloat(std::string_view parameter, float& value) const;
    bool ClearFloat(std::string_view parameter);

    // The group's volume now, in dB; std::nullopt for a group of another mixer.
    std::optional<float> GetVolume(const AudioMixerGroup& group) const;
    // The linear gain a source routed to the group gets now: the group's and all its parents'
    // volumes multiplied; 1 for a group of another mixer.
    float GetGain(const AudioMixerGroup& group) const;

private:
    struct GroupDef {
        std::string name;
        std::string path;
        int parent = -1;
        float volume = 0.0f; // in every snapshot that does not name the group
    };
    struct Exposed {
        std::string name;
        int group = 0;
    };

    AudioMixer() = default;
    friend class AudioMixerSnapshot;

    // File reading, one element kind each; false with *error set when the element is wrong.
    bool ReadGroup(const pugi::xml_node& node, std::string* error);
    bool ReadSnapshot(const pugi::xml_node& node, std::string* error);
    bool ReadExposed(const pugi::xml_node& node, std::string* error);
    bool ReadElement(const pugi::xml_node& node, std::string* error);
    int FindGroupIndex(std::string_view groupName) const;
    int FindSnapshotIndex(std::string_view snapshotName) const;
    void MakeHandles();

    void TransitionTo(int snapshot, float seconds);
    float SnapshotDrivenVolume(int group, double now) const;
    float VolumeNow(int group) const;
    const Exposed* FindExposed(std::string_view parameter) const;
    bool Owns(const AudioMixerGroup& group) const;

    std::vector<GroupDef> groups_;
    std::vector<std::shared_ptr<AudioMixerGroup>> groupHandles_;
    std::vector<std::string> snapshotNames_;
    std::vector<std::vector<float>> snapshotVolumes_; // per snapshot, per group
    std::vector<std::shared_ptr<AudioMixerSnapshot>> snapshotHandles_;
    std::vector<Exposed> exposed_;
    std::vector<std::optional<float>> overrides_; // per group, set through an exposed parameter

    // The running transition: from -> to between start and start + duration.
    std::vector<float> from_;
    std::vector<float> to_;
    double transitionStart_ = 0.0;
    float transitionDuration_ = 0.0f;
};

// Packaged mixers: "<path>.xml" under the Resources folders. A mixer is read once and shared
// while anyone holds it, so the scene's sources and the code that switches snapshots meet in
// one mixer. Null when there is none (logged when it cannot be read or parsed).
template <>
struct ResourceLoader<AudioMixer> {
    static std::shared_ptr<AudioMixer> Load(std::string_view path);
};
