/*
 * Tests the privacy policy at two levels: the parser on short XML strings, and the whole panel in
 * a scene that reads its resource from an assets folder. Build points the assets path at the
 * packaged files or a temporary folder, wires the loader's fields and steps the runtime so that
 * the texts get filled. Opening a link or an e-mail address leaves a URL request with the
 * application, which the tests take and inspect. The last test uses the same scene's menu manager
 * to check how alerts are queued.
 */
#include "game/menus/PrivacyPolicyLoader.h"
#include "game/core/GameComponents.h"
#include "game/core/GameState.h"
#include "game/core/SC.h"
#include "game/menus/MenuManager.h"
#include "platform/input/RawInput.h"
#include "platform/io/Application.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

TEST(PrivacyPolicyTextTest, PartsAreReadByNameInDocumentOrder) {
    const struct {
        const char* xml;
        const char* body;
        const char* link;
        const char* email;
    } cases[] = {
        {R"(<r><string name="name_of_account">Studio</string>
              <string name="privacy_policy_body_text">  We keep
                 nothing. </string>
              <string name="privacy_policy_link_text"><a>https://a.example/p</a></string>
              <string name="email">me@a.example</string></r>)",
         "Studio\n\nWe keep nothing.", "https://a.example/p", "me@a.example"},
        {R"(<r><string name="privacy_policy_body_text">Body</string>
              <string name="name_of_account">Studio</string>
              <string name="other">ignored</string>
              <string name="email">me@</string><string name="email">a.example</string></r>)",
         "Body\n\nStudio", "", "me@a.example"},
    };
    for (const auto& c : cases) {
        const auto texts = PrivacyPolicyText::Parse(c.xml);
        ASSERT_TRUE(texts.has_value()) << c.xml;
        EXPECT_EQ(texts->body, c.body);
        EXPECT_EQ(texts->link, c.link);
        EXPECT_EQ(texts->email, c.email);
    }
    // Mismatched tags and empty input both give no value at all, rather than a result with empty
    // fields.
    EXPECT_FALSE(PrivacyPolicyText::Parse("<r><string name=\"email\">x</r>").has_value());
    EXPECT_FALSE(PrivacyPolicyText::Parse("").has_value());
}

// The panel as the main menu has it: its canvas group, texts, content and two buttons, and a
// menu manager on "ScriptsHolder" for the privacy button.
class PrivacyPolicyLoaderTest : public ::testing::Test {
protected:
    // The assets path is left to Build, since each test chooses its own folder.
    PrivacyPolicyLoaderTest() {
        RawInput::Reset();
        GameState::Reset();
        RegisterAllComponents();
        runtime.CreateScene("Meni scena", 0);
    }
    ~PrivacyPolicyLoaderTest() override {
        Application::SetAssetsPath("");
        GameState::Reset();
    }

    // The path is set before the loader exists and the fields are wired before the first step, so
    // work done during a frame finds both ready. To call it twice in one test, destroy the earlier
    // panel and "ScriptsHolder" first, as the missing-resource test does.
    void Build(const std::string& assets) {
        Application::SetAssetsPath(assets);
        GameObject* root = GameObject::Create(PrivacyPolicyLoader::kObjectName);
        root->AddComponent<RectTransform>();
        group = &root->AddComponent<CanvasGroup>();
        loader = &root->AddComponent<PrivacyPolicyLoader>();
        loader->privacyPanel = group;
        GameObject* content = GameObject::Create("Content", &root->transform());
        loader->contentHolder = content;
        body = &GameObject::Create("PolicyText", &content->transform())->AddComponent<Text>();
        loader->privacyPolicyText = body;
        loader->privacyPolicyTitleText =
            &GameObject::Create("_PrivacyTitle", &root->transform())->AddComponent<Text>();
        link = &GameObject::Create("Btn_PrivacyLink", &root->transform())->AddComponent<Button>();
        email = &GameObject::Create("Btn_PrivacyEmail", &root->transform())->AddComponent<Button>();
        loader->linkButton = link;
        loader->emailButton = email;
        GameObject::Create("ScriptsHolder")->AddComponent<MenuManager>();
        // Several steps leave room for start-up work that is spread over more than one frame.
        for (int i = 0; i < 5; ++i) {
            runtime.Step();
        }
    }
    // Shown and Hidden are not opposites: a half-faded group is neither, and so is an invisible
    // one that still blocks touches. The exact comparisons demand the end values.
    bool Shown() const { return group->alpha == 1.0f && group->blocksRaycasts; }
    bool Hidden() const {
        return group->alpha == 0.0f && !group->blocksRaycasts && !group->interactable;
    }

