/*
 * Runs LanguageManager in a loaded scene and checks which texts, fonts and messages each language
 * file leaves behind. The fixture writes small language files, font resources and a scene into a
 * temporary directory, points the search root, build list and preferences there, and starts a
 * runtime. Each test calls LoadScene before it touches the manager, and most then switch language.
 * Results are read from the manager's static containers, the stored preference and the captured
 * log. Since much of this state is global, the fixture's destructor has to undo what its
 * constructor set.
 */
#include "game/text/LanguageManager.h"

#include "support/TempDir.h"

#include "game/core/GameComponents.h"
#include "game/core/GameState.h"
#include "platform/io/Application.h"
#include "platform/io/File.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/io/Resources.h"
#include "platform/log/Debug.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneManager.h"
#include "platform/text/ArabicShaper.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Two "_Hand" texts with different fonts, one in an inactive panel. "_Missing", which French
// lacks, comes first, so a missing key must not shift the fonts of the texts after it; "Label"
// is not translatable even though a file has its name.
constexpr const char* kScene = R"(<scene name="Meni scena">
  <object name="ScriptsHolder"><LanguageManager/></object>
  <object name="Canvas">
    <RectTransform/>
    <object name="_Missing"><RectTransform/><Text text="Only English" font="Mono"/></object>
    <object name="_Hand"><RectTransform/><Text text="Hand" font="Serif"/></object>
    <object name="Panel" active="0">
      <RectTransform/>
      <object name="_Foot"><RectTransform/><Text text="Foot" font="Sans"/></object>
      <object name="_Hand"><RectTransform/><Text text="Hand" font="Mono"/></object>
    </object>
    <object name="Label"><RectTransform/><Text text="Keep me" font="Serif"/></object>
  </object>
</scene>)";

// Maps a language code to the text of its file. The keys are matched against object names in
// kScene, so renaming an object there means renaming its key here. The last three entries carry
// one oddity each: "dup" repeats a key, "empty" has a key and a message without content ahead of
// filled ones, and "broken" closes an element with the wrong tag.
const std::map<std::string, std::string> kFiles = {
    {"eng", "<XML><_Missing>Only English</_Missing><_Hand>Hand</_Hand><_Foot>Foot</_Foot>"
            "<message>m0</message><message>m1</message><message>m2</message>"
            "<notification>New</notification></XML>"},
    // No "_Missing", one message only.
    {"fr", "<XML><_Hand>Main</_Hand><_Foot>Pied</_Foot><Label>Etiquette</Label>"
           "<message>f0</message></XML>"},
    {"ko", "<XML><_Missing>누락</_Missing><_Hand>손</_Hand><_Foot>발</_Foot></XML>"},
    {"ru", "<XML><_Missing>Нет</_Missing><_Hand>Рука</_Hand><_Foot>Нога</_Foot></XML>"},
    {"jp", "<XML><_Missing>なし</_Missing><_Hand>手</_Hand><_Foot>足</_Foot></XML>"},
    {"ar", "<XML><_Missing>مفقود</_Missing><_Hand>يد</_Hand><_Foot>قدم (1)</_Foot>"
           "<message>مرحبا بك</message><notification>تصميم جديد</notification></XML>"},
    {"dup", "<XML><_Hand>first</_Hand><_Hand>second</_Hand></XML>"},
    {"empty", "<XML><_Hand/><_Foot>Pied</_Foot><message/><message>e1</message></XML>"},
    {"broken", "<XML><_Hand>Main</_Foot></XML>"},
};

