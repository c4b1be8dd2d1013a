/*
 * Checks that choosing a language through LanguagePicker reaches the translated text, the stored
 * preference, the flag on the button and the panel. Scene references tie the picker to the panel
 * and to the object holding LanguageManager, so a change to an object's name or place must be
 * repeated in those paths. Open shows the panel with the current language marked; Choose switches
 * and closes it for a known code and leaves things as they were for an unknown one. The fixture
 * loads the scene in its constructor, so tests begin with English applied.
 */
#include "game/text/LanguagePicker.h"

#include "support/TempDir.h"

#include "game/core/GameComponents.h"
#include "game/core/GameState.h"
#include "game/text/LanguageManager.h"
#include "platform/io/Application.h"
#include "platform/io/File.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The main menu's language button and panel with two flags, over the packaged language files.
constexpr const char* kPickerScene = R"(<scene name="Meni scena">
  <object name="ScriptsHolder">
    <LanguageManager>
      <currentLangugeImage ref="/Canvas/Btn_Language/Flag"/>
      <rootOfLanguages ref="/Canvas/LanguagePanel/Card/Languages"/>
    </LanguageManager>
    <LanguagePicker><panel ref="/Canvas/LanguagePanel"/><languages ref="/ScriptsHolder"/></LanguagePicker>
  </object>
  <object name="Canvas">
    <RectTransform/>
    <object name="_Foot"><RectTransform/><Text text="Foot"/></object>
    <object name="Btn_Language"><RectTransform/>
      <object name="Flag"><RectTransform/><Image/></object>
    </object>
    <object name="LanguagePanel" active="0">
      <RectTransform/><CanvasGroup/><FadeToggle/>
      <object name="Card"><RectTransform/>
        <object name="Languages"><RectTransform/>
          <object name="eng"><RectTransform/><Image/>
            <object name="Name"><RectTransform/><Text text="English"/></object>
          </object>
          <object name="de"><RectTransform/><Image/>
            <object name="Name"><RectTransform/><Text text="Deutsch"/></object>
          </object>
        </object>
      </object>
    </object>
  </object>
</scene>)";

class LanguagePickerTest : public ::testing::Test {
protected:
    LanguagePickerTest() {
        RegisterAllComponents();
        Application::SetAssetsPath(NA_ASSET_DIR);
        File::WriteAllTextAtomic((dir_ / "Meni scena.xml").string(), kPickerScene);
        SceneManager::SetBuildList({{"Meni scena", (dir_ / "Meni scena").string()}});
        PlayerPrefs::Open((dir_ / "prefs.sqlite").string());
        runtime_ = std::make_unique<Runtime>();
        runtime_->CreateScene("Start");
        SceneManager::LoadScene("Meni scena");
        // Two frames bring the new scene up. The lookups below dereference what they find, so they
        // can't run earlier.
        runtime_->Step();
        runtime_->Step();
        // The scene gives the flags no sprites, so each gets its own small texture here. Two
        // separate objects let a test tell by pointer which flag the button shows.
        for (const char* code : {"eng", "de"}) {
            Flag(code).sprite = Sprite{};
            Flag(code).sprite->texture = std::make_shared<Texture2D>(2, 2);
        }
        picker = GameObject::Find("/ScriptsHolder")->GetComponent<LanguagePicker>();
        panel = &Under("LanguagePanel");
    }
    ~LanguagePickerTest() override {
        // Destroys the scene's objects before the preferences and paths they may use are closed or
        // cleared. From here on picker and panel are dangling.
        runtime_.reset();
        GameState::Reset();
        PlayerPrefs::Close();
        SceneManager::SetBuildList({});
        Application::SetAssetsPath("");
    }

    // The panel starts inactive, so its flags are found below the canvas.
    static GameObject& Under(const std::string& path) {
        // The path is relative to the canvas, which is active, and must exist because the result
        // is dereferenced.
        return GameObject::Find("/Canvas")->transform().Find(path)->gameObject();
    }
    static Image& Flag(const std::string& code) {
        return *Under("LanguagePanel/Card/Languages/" + code).GetComponent<Image>();
    }
    static const Text& Name(const std::string& code) {
        return *Under("LanguagePanel/Card/Languages/" + code + "/Name").GetComponent<Text>();
    }
    static const Text& Foot() { return *GameObject::Find("/Canvas/_Foot")->GetComponent<Text>(); }
    static const Image& ButtonFlag() {
        return *GameObject::Find("/Canvas/Btn_Language/Flag")->GetComponent<Image>();
    }
    // Counts time in sixtieths of a second and runs one frame for each, so Seconds(0.5f) makes
    // about 30 steps. The runtime's own frame time is not consulted.
    void Seconds(float s) {
        for (float t = 0.0f; t < s; t += 1.0f / 60.0f) {
            runtime_->Step();
        }
    }

    TempDir dir_;
    std::unique_ptr<Runtime> runtime_;
    // Both pointers refer to objects in the loaded scene; the fixture does not own them.
    LanguagePicker* picker = nullptr;
    GameObject* panel = nullptr;
};

TEST_F(LanguagePickerTest, AFlagSwitchesTheTextsShowsItsFlagAndClosesThePanel) {
    ASSERT_NE(picker, nullptr);
    EXPECT_FALSE(picker->isOpen());
    picker->Open();
    EXPECT_TRUE(picker->isOpen());
    EXPECT_EQ(Name("eng").fontStyle, "Bold") << "the language in use is marked";
    EXPECT_EQ(Name("de").fontStyle, "Regular");

    picker->Choose("de");
    // This word comes from the packaged German file, not from the test, so editing that
    // translation changes the expected value.
    EXPECT_EQ(Foot().text, "Fuß");
    EXPECT_EQ(PlayerPrefs::GetString("ChosenLanguage"), "de");
    ASSERT_TRUE(ButtonFlag().sprite.has_value());
    // Compares pointers, so the button must share the German flag's texture, and an equal-sized
    // copy would not pass.
    EXPECT_EQ(ButtonFlag().sprite->texture, Flag("de").sprite->texture);
    EXPECT_EQ(Name("de").fontStyle, "Bold");
    EXPECT_EQ(Name("eng").fontStyle, "Regular");
    // The picker counts as closed immediately, while the panel object is checked only after half a
    // second, which leaves time for its fade.
    EXPECT_FALSE(picker->isOpen());
    Seconds(0.5f);
    EXPECT_FALSE(panel->activeSelf()) << "faded out";
}

TEST_F(LanguagePickerTest, ACodeWithoutAFileChangesNothing) {
    picker->Open();
    picker->Choose("xx");
    EXPECT_EQ(Foot().text, "Foot");
    // "eng" was stored when the scene first loaded, so this shows that the unknown code did not
    // replace it.
    EXPECT_EQ(PlayerPrefs::GetString("ChosenLanguage"), "eng");
    EXPECT_TRUE(picker->isOpen());
}

} // namespace