    Runtime runtime;
    CanvasGroup* group = nullptr;
    PrivacyPolicyLoader* loader = nullptr;
    Text* body = nullptr;
    Button* link = nullptr;
    Button* email = nullptr;
};

TEST_F(PrivacyPolicyLoaderTest, HiddenAndLettingTouchesThroughUntilThePrivacyButton) {
    Build(NA_ASSET_DIR);
    EXPECT_TRUE(Hidden());
    EXPECT_EQ(loader->privacyPolicyTitleText->text, "Privacy Policy");
    // Hiding goes through the canvas group, so the content object stays active meanwhile.
    EXPECT_TRUE(loader->contentHolder->activeSelf());

    // Build gives the menu manager no reference to the loader, so Privacy has to reach the panel
    // by itself.
    SC::menuManager->Privacy();
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(group->interactable);
    loader->DisablePanel();
    EXPECT_TRUE(Hidden());
}

TEST_F(PrivacyPolicyLoaderTest, ThePackagedPolicyFillsThePanelAndItsButtonsOpenThroughTheHost) {
    Build(NA_ASSET_DIR);
    EXPECT_TRUE(body->text.starts_with("Nail Atelier")) << body->text;
    EXPECT_NE(body->text.find("no adverts"), std::string::npos);
    EXPECT_TRUE(link->interactable());
    EXPECT_TRUE(email->interactable());
    // Empties the queue first, so that older requests are not counted with the two made below.
    Application::TakeURLRequests();
    loader->GoToSitePrivacyPolicy();
    loader->GoToEmail();
    const std::vector<std::string> urls = Application::TakeURLRequests();
    // The indexes below need both entries. They follow the order of the calls: the link, then the
    // e-mail.
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_TRUE(urls[0].starts_with("https://")) << urls[0];
    EXPECT_EQ(urls[1], "mailto:" + loader->emailPrivacyPolicy);

    // Exactly one address in the file, so the two e-mail parts cannot make a wrong one.
    std::ifstream file(std::string(NA_ASSET_DIR) + "/Resources/privacy_policy.xml");
    const std::string xml{std::istreambuf_iterator<char>(file), {}};
    // Counts in the raw text, so an "@" in an XML comment or in another string would count as
    // well.
    EXPECT_EQ(std::count(xml.begin(), xml.end(), '@'), 1);
}

TEST_F(PrivacyPolicyLoaderTest, AMissingOrMalformedResourceShowsTheFallbackWithoutButtons) {
    // Null stands for no file at all, and the other text breaks off inside an attribute. The cast
    // is needed because a bare nullptr has a type of its own, and the list could not be deduced as
    // one of const char pointers.
    for (const char* content : {static_cast<const char*>(nullptr), "<resources><string name="}) {
        // Two panels are built in one test, and the constructor's reset covers only the first.
        GameState::Reset();
        TempDir assets;
        if (content != nullptr) {
            std::filesystem::create_directories(assets / "Resources");
            // The unnamed stream is destroyed at the end of the statement, so the file is flushed
            // and closed before Build reads it.
            std::ofstream(assets / "Resources" / "privacy_policy.xml") << content;
        }
        Build(assets.Path().string());
        EXPECT_EQ(body->text, PrivacyPolicyLoader::kFallback);
        EXPECT_FALSE(link->interactable());
        EXPECT_FALSE(email->interactable());
        Application::TakeURLRequests();
        // Called directly, past the disabled buttons, so the methods themselves must decline when
        // there is no address.
        loader->GoToSitePrivacyPolicy();
        loader->GoToEmail();
        EXPECT_TRUE(Application::TakeURLRequests().empty());
        // Removed at once, so that the next round does not meet objects of the same names. The
        // fixture's pointers are stale from here until Build sets them again.
        Object::DestroyImmediate(&loader->gameObject());
        Object::DestroyImmediate(GameObject::Find("ScriptsHolder"));
    }
}

TEST_F(PrivacyPolicyLoaderTest, HostOutcomesQueueAlertsUnlessTheSameTextWaits) {
    Build(NA_ASSET_DIR);
    MenuManager* menu = SC::menuManager.get();
    // Cleared so that alerts queued during start-up do not count below.
    menu->listOfCommentsForAlert.clear();
    menu->listOfMessagesForAlert.clear();
    // No frame runs between the calls, so the first text is still waiting when it comes again:
    // three calls leave two entries, in the order of their first appearance.
    menu->ShowHostAlert("Image saved to Pictures/Nail Atelier");
    menu->ShowHostAlert("The link was not opened: refused.");
    menu->ShowHostAlert("Image saved to Pictures/Nail Atelier");
    EXPECT_EQ(menu->listOfCommentsForAlert,
              (std::vector<std::string>{"Image saved to Pictures/Nail Atelier",
                                        "The link was not opened: refused."}));
}

} // namespace
