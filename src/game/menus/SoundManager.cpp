/*
 * Plays the interface sounds and keeps the sound choice across scenes and runs. Start, and each
 * scene load except that of the loading scene, give the canvas buttons a click and then restore
 * the stored choice. Mute is where the choice takes effect: it flips the flag, then passes it to
 * the mixer snapshot, the two button groups, the canvas music and the saved preference.
 * RestoreMute goes through it as well, and so sets the flag to the opposite beforehand. Two sets
 * of button ids keep repeated binding from adding a second listener.
 */
#include "game/menus/SoundManager.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/log/Debug.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/FindInScenes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string>

namespace {

constexpr float kSnapshotSeconds = 0.1f;
constexpr std::string_view kLoadingScene = "Loading";

GameObject* FindCanvas() {
    return GameObject::Find("/Canvas");
}

void ShowAll(const std::vector<ObjectRef<GameObject>>& objects, bool show) {
    for (const ObjectRef<GameObject>& object : objects) {
        if (object) {
            object->SetActive(show);
        }
    }
}

// The button's scene file already calls one of the methods on a sound manager.
bool SceneFileCalls(const Button& button, std::initializer_list<std::string_view> methods) {
    // A button wired in the scene must not get a listener as well: the click would sound twice,
    // and two calls of Mute would cancel out.
    const auto& calls = button.onClick.persistentCalls.calls();
    return std::any_of(calls.begin(), calls.end(), [&](const PersistentCall& call) {
        // A call counts if it names the component, or if it names none and its target carries a
        // sound manager.
        const bool onSoundManager = call.component == "SoundManager" ||
                                    (call.component.empty() && call.target &&
                                     call.target->GetComponent<SoundManager>() != nullptr);
        return onSoundManager &&
               std::find(methods.begin(), methods.end(), call.method) != methods.end();
    });
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // The unsigned char matters: tolower is undefined for negative values other than EOF, which a
    // plain char can hold.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

} // namespace

// Keeps the manager it finds and searches the loaded scenes again once that reference is empty. A
// failed search stores an empty reference, so the next call tries again.
SoundManager* SoundManager::Instance() {
    if (instance) {
        return instance.get();
    }
    const Runtime* runtime = Runtime::Current();
    if (runtime == nullptr) {
        return nullptr;
    }
    SoundManager* found = FindInScenes<SoundManager>(runtime->loadedScenes());
    instance = ObjectRef<SoundManager>(found);
    return found;
}

// An unset source is skipped silently, so a sound may be left unassigned.
void SoundManager::Play(const ObjectRef<AudioSource>& source) {
    if (AudioSource* s = source.get()) {
        s->Play();
    }
}

void SoundManager::ClickAudio() {
    Play(click);
}
// Shares its source with ClickAudio, which is why SetSoundClickOnAllButtons takes either call as a
// click already wired.
void SoundManager::PlayThumbnail() {
    Play(click);
}
void SoundManager::PlayShutter() {
    Play(shutter);
}
void SoundManager::PlayBuy() {
    Play(buy);
}
void SoundManager::PlayPopout() {
    Play(popout);
}
void SoundManager::PlayAddMoney() {
    Play(addMoney);
}

// A toggle, despite its name: if mute is false it becomes true, the mute buttons show, the unmute
// buttons hide, the canvas music is disabled and "True" is stored. The next call reverses each of
// these.
void SoundManager::Mute() {
    Debug::Log("Mute: " + gameObject().name);
    mute = !mute;
    // A missing snapshot is logged and nothing more; the buttons, the music and the stored choice
    // still follow the flag.
    if (const std::shared_ptr<AudioMixerSnapshot>& snapshot =
            mute ? muteSnapshot : unmuteSnapshot) {
        snapshot->TransitionTo(kSnapshotSeconds);
    } else {
        Debug::LogWarning("Mute: no snapshot for the sound " + std::string(mute ? "off" : "on"));
    }
    ShowAll(muteButtons, mute);
    ShowAll(unmuteButtons, !mute);
    // The music source sits on the scene's canvas, so the flag has to be applied again after a
    // scene load.
    if (GameObject* canvas = FindCanvas()) {
        if (AudioSource* music = canvas->GetComponent<AudioSource>()) {
            music->SetEnabled(!mute);
        }
    }
    // Written through at once when it changes, so a crash does not forget the choice.
    const std::string_view value = mute ? "True" : "False";
    // The comparison spares a write when a scene load restores an unchanged choice.
    if (!PlayerPrefs::HasKey(kMuteKey) || PlayerPrefs::GetString(kMuteKey) != value) {
        PlayerPrefs::SetString(kMuteKey, value);
        PlayerPrefs::Save();
    }
}

// Reads true or false in any letter case, with blanks around it allowed. Other text gives no
// value, and so does an empty or blank string.
std::optional<bool> SoundManager::ParseStoredMute(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    // For " True\n" the first kept character is at 1 and the last at 4, so the length is 4 - 1 + 1
    // = 4 and the word becomes "true".
    const std::string word =
        Lower(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
    if (word == "true") {
        return true;
    }
    if (word == "false") {
        return false;
    }
    return std::nullopt;
}

// Mute flips the flag, so the opposite of the wanted state is set first: a stored "True" sets mute
// to false, and the call turns it to true. With no stored key the flag is flipped from its present
// value.
void SoundManager::RestoreMute() {
    if (PlayerPrefs::HasKey(kMuteKey)) {
        const std::string stored = PlayerPrefs::GetString(kMuteKey);
        const std::optional<bool> muted = ParseStoredMute(stored);
        // Unreadable text counts as sound on, and Mute then overwrites it with "False".
        if (!muted) {
            Debug::LogWarning("the stored sound choice '" + stored + "' is unreadable; sound on");
        }
        mute = !muted.value_or(false);
    }
    Mute();
}

// Can be called again for the same root: buttons in clickBound_ or already wired in the scene are
// skipped. A null root does nothing, which lets OnSceneLoaded pass the result of FindCanvas
// unchecked.
void SoundManager::SetSoundClickOnAllButtons(GameObject* root) {
    if (root == nullptr) {
        return;
    }
    const ObjectRef<SoundManager> self(this);
    for (Button* button : root->GetComponentsInChildren<Button>(true)) {
        if (clickBound_.contains(button->GetInstanceID()) ||
            SceneFileCalls(*button, {"ClickAudio", "PlayThumbnail"})) {
            continue;
        }
        clickBound_.insert(button->GetInstanceID());
        // Captures a reference instead of this, so a button that outlives the manager finds null
        // and does nothing.
        button->onClick.AddListener([self] {
            if (SoundManager* manager = self.get()) {
                manager->ClickAudio();
            }
        });
    }
}

void SoundManager::BindMuteButtons() {
    const ObjectRef<SoundManager> self(this);
    // These ids are kept apart from the click ids, so one button can receive both the click and
    // the toggle. A second toggle listener would flip the choice twice per press and leave it
    // unchanged.
    for (const auto* list : {&muteButtons, &unmuteButtons}) {
        for (const ObjectRef<GameObject>& object : *list) {
            Button* button = object ? object->GetComponent<Button>() : nullptr;
            if (button == nullptr || muteBound_.contains(button->GetInstanceID()) ||
                SceneFileCalls(*button, {"Mute"})) {
                continue;
            }
            muteBound_.insert(button->GetInstanceID());
            button->onClick.AddListener([self] {
                if (SoundManager* manager = self.get()) {
                    manager->Mute();
                }
            });
        }
    }
}

void SoundManager::OnEnable() {
    // The callback captures this, so the subscription must not outlast the manager; OnDisable ends
    // it.
    sceneLoaded_ = SceneManager::SubscribeSceneLoaded(
        [this](Scene& scene, LoadSceneMode) { OnSceneLoaded(scene); });
}

void SoundManager::OnDisable() {
    sceneLoaded_.Unsubscribe();
}

void SoundManager::Start() {
    if (GameObject* canvas = FindCanvas()) {
        SetSoundClickOnAllButtons(canvas);
    } else {
        Debug::LogError("SoundManager: the scene has no \"Canvas\"; its buttons do not click");
    }
    RestoreMute();
}

void SoundManager::OnSceneLoaded(const Scene& scene) {
    // Nothing is bound or restored for the loading scene; the scene loaded after it gets both.
    if (scene.name() == kLoadingScene) {
        return;
    }
    BindMuteButtons();
    SetSoundClickOnAllButtons(FindCanvas());
    RestoreMute();
}

// The mute flag and the two id sets are not visited; RestoreMute works out the flag from the
// stored preference.
void SoundManager::Fields(FieldVisitor& visitor) {
    visitor.Field("mainMixer", mainMixer);
    visitor.Field("click", click);
    visitor.Field("shutter", shutter);
    visitor.Field("buy", buy);
    visitor.Field("addMoney", addMoney);
    visitor.Field("popout", popout);
    visitor.Field("muteSnapshot", muteSnapshot);
    visitor.Field("unmuteSnapshot", unmuteSnapshot);
    visitor.Field("muteButtons", muteButtons);
    visitor.Field("unmuteButtons", unmuteButtons);
}

// ClickAudio, PlayThumbnail and Mute are also spelled out in the SceneFileCalls checks. The two
// spellings must agree, or a button wired in the scene gets a second listener.
void SoundManager::RegisterMethods(MethodRegistry<SoundManager>& r) {
    r.Method("ClickAudio", &SoundManager::ClickAudio);
    r.Method("PlayThumbnail", &SoundManager::PlayThumbnail);
    r.Method("PlayShutter", &SoundManager::PlayShutter);
    r.Method("PlayBuy", &SoundManager::PlayBuy);
    r.Method("PlayPopout", &SoundManager::PlayPopout);
    r.Method("PlayAddMoney", &SoundManager::PlayAddMoney);
    r.Method("Mute", &SoundManager::Mute);
}
