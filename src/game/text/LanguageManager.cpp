/*
 * Translates the texts under a scene's Canvas, using object names as keys into a language file. A
 * scene load collects the texts with their starting font and wording, reads the remembered
 * language, then updates the flag and writes the labels. The collected texts, table and messages
 * are static, so one manager's reload replaces what another one sees. Collecting has to come
 * before writing, because the recorded wording is what a text returns to when a translation lacks
 * its key.
 */
#include "game/text/LanguageManager.h"

#include "game/text/FontResource.h"
#include "game/text/LanguageFile.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/io/Resources.h"
#include "platform/log/Debug.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/FindInScenes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/text/ArabicShaper.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::string_view kLoadingScene = "loading";
constexpr std::string_view kKorean = "ko";
constexpr std::string_view kArabic = "ar";
constexpr std::string_view kJapanese = "jp";
// Scripts the scenes' own fonts lack: these draw with the wide-coverage family.
constexpr std::array<std::string_view, 8> kCallBackCodes = {"zh", "rs", "ru", "jp",
                                                            "el", "ar", "pl", "tr"};

std::string FilePath(std::string_view code) {
    return std::string(LanguageManager::kPath) + std::string(code);
}

// Depth first under root (root itself not examined), inactive objects included.
void CollectRec(const Transform& root) {
    for (int i = 0; i < root.childCount(); ++i) {
        GameObject& child = root.GetChild(i)->gameObject();
        if (Text* text = child.GetComponent<Text>(); text && child.name.starts_with('_')) {
            // The three lists grow together, so index i means the same text in each of them;
            // ChangeFonts depends on that.
            LanguageManager::textForTranslation.emplace_back(text);
            LanguageManager::startFonts.push_back(text->font);
            LanguageManager::startTexts.push_back(text->text);
        }
        CollectRec(child.transform());
    }
}

// The entries of one file, or none (logged) when it is missing or malformed.
std::optional<std::vector<LanguageEntry>> ReadEntries(std::string_view code) {
    const std::string path = FilePath(code);
    Debug::Log("LOAD LANG " + path);
    const std::optional<std::string> text = Resources::LoadText(path);
    if (!text) {
        Debug::LogError("no language file " + path + "; the texts stay English");
        return std::nullopt;
    }
    LanguageFileRead read = ReadLanguageFile(*text);
    if (!read.ok) {
        Debug::LogError(path + ": " + read.error);
        return std::nullopt;
    }
    return std::move(read.entries);
}

// Puts the language's entries into the table and messages; a key met again keeps its first
// value. True when the file has a notification.
bool Apply(const std::vector<LanguageEntry>& entries, bool shape) {
    bool notification = false;
    for (const LanguageEntry& entry : entries) {
        std::string value = shape ? ArabicShaper::Fix(entry.value) : entry.value;
        if (entry.key == "message") {
            // The position among the message elements is the id that Message takes, so their order
            // in the file matters.
            LanguageManager::messages.push_back(std::move(value));
        } else if (entry.key == "notification") {
            // Unlike a table key, a repeated notification keeps its last value.
            LanguageManager::notificationText = std::move(value);
            notification = true;
        } else if (!LanguageManager::stringsForTranslation.emplace(entry.key, std::move(value))
                        .second) {
            Debug::LogWarning("Elemenat " + entry.key + " vec postoji.");
        }
    }
    return notification;
}

// Fills the messages and the notification the language lacks with the English ones. A text
// whose key it lacks shows the scene's English wording (see ChangeFonts).
void FillFromEnglish(const std::vector<LanguageEntry>& english, bool hasNotification) {
    std::size_t message = 0;
    for (const LanguageEntry& entry : english) {
        if (entry.key == "message") {
            // The size is read again after each push. With 3 messages of its own and 5 in English,
            // indices 0 to 2 are skipped, then 3 and 4 are appended as the size goes to 4 and 5.
            if (message++ >= LanguageManager::messages.size()) {
                LanguageManager::messages.push_back(entry.value);
            }
        } else if (entry.key == "notification") {
            if (!hasNotification) {
                LanguageManager::notificationText = entry.value;
            }
        }
    }
}

} // namespace