class CaptureSink : public LogSink {
public:
    void Write(const LogEntry& entry) override { lines.push_back(entry.message); }
    // Compares whole messages, so a changed word or full stop in what the manager logs makes the
    // lookup fail.
    bool Has(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    std::vector<std::string> lines;
};

class LanguageManagerTest : public ::testing::Test {
protected:
    // Files, paths, preferences and the log sink are all in place before the runtime is created,
    // so whatever a scene reads or logs on loading already goes through them.
    LanguageManagerTest() {
        RegisterAllComponents();
        Application::SetAssetsPath(NA_ASSET_DIR);
        for (const auto& [code, text] : kFiles) {
            Write("XML/Languages/Language_" + code, text);
        }
        // Each family string is different, so the font in an expected value tells which resource
        // supplied it: "Korean Face" can only come from hline, and plain "Wide Face" only from
        // ArialPitanja.
        Write("Fonts/hline", R"(<Font family="Korean Face"/>)");
        Write("Fonts/ArialPitanja", R"(<Font family="Wide Face"/>)");
        Write("Fonts/Japanese", R"(<Font family="Wide Face, Japanese Face"/>)");
        Resources::AddSearchRoot(dir_.Path().string());
        File::WriteAllTextAtomic((dir_ / "Meni scena.xml").string(), kScene);
        // The first string is the name that LoadScene passes. The path leaves out ".xml", although
        // the file written above has it.
        SceneManager::SetBuildList({{"Meni scena", (dir_ / "Meni scena").string()}});
        // The store lies in this test's own directory, so no language chosen by an earlier test is
        // found.
        PlayerPrefs::Open((dir_ / "prefs.sqlite").string());
        Debug::PushSink(&log_);
        runtime_ = std::make_unique<Runtime>();
        runtime_->CreateScene("Start");
    }
    ~LanguageManagerTest() override {
        // The runtime goes first, while the sink, preferences and search roots that its objects
        // may use still exist. Only then is the global state cleared for the next test.
        runtime_.reset();
        // The sink was registered by raw pointer, so it must be removed before log_ is destroyed.
        Debug::PopSink(&log_);
        GameState::Reset();
        PlayerPrefs::Close();
        SceneManager::SetBuildList({});
        Resources::ClearSearchRoots();
        Application::SetAssetsPath("");
    }

    // Takes a resource name without its extension and stores the text below Resources with ".xml"
    // added. Writing a name again replaces the earlier text, which the test of the unusable font
    // relies on.
    void Write(const std::string& resource, const std::string& text) {
        const auto path = dir_ / "Resources" / (resource + ".xml");
        // Names may contain folders, such as "XML/Languages/Language_eng", and these don't exist
        // in a new temporary directory.
        std::filesystem::create_directories(path.parent_path());
        File::WriteAllTextAtomic(path.string(), text);
    }
    // Requests the scene and runs two frames, after which the new scene's manager exists and has
    // applied a language. Tests that need a stored preference or a changed resource must set it
    // before this call.
    void LoadScene() {
        SceneManager::LoadScene("Meni scena");
        runtime_->Step();
        runtime_->Step();
    }
    // Valid only after LoadScene, because it dereferences the instance pointer.
    static LanguageManager& Manager() { return *LanguageManager::Instance(); }
    // Every collected text as "name=text/font", in collection order.
    static std::vector<std::string> Shown() {
        // The order follows the scene file and includes the inactive panel: 0 is _Missing, 1 the
        // Serif _Hand, 2 _Foot and 3 the Mono _Hand. Tests index into the result on that basis.
        std::vector<std::string> shown;
        for (const ObjectRef<Text>& text : LanguageManager::textForTranslation) {
            shown.push_back(text->gameObject().name + "=" + text->text + "/" + text->font);
        }
        return shown;
    }
    // Looked up by path because this text is not among the collected ones, so Shown() can't report
    // it.
    static const Text& Label() { return *GameObject::Find("/Canvas/Label")->GetComponent<Text>(); }

