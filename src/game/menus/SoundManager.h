#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/MethodTable.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/SceneManager.h"

#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

class AudioMixer;
class AudioMixerSnapshot;
class AudioSource;
class Button;
class GameObject;

// The scene's sounds: the short effects, a click on every button of the interface, and the
// player's mute choice (the mixer's mute snapshot, the canvas music off, the mute/unmute buttons
// swapped, remembered under the settings key "mute" as "True" or "False").
//
// Every scene load and the first frame both bind the buttons and restore the choice; each
// button gets its click and its toggle once however often that happens, and a button whose
// scene file already calls Mute or ClickAudio is not given the same action again.
class SoundManager : public Behaviour {
public:
    static constexpr std::string_view kMuteKey = "mute";

    std::shared_ptr<AudioMixer> mainMixer;
    ObjectRef<AudioSource> click;
    ObjectRef<AudioSource> shutter;
    ObjectRef<AudioSource> buy;
    ObjectRef<AudioSource> addMoney;
    ObjectRef<AudioSource> popout;
    std::shared_ptr<AudioMixerSnapshot> muteSnapshot;
    std::shared_ptr<AudioMixerSnapshot> unmuteSnapshot;
    bool mute = true;
    // Shown while muted (pressing one unmutes) and while not muted.
    std::vector<ObjectRef<GameObject>> muteButtons;
    std::vector<ObjectRef<GameObject>> unmuteButtons;

    // The cached manager, or the first one in the loaded scenes; null when there is none.
    static SoundManager* Instance();
    // What Instance() found last.
    static inline ObjectRef<SoundManager> instance;

    void ClickAudio();
    void PlayThumbnail();
    void PlayShutter();
    void PlayBuy();
    void PlayPopout();
    void PlayAddMoney();

    // Toggles the sound and remembers the choice.
    void Mute();
    // Gives every button in root's subtree (root too, inactive ones included) a click.
    void SetSoundClickOnAllButtons(GameObject* root);

    // The stored choice: "True" or "False" in any case, spaces around ignored; none for a
    // missing or unreadable value.
    static std::optional<bool> ParseStoredMute(std::string_view text);

    void Fields(FieldVisitor& visitor) override;
    static void RegisterMethods(MethodRegistry<SoundManager>& r);

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void OnSceneLoaded(const Scene& scene);
    // Applies the stored choice through Mute(); without one Mute() flips the current state (on
    // a new manager: the sound goes on); an unreadable one counts as "False".
    void RestoreMute();
    void BindMuteButtons();
    static void Play(const ObjectRef<AudioSource>& source);

    SceneManager::Subscription sceneLoaded_;
    // Buttons (by instance id) given their click and their toggle by this manager.
    std::set<int> clickBound_;
    std::set<int> muteBound_;
};