LanguageManager* LanguageManager::Instance() {
    if (instance) {
        return instance.get();
    }
    const Runtime* runtime = Runtime::Current();
    if (runtime == nullptr) {
        return nullptr;
    }
    LanguageManager* found = FindInScenes<LanguageManager>(runtime->loadedScenes());
    instance = ObjectRef<LanguageManager>(found);
    return found;
}

// An empty message counts as missing. The returned view points into messages or at the caller's
// fallback, so it must not be kept across a LoadLanguage, which clears the list.
std::string_view LanguageManager::Message(int id, std::string_view fallback) {
    if (id < 0 || id >= static_cast<int>(messages.size()) || messages[id].empty()) {
        return fallback;
    }
    return messages[id];
}

// Looks only for the file and does not parse it, so a malformed one passes here and fails later in
// LoadLanguage.
bool LanguageManager::HasLanguageFile(std::string_view code) {
    return Resources::Resolve(FilePath(code), {".xml"}).has_value();
}

void LanguageManager::Awake() {
    Initialize();
}

// Resets the state shared by the managers and loads the three font families. ScriptFont chooses
// among these, and a change of language does not reload them.
void LanguageManager::Initialize() {
    textForTranslation.clear();
    startFonts.clear();
    startTexts.clear();
    stringsForTranslation.clear();
    messages.clear();
    notificationText = std::string(kDefaultNotification);
    koreanFont = LoadFontResource(kKoreanFontPath);
    callBackFont = LoadFontResource(kCallBackFontPath);
    japaneseFont = LoadFontResource(kJapaneseFontPath);
}

void LanguageManager::OnEnable() {
    sceneLoaded_ = SceneManager::SubscribeSceneLoaded(
        [this](Scene& scene, LoadSceneMode) { OnSceneLoaded(scene); });
}

void LanguageManager::OnDisable() {
    sceneLoaded_.Unsubscribe();
}

void LanguageManager::OnSceneLoaded(const Scene& scene) {
    // Runs first so that SetLanguage writes to this scene's texts and not to those collected
    // before.
    GetTexts();
    const std::string lan = PlayerPrefs::HasKey(kChosenKey) ? PlayerPrefs::GetString(kChosenKey)
                                                            : std::string(kDefaultLanguage);
    SetLanguage(lan);
    // The loading screen applies the choice without remembering it, unless it was changed.
    if (scene.name() == kLoadingScene && !PlayerPrefs::HasKey(kChangedKey)) {
        // LoadLanguage stores the code under kChosenKey when its file is read, so the removal has
        // to follow SetLanguage. While the key is absent, a scene load uses kDefaultLanguage.
        PlayerPrefs::DeleteKey(kChosenKey);
    }
}

// Records each text as it stands, so it must run while the labels still hold the scene's own
// wording; after ChangeFonts it would record translations as the originals.
void LanguageManager::GetTexts() {
    textForTranslation.clear();
    startFonts.clear();
    startTexts.clear();
    stringsForTranslation.clear();
    if (GameObject* canvas = GameObject::Find("/Canvas")) {
        CollectRec(canvas->transform());
    } else {
        Debug::LogWarning("LanguageManager: the scene has no \"Canvas\"; nothing to translate");
    }
}

// LoadLanguage may set chosenLanguage back to English, so the flag and fonts come after it and
// follow the language really in use.
void LanguageManager::SetLanguage(const std::string& lan) {
    chosenLanguage = lan;
    LoadLanguage(chosenLanguage);
    ShowFlag();
    ChangeFonts();
}