    // Declared first so that it is destroyed last: members go in reverse order, and the directory
    // outlives the sink.
    TempDir dir_;
    CaptureSink log_;
    // Held by pointer so that it can be created after the setup above and dropped before the rest
    // of the teardown.
    std::unique_ptr<Runtime> runtime_;
};

TEST_F(LanguageManagerTest, FirstRunLoadsEnglishAndStoresIt) {
    LoadScene();
    ASSERT_NE(LanguageManager::Instance(), nullptr);
    EXPECT_EQ(Manager().chosenLanguage, "eng");
    EXPECT_EQ(PlayerPrefs::GetString("ChosenLanguage"), "eng");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"_Missing=Only English/Mono", "_Hand=Hand/Serif",
                                                 "_Foot=Foot/Sans", "_Hand=Hand/Mono"}));
    EXPECT_EQ(LanguageManager::messages, (std::vector<std::string>{"m0", "m1", "m2"}));
    EXPECT_EQ(LanguageManager::notificationText, "New");
    // Two objects share this name, one of them in the inactive panel, and both must be returned.
    EXPECT_EQ(Manager().ReturnTextsWithName("_Hand").size(), 2u);
}

TEST_F(LanguageManagerTest, TheStoredChoiceIsAppliedWhenTheSceneLoads) {
    // Has to be stored before the scene loads, since no SetLanguage call follows to apply it.
    PlayerPrefs::SetString("ChosenLanguage", "fr");
    LoadScene();
    EXPECT_EQ(Manager().chosenLanguage, "fr");
    EXPECT_EQ(Shown()[1], "_Hand=Main/Serif");
}

// Each switch gives every translated text its script's font, or back the one it was collected
// with; a key the language lacks keeps the English text (and says so); the messages it lacks
// are the English ones; the non-"_" label never changes.
TEST_F(LanguageManagerTest, SwitchingWritesTextsAndFontsByScript) {
    LoadScene();
    struct Case {
        const char* code;
        std::vector<std::string> shown;
        std::vector<std::string> messages;
    };
    // The order is part of the test. French comes straight after Korean, so _Missing must return
    // to its English text and Mono font instead of keeping the Korean ones, and English comes last
    // to show that everything is restored after Japanese.
    const std::vector<Case> cases = {
        {"ko",
         {"_Missing=누락/Korean Face", "_Hand=손/Korean Face", "_Foot=발/Korean Face",
          "_Hand=손/Korean Face"},
         {"m0", "m1", "m2"}},
        {"fr",
         {"_Missing=Only English/Mono", "_Hand=Main/Serif", "_Foot=Pied/Sans", "_Hand=Main/Mono"},
         {"f0", "m1", "m2"}},
        {"ru",
         {"_Missing=Нет/Wide Face", "_Hand=Рука/Wide Face", "_Foot=Нога/Wide Face",
          "_Hand=Рука/Wide Face"},
         {"m0", "m1", "m2"}},
        // Japanese: the wide face with the Japanese ideographs ahead of the Chinese ones.
        {"jp",
         {"_Missing=なし/Wide Face, Japanese Face", "_Hand=手/Wide Face, Japanese Face",
          "_Foot=足/Wide Face, Japanese Face", "_Hand=手/Wide Face, Japanese Face"},
         {"m0", "m1", "m2"}},
        {"eng",
         {"_Missing=Only English/Mono", "_Hand=Hand/Serif", "_Foot=Foot/Sans", "_Hand=Hand/Mono"},
         {"m0", "m1", "m2"}},
    };
    for (const Case& c : cases) {
        log_.lines.clear();
        Manager().SetLanguage(c.code);
        EXPECT_EQ(Manager().chosenLanguage, c.code);
        EXPECT_EQ(PlayerPrefs::GetString("ChosenLanguage"), c.code);
        EXPECT_EQ(Shown(), c.shown) << c.code;
        // Messages fall back index by index: French supplies only index 0, which gives f0, m1, m2.
        EXPECT_EQ(LanguageManager::messages, c.messages) << c.code;
        EXPECT_EQ(Label().text, "Keep me") << c.code;
        EXPECT_EQ(Label().font, "Serif") << c.code;
    }
    // The log was cleared on each pass and the last pass was English, so French is chosen again to
    // produce its missing-key message.
    Manager().SetLanguage("fr");
    EXPECT_TRUE(log_.Has("Nema teksta za _Missing"));
}

