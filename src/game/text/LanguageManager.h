#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/MethodTable.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/SceneManager.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GameObject;
class Image;
class Text;

// The scene's texts in the chosen language. When a scene has loaded it collects every Text on an
// object under "Canvas" whose name begins with "_" (inactive ones too), then loads the language
// remembered under "ChosenLanguage" ("eng" on the first run) and writes each text's translation
// and font. What a file lacks (a key, numbered messages, or the whole file) is English: the
// scene's own wording for a text, the English file's for a message. Arabic values are shaped
// for display once, when the file is read.
class LanguageManager : public Behaviour {
public:
    static constexpr std::string_view kChosenKey = "ChosenLanguage";
    static constexpr std::string_view kChangedKey = "ChangedLanguage";
    static constexpr std::string_view kDefaultLanguage = "eng";
    static constexpr std::string_view kPath = "XML/Languages/Language_";
    static constexpr std::string_view kKoreanFontPath = "Fonts/hline";
    static constexpr std::string_view kCallBackFontPath = "Fonts/ArialPitanja";
    // Japanese shares ideographs with Chinese but draws some of them differently.
    static constexpr std::string_view kJapaneseFontPath = "Fonts/Japanese";
    static constexpr std::string_view kDefaultNotification = "New design available";

    std::string chosenLanguage{kDefaultLanguage};
    // Shows the chosen language's flag; rootOfLanguages' children are named by code.
    ObjectRef<Image> currentLangugeImage;
    ObjectRef<Image> currentLangugeImageStartPanel;
    ObjectRef<GameObject> rootOfLanguages;

    // Shared by every manager: the collected texts with the font and text each had when
    // collected (same positions), the loaded table and messages.
    static inline std::vector<ObjectRef<Text>> textForTranslation;
    static inline std::vector<std::string> startFonts;
    static inline std::vector<std::string> startTexts;
    static inline std::map<std::string, std::string, std::less<>> stringsForTranslation;
    static inline std::vector<std::string> messages;
    static inline std::string notificationText{kDefaultNotification};
    // Families of the font resources; none when a resource is not a font.
    static inline std::optional<std::string> koreanFont;
    static inline std::optional<std::string> callBackFont;
    static inline std::optional<std::string> japaneseFont;
    static inline ObjectRef<LanguageManager> instance;

    // The cached manager, or the first one in the loaded scenes; null when there is none.
    static LanguageManager* Instance();
    // Message id of the loaded language, or fallback when the language has none.
    static std::string_view Message(int id, std::string_view fallback);
    // Whether the language has a packaged file.
    static bool HasLanguageFile(std::string_view code);

    void Initialize();
    void GetTexts();
    void SetLanguage(const std::string& lan);
    // Reads the language into the table and messages over the English entries. False (the
    // English entries only, nothing stored) when the file is missing or malformed.
    bool LoadLanguage(const std::string& lang);
    void UpdateTranslation();
    void ChangeFonts();
    std::vector<Text*> ReturnTextsWithName(std::string_view name) const;

    void Fields(FieldVisitor& visitor) override;
    static void RegisterMethods(MethodRegistry<LanguageManager>& r);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSceneLoaded(const Scene& scene);
    void ShowFlag();
    // The font a translated text gets in the chosen language, or none for its own.
    std::optional<std::string> ScriptFont() const;

    SceneManager::Subscription sceneLoaded_;
};
