/*
 * Builds a tree of volume groups from XML and works out how loud each group is at the moment of
 * asking. Parse reads the elements in document order, chooses the starting levels and then makes
 * the handles callers use. A level is a value held by SetFloat if there is one, otherwise a blend
 * from from_ to to_ driven by the frame clock, so no update call is needed; TransitionTo just sets
 * up a new blend. The resource loader shares one mixer per path for as long as someone holds it.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/io/File.h"
#include "platform/log/Debug.h"
#include "platform/scene/Runtime.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

namespace {

// The frame clock transitions run on; 0 outside a runtime.
double Now() {
    const Runtime* runtime = Runtime::Current();
    return runtime != nullptr ? runtime->clock().time : 0.0;
}

float ClampVolume(float db) {
    return std::clamp(db, AudioMixer::kMinVolume, AudioMixer::kMaxVolume);
}

// The lowest volume means true silence, not a very small gain. Above it, each 20 dB is a factor of
// 10: 0 gives 1 and -20 gives 0.1.
float DbToGain(float db) {
    return db <= AudioMixer::kMinVolume ? 0.0f : std::pow(10.0f, db / 20.0f);
}

// A decibel value written in invariant form; nullopt when it is not a finite number.
std::optional<float> ParseVolume(std::string_view text) {
    float value = 0.0f;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be the number, so "-6 dB" fails because ptr stops at the space.
    // from_chars ignores the locale and accepts no leading plus sign or space.
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    // A finite number outside the range is limited, not refused.
    return ClampVolume(value);
}

std::string Quoted(std::string_view text) {
    std::string quoted = "'";
    quoted.append(text).append("'");
    return quoted;
}

} // namespace

// ---- reading ----

std::shared_ptr<AudioMixer> AudioMixer::Parse(std::string name, std::string_view xml) {
    // Held by a shared_ptr from the start, because MakeHandles calls weak_from_this, which gives
    // an empty pointer for an object without one.
    std::shared_ptr<AudioMixer> mixer(new AudioMixer());
    mixer->name = std::move(name);
    const auto fail = [&mixer](const std::string& reason) {
        Debug::LogError("AudioMixer '" + mixer->name + "': " + reason);
        return nullptr;
    };

    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        return fail(std::string("not XML: ") + parsed.description());
    }
    const pugi::xml_node root = doc.child("audioMixer");
    if (!root) {
        return fail("no <audioMixer> element");
    }
    std::string error;
    // Document order matters: an element can refer only to groups read before it. The first bad
    // element fails the whole mixer, and the half-built one is dropped on return.
    for (const pugi::xml_node node : root.children()) {
        if (!mixer->ReadElement(node, &error)) {
            return fail(error);
        }
    }
    if (mixer->groups_.empty()) {
        return fail("no groups");
    }
    int start = -1;
    // The start levels come from the snapshot the root names, else from the first snapshot, else
    // from the groups' own volumes.
    if (const pugi::xml_attribute first = root.attribute("snapshot")) {
        start = mixer->FindSnapshotIndex(first.value());
        if (start < 0) {
            return fail("unknown start snapshot " + Quoted(first.value()));
        }
    } else if (!mixer->snapshotVolumes_.empty()) {
        start = 0;
    }
    if (start >= 0) {
        mixer->to_ = mixer->snapshotVolumes_[static_cast<std::size_t>(start)];
    } else {
        for (const GroupDef& group : mixer->groups_) {
            mixer->to_.push_back(group.volume);
        }
    }
    // With both ends equal there is nothing to blend until the first TransitionTo. from_, to_ and
    // overrides_ each have one entry per group, at the group's index.
    mixer->from_ = mixer->to_;
    mixer->overrides_.resize(mixer->groups_.size());
    // Waits until the elements are read, since handles store indices into the finished lists.
    mixer->MakeHandles();
    return mixer;
}

bool AudioMixer::ReadElement(const pugi::xml_node& node, std::string* error) {
    const std::string_view kind = node.name();
    if (kind == "group") {
        return ReadGroup(node, error);
    }
    if (kind == "snapshot") {
        return ReadSnapshot(node, error);
    }
    if (kind == "exposed") {
        return ReadExposed(node, error);
    }
    *error = "unknown element <" + std::string(kind) + ">";
    return false;
}

bool AudioMixer::ReadGroup(const pugi::xml_node& node, std::string* error) {
    const std::string groupName = node.attribute("name").value();
    if (groupName.empty()) {
        *error = "a group without a name";
        return false;
    }
    // Lookups return the first match, so a second group of the same name could not be reached.
    if (FindGroupIndex(groupName) >= 0) {
        *error = "two groups named " + Quoted(groupName);
        return false;
    }
    // Starts as a root: the path is just the name, the parent is -1, and 0 dB changes nothing.
    GroupDef def{groupName, groupName, -1, 0.0f};
    if (const pugi::xml_attribute parent = node.attribute("parent")) {
        // This group is not in the list yet, so it can find neither itself nor a later one. A
        // parent's index is therefore lower than its child's, which rules out cycles and lets the
        // walk in GetGain end.
        def.parent = FindGroupIndex(parent.value());
        if (def.parent < 0) {
            *error = "group " + Quoted(groupName) + " names an unknown (or later) parent " +
                     Quoted(parent.value());
            return false;
        }
        // Under a root "Master", "Effects" gets "Master/Effects", and its own child "Steps" gets
        // "Master/Effects/Steps".
        def.path = groups_[static_cast<std::size_t>(def.parent)].path + "/" + groupName;
    }
    if (const pugi::xml_attribute attr = node.attribute("volume")) {
        const std::optional<float> volume = ParseVolume(attr.value());
        if (!volume) {
            *error = "group " + Quoted(groupName) + " has a volume that is not a number";
            return false;
        }
        def.volume = *volume;
    }
    // Every snapshot read so far holds the new group at its own volume.
    for (std::vector<float>& volumes : snapshotVolumes_) {
        // Keeps each snapshot as long as groups_. Otherwise an earlier snapshot would have no
        // entry at this group's index.
        volumes.push_back(def.volume);
    }
    groups_.push_back(std::move(def));
    return true;
}

bool AudioMixer::ReadSnapshot(const pugi::xml_node& node, std::string* error) {
    const std::string snapshotName = node.attribute("name").value();
    if (snapshotName.empty()) {
        *error = "a snapshot without a name";
        return false;
    }
    if (FindSnapshotIndex(snapshotName) >= 0) {
        *error = "two snapshots named " + Quoted(snapshotName);
        return false;
    }
    std::vector<float> volumes;
    // Groups the snapshot does not mention keep their own volume.
    for (const GroupDef& group : groups_) {
        volumes.push_back(group.volume);
    }
    std::vector<bool> named(groups_.size(), false);
    for (const pugi::xml_node entry : node.children("volume")) {
        const int group = FindGroupIndex(entry.attribute("group").value());
        const std::optional<float> value = ParseVolume(entry.attribute("value").value());
        const std::string where = "snapshot " + Quoted(snapshotName);
        // Must precede the lookup in named, which uses group as an index.
        if (group < 0) {
            *error = where + " names an unknown group " + Quoted(entry.attribute("group").value());
            return false;
        }
        if (named[static_cast<std::size_t>(group)]) {
            *error = where + " names group " + Quoted(entry.attribute("group").value()) + " twice";
            return false;
        }
        // A missing value attribute ends up here too, since ParseVolume refuses empty text.
        if (!value) {
            *error = where + " has a volume that is not a number";
            return false;
        }
        named[static_cast<std::size_t>(group)] = true;
        volumes[static_cast<std::size_t>(group)] = *value;
    }
    // Added after all the checks and together with the volumes, so one index fits both lists.
    snapshotNames_.push_back(snapshotName);
    snapshotVolumes_.push_back(std::move(volumes));
    return true;
}

bool AudioMixer::ReadExposed(const pugi::xml_node& node, std::string* error) {
    const std::string parameter = node.attribute("name").value();
    const int group = FindGroupIndex(node.attribute("group").value());
    if (parameter.empty() || FindExposed(parameter) != nullptr) {
        *error = "an exposed parameter needs a name of its own";
        return false;
    }
    if (group < 0) {
        *error = "exposed parameter " + Quoted(parameter) + " names an unknown group";
        return false;
    }
    // A held value is stored per group, so two parameters for one group would overwrite each
    // other.
    const bool taken = std::any_of(exposed_.begin(), exposed_.end(),
                                   [group](const Exposed& e) { return e.group == group; });
    if (taken) {
        *error = "group " + Quoted(node.attribute("group").value()) + " is exposed twice";
        return false;
    }
    exposed_.push_back({parameter, group});
    return true;
}

void AudioMixer::MakeHandles() {
    // The handles refer back weakly because the mixer owns them; a strong pointer would form a
    // cycle and the mixer would never be freed.
    const std::weak_ptr<AudioMixer> self = weak_from_this();
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        groupHandles_.push_back(std::shared_ptr<AudioMixerGroup>(
            new AudioMixerGroup(groups_[i].name, self, static_cast<int>(i))));
    }
    for (std::size_t i = 0; i < snapshotNames_.size(); ++i) {
        snapshotHandles_.push_back(std::shared_ptr<AudioMixerSnapshot>(
            new AudioMixerSnapshot(snapshotNames_[i], self, static_cast<int>(i))));
    }
}

// The index returned also fits from_, to_, overrides_ and groupHandles_. The search is linear and
// case-sensitive, and -1 means not found.
int AudioMixer::FindGroupIndex(std::string_view groupName) const {
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        if (groups_[i].name == groupName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AudioMixer::FindSnapshotIndex(std::string_view snapshotName) const {
    const auto it = std::find(snapshotNames_.begin(), snapshotNames_.end(), snapshotName);
    return it == snapshotNames_.end() ? -1 : static_cast<int>(it - snapshotNames_.begin());
}

// ---- lookups ----

std::shared_ptr<AudioMixerSnapshot> AudioMixer::FindSnapshot(std::string_view snapshotName) const {
    const int index = FindSnapshotIndex(snapshotName);
    // This handle does not keep the mixer alive. Once the mixer is gone, its TransitionTo does
    // nothing.
    return index < 0 ? nullptr : snapshotHandles_[static_cast<std::size_t>(index)];
}

std::vector<std::shared_ptr<AudioMixerGroup>>
AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<std::shared_ptr<AudioMixerGroup>> found;
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        // Matches any part of the path, so "Effects" finds "Master/Effects" and also
        // "Master/Effects/Steps" below it.
        if (groups_[i].path.find(subPath) != std::string::npos) {
            found.push_back(groupHandles_[i]);
        }
    }
    return found;
}

const AudioMixer::Exposed* AudioMixer::FindExposed(std::string_view parameter) const {
    const auto it = std::find_if(exposed_.begin(), exposed_.end(),
                                 [parameter](const Exposed& e) { return e.name == parameter; });
    return it == exposed_.end() ? nullptr : &*it;
}

bool AudioMixer::Owns(const AudioMixerGroup& group) const {
    const auto index = static_cast<std::size_t>(group.index_);
    // Compares the object itself, so a group of another mixer with the same index is refused. A
    // negative index turns into a huge unsigned value and fails the range test.
    return index < groupHandles_.size() && groupHandles_[index].get() == &group;
}

// ---- levels ----

bool AudioMixer::SetFloat(std::string_view parameter, float value) {
    const Exposed* exposed = FindExposed(parameter);
    // NaN would pass through the clamp and spoil every gain below the group. Infinite values are
    // accepted and end at the nearest limit.
    if (exposed == nullptr || std::isnan(value)) {
        return false;
    }
    // Stays in force across snapshot transitions until ClearFloat, while the blend goes on
    // underneath.
    overrides_[static_cast<std::size_t>(exposed->group)] = ClampVolume(value);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& value) const {
    const Exposed* exposed = FindExposed(parameter);
    if (exposed == nullptr) {
        return false;
    }
    // Gives the level in force now, which may be partway through a transition. On failure value is
    // left untouched.
    value = VolumeNow(exposed->group);
    return true;
}

bool AudioMixer::ClearFloat(std::string_view parameter) {
    const Exposed* exposed = FindExposed(parameter);
    if (exposed == nullptr) {
        return false;
    }
    // The group returns at once to wherever the snapshot blend stands now, not to the level it had
    // when the value was set.
    overrides_[static_cast<std::size_t>(exposed->group)].reset();
    return true;
}

std::optional<float> AudioMixer::GetVolume(const AudioMixerGroup& group) const {
    if (!Owns(group)) {
        return std::nullopt;
    }
    return VolumeNow(group.index_);
}

float AudioMixer::GetGain(const AudioMixerGroup& group) const {
    if (!Owns(group)) {
        // A gain of 1 leaves the sound unchanged when the group is not one of this mixer's.
        return 1.0f;
    }
    float gain = 1.0f;
    // Walks from the group up to its root, multiplying gains: -20 dB under a parent at -20 dB
    // gives 0.1 * 0.1 = 0.01. One silent ancestor silences everything beneath it.
    for (int g = group.index_; g >= 0; g = groups_[static_cast<std::size_t>(g)].parent) {
        gain *= DbToGain(VolumeNow(g));
    }
    return gain;
}

float AudioMixer::VolumeNow(int group) const {
    const std::optional<float>& held = overrides_[static_cast<std::size_t>(group)];
    // Asks for the time on each call, so the result follows a running transition.
    return held ? *held : SnapshotDrivenVolume(group, Now());
}

float AudioMixer::SnapshotDrivenVolume(int group, double now) const {
    const auto g = static_cast<std::size_t>(group);
    const double elapsed = now - transitionStart_;
    // A clock that went back belongs to a new run: the transition is long over.
    if (transitionDuration_ <= 0.0f || elapsed < 0.0 || elapsed >= transitionDuration_) {
        return to_[g];
    }
    const auto t = static_cast<float>(elapsed / transitionDuration_);
    // Linear in decibels, not in gain. From -20 to 0 over 2 seconds, t is 0.25 after half a second
    // and the volume is -15.
    return from_[g] + (to_[g] - from_[g]) * t;
}

void AudioMixer::TransitionTo(int snapshot, float seconds) {
    const double now = Now();
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        // Starts from the present blend, so interrupting a transition causes no jump. This must
        // finish before to_, the start time and the duration change, because the blend is computed
        // from them. Held values are left out, or they would linger in the blend after ClearFloat.
        from_[g] = SnapshotDrivenVolume(static_cast<int>(g), now);
    }
    to_ = snapshotVolumes_[static_cast<std::size_t>(snapshot)];
    transitionStart_ = now;
    transitionDuration_ = seconds > 0.0f ? seconds : 0.0f; // NaN counts as at once
}

void AudioMixerSnapshot::TransitionTo(float timeToReach) const {
    if (const std::shared_ptr<AudioMixer> mixer = mixer_.lock()) {
        mixer->TransitionTo(index_, timeToReach);
    }
}

// ---- resources ----

std::shared_ptr<AudioMixer> ResourceLoader<AudioMixer>::Load(std::string_view path) {
    // Weak pointers let a mixer go with its last holder; the next load then reads the file afresh,
    // without earlier held values or transitions. std::less<> allows a lookup by string_view
    // without building a string.
    static std::map<std::string, std::weak_ptr<AudioMixer>, std::less<>> loaded;
    const auto cached = loaded.find(path);
    if (cached != loaded.end()) {
        if (std::shared_ptr<AudioMixer> mixer = cached->second.lock()) {
            return mixer;
        }
    }
    const auto file = Resources::Resolve(path, {".xml"});
    if (!file) {
        return nullptr;
    }
    std::string error;
    const auto text = File::ReadAllText(*file, &error);
    if (!text) {
        Debug::LogError("Resources: " + error);
        return nullptr;
    }
    std::shared_ptr<AudioMixer> mixer = AudioMixer::Parse(Path::GetFileName(path), *text);
    // Failures are not remembered, so the next load of that path tries again. On success the
    // assignment also replaces an expired entry.
    if (mixer) {
        loaded[std::string(path)] = mixer;
    }
    return mixer;
}