void LanguageManager::ShowFlag() {
    if (!rootOfLanguages || !currentLangugeImage) {
        return;
    }
    const Transform& root = rootOfLanguages->transform();
    for (int i = 0; i < root.childCount(); ++i) {
        GameObject& child = root.GetChild(i)->gameObject();
        if (child.name == chosenLanguage) {
            if (const Image* flag = child.GetComponent<Image>()) {
                currentLangugeImage->sprite = flag->sprite;
            }
        }
    }
}

bool LanguageManager::LoadLanguage(const std::string& lang) {
    stringsForTranslation.clear();
    messages.clear();
    notificationText = std::string(kDefaultNotification);
    const std::optional<std::vector<LanguageEntry>> own = ReadEntries(lang);
    // Must precede FillFromEnglish, which counts the language's own messages to know which are
    // missing.
    const bool hasNotification = own && Apply(*own, lang == kArabic);
    if (lang != kDefaultLanguage) {
        if (const auto english = ReadEntries(kDefaultLanguage)) {
            FillFromEnglish(*english, hasNotification);
        }
    }
    if (!own) {
        // SetLanguage and UpdateTranslation pass chosenLanguage itself as lang, so this changes
        // lang too and nothing may read it afterwards. The stored choice stays as it was.
        chosenLanguage = std::string(kDefaultLanguage);
        return false;
    }
    chosenLanguage = lang;
    PlayerPrefs::SetString(kChosenKey, lang);
    PlayerPrefs::Save();
    return true;
}

void LanguageManager::UpdateTranslation() {
    LoadLanguage(chosenLanguage);
    ChangeFonts();
}

std::optional<std::string> LanguageManager::ScriptFont() const {
    if (chosenLanguage == kKorean) {
        return koreanFont;
    }
    // "jp" is also in kCallBackCodes, so without a Japanese family it goes on to the wide-coverage
    // one. Korean has no such second choice: without its family, texts keep their starting font.
    if (chosenLanguage == kJapanese && japaneseFont) {
        return japaneseFont;
    }
    if (std::find(kCallBackCodes.begin(), kCallBackCodes.end(), chosenLanguage) !=
        kCallBackCodes.end()) {
        return callBackFont;
    }
    return std::nullopt;
}

void LanguageManager::ChangeFonts() {
    const std::optional<std::string> scriptFont = ScriptFont();
    for (std::size_t i = 0; i < textForTranslation.size(); ++i) {
        Text* text = textForTranslation[i].get();
        if (text == nullptr) {
            continue;
        }
        const std::string& name = text->gameObject().name;
        const auto found = stringsForTranslation.find(name);
        if (found == stringsForTranslation.end()) {
            Debug::LogWarning("Nema teksta za " + name);
            text->text = startTexts[i];
            text->font = startFonts[i];
            continue;
        }
        text->text = found->second;
        // Falls back to the recorded font, not the current one, so going from Korean to English
        // removes the Korean family.
        text->font = scriptFont.value_or(startFonts[i]);
    }
}

// Searches the collected texts only, so an object that was passed over for lacking the leading
// underscore is not found. Several texts may share one name.
std::vector<Text*> LanguageManager::ReturnTextsWithName(std::string_view name) const {
    std::vector<Text*> found;
    for (const ObjectRef<Text>& text : textForTranslation) {
        if (text && text->gameObject().name == name) {
            found.push_back(text.get());
        }
    }
    return found;
}

void LanguageManager::Fields(FieldVisitor& visitor) {
    visitor.Field("chosenLanguage", chosenLanguage);
    visitor.Field("currentLangugeImage", currentLangugeImage);
    visitor.Field("currentLangugeImageStartPanel", currentLangugeImageStartPanel);
    visitor.Field("rootOfLanguages", rootOfLanguages);
}

void LanguageManager::RegisterMethods(MethodRegistry<LanguageManager>& r) {
    r.Method("SetLanguage", &LanguageManager::SetLanguage);
    r.Method("UpdateTranslation", &LanguageManager::UpdateTranslation);
}