TEST_F(LanguageManagerTest, ArabicIsShapedWhenRead) {
    LoadScene();
    Manager().SetLanguage("ar");
    EXPECT_EQ(Shown()[0], "_Missing=" + ArabicShaper::Fix("مفقود") + "/Wide Face");
    std::vector<std::string> values = LanguageManager::messages;
    values.push_back(LanguageManager::notificationText);
    for (const auto& [key, value] : LanguageManager::stringsForTranslation) {
        values.push_back(value);
    }
    for (const std::string& value : values) {
        // U+0621 to U+064A holds the base Arabic letters, while shaping yields presentation forms
        // outside that range, so a hit means the value was stored as read. English fallback
        // messages, digits and brackets pass.
        for (const char32_t cp : Utf8::Decode(value)) {
            EXPECT_FALSE(cp >= 0x0621 && cp <= 0x064A) << value << " holds an unshaped letter";
        }
    }
    EXPECT_EQ(LanguageManager::messages.size(), 3u) << "the English messages fill the rest";
}

TEST_F(LanguageManagerTest, FileFaults) {
    LoadScene();
    Manager().SetLanguage("dup");
    // The first value is kept; the repeated key is only logged.
    EXPECT_EQ(LanguageManager::stringsForTranslation.at("_Hand"), "first");
    EXPECT_TRUE(log_.Has("Elemenat _Hand vec postoji."));

    // An empty element is an empty value and the next entry stays whole.
    Manager().SetLanguage("empty");
    // at() throws for a missing key, so this also shows that the empty element still made an
    // entry.
    EXPECT_EQ(LanguageManager::stringsForTranslation.at("_Hand"), "");
    EXPECT_EQ(LanguageManager::stringsForTranslation.at("_Foot"), "Pied");
    // An empty message falls back to English when shown.
    EXPECT_EQ(LanguageManager::Message(0, "fallback"), "fallback");
    EXPECT_EQ(LanguageManager::Message(1, "fallback"), "e1");
    // An index past the end of the list also gives the caller's fallback.
    EXPECT_EQ(LanguageManager::Message(99, "fallback"), "fallback");

    // A code without a file, or with a malformed one, shows English and is not remembered.
    for (const char* code : {"zz", "broken"}) {
        // French goes first so that leftover French text would show, and so that the stored
        // preference differs from the "eng" expected below.
        Manager().SetLanguage("fr");
        EXPECT_FALSE(Manager().LoadLanguage(code)) << code;
        // LoadLanguage is called directly here, so the step that brings the shown texts and fonts
        // up to date is made by hand.
        Manager().ChangeFonts();
        EXPECT_EQ(Manager().chosenLanguage, "eng") << code;
        EXPECT_EQ(PlayerPrefs::GetString("ChosenLanguage"), "fr") << code;
        EXPECT_EQ(Shown()[1], "_Hand=Hand/Serif") << code;
        EXPECT_EQ(LanguageManager::messages.size(), 3u) << code;
    }
}

// Russian takes its font from ArialPitanja, whose root element is no longer a font here. The
// translation must still be applied, while each text keeps its own font: Serif at index 1 and Mono
// at index 3.
TEST_F(LanguageManagerTest, AFontResourceThatIsNotAFontKeepsTheCollectedFont) {
    Write("Fonts/ArialPitanja", "<Shop><Item/></Shop>");
    LoadScene();
    Manager().SetLanguage("ru");
    EXPECT_EQ(Shown()[1], "_Hand=Рука/Serif");
    EXPECT_EQ(Shown()[3], "_Hand=Рука/Mono");
}

} // namespace
