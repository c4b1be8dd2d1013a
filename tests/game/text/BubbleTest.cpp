/*
 * Checks when the welcome bubble shows, how its two lines type one after the other, and what a
 * language switch or a tap does to it. Start() builds a new runtime and bubble over the same
 * settings file, so a second call acts as the next launch of the game. Tests replace the bubble's
 * language function to supply their own messages and then call LanguageChange() to apply them.
 */
#include "game/core/GameComponents.h"
#include "game/core/GameState.h"
#include "game/text/TextBox.h"
#include "game/text/TextInBuble.h"
#include "game/text/WelcomeBubble.h"
#include "platform/io/Application.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/Text.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The welcome bubble as the main menu has it: a root with the bubble components and a card whose
// two labels type their lines. Each Start() is a new run of the game on the same settings file.
class BubbleTest : public ::testing::Test {
protected:
    BubbleTest() {
        RegisterAllComponents();
        Application::SetAssetsPath(NA_ASSET_DIR);
    }
    ~BubbleTest() override {
        runtime_.reset();
        GameState::Reset();
        PlayerPrefs::Close();
        Application::SetAssetsPath("");
    }

    // The old runtime goes first, while the settings are still open, and only then is the database
    // closed and opened again. dir_ outlives the restart, and with it the flag that the bubble was
    // shown. With typewriter false the labels get no TextBox.
    void Start(bool typewriter = true) {
        runtime_.reset();
        GameState::Reset();
        PlayerPrefs::Close();
        PlayerPrefs::Open((dir_ / "prefs.sqlite").string());
        runtime_ = std::make_unique<Runtime>();
        runtime_->CreateScene("Meni scena", 0);
        root = GameObject::Create("WelcomeBubble");
        GameObject* card = GameObject::Create("Card", &root->transform());
        text1 = Label("_Welcome1", card, typewriter);
        text2 = Label("_Welcome2", card, typewriter);
        bubble = &root->AddComponent<TextInBuble>();
        welcome = &root->AddComponent<WelcomeBubble>();
        runtime_->Step();
    }
    static Text* Label(const char* name, GameObject* parent, bool typewriter) {
        GameObject* go = GameObject::Create(name, &parent->transform());
        Text* text = &go->AddComponent<Text>();
        if (typewriter) {
            go->AddComponent<TextBox>();
        }
        return text;
    }
    void Seconds(float s) {
        for (float t = 0.0f; t < s; t += 1.0f / 60.0f) {
            runtime_->Step();
        }
    }

    TempDir dir_;
    std::unique_ptr<Runtime> runtime_;
    GameObject* root = nullptr;
    Text* text1 = nullptr;
    Text* text2 = nullptr;
    TextInBuble* bubble = nullptr;
    WelcomeBubble* welcome = nullptr;
};

TEST_F(BubbleTest, ShowsOnTheFirstStartOnlyAndTypesBothLines) {
    Start();
    ASSERT_TRUE(root->activeSelf());
    EXPECT_EQ(bubble->text1.get(), text1);
    EXPECT_EQ(text2->text, "") << "the second line waits for the first";
    Seconds(3.0f);
    EXPECT_EQ(text1->text, "Welcome to Nail Atelier!");
    // The expected text goes through FormatLine too, since the label holds the formatted line and
    // not the raw message.
    EXPECT_EQ(text2->text, TextBox::FormatLine("Pick a hand or a foot and make it shine.", "eng"));
    Seconds(welcome->showSeconds);
    EXPECT_FALSE(root->activeSelf()) << "closes by itself";

    Start();
    EXPECT_FALSE(root->activeSelf());
}

// A switch while the second line is typing starts both lines over in the new language; nothing
// of the old second line is typed after it.
TEST_F(BubbleTest, ASwitchWhileTypingRetypesBothLines) {
    Start();
    Seconds(1.2f);
    // Guards the premise: if typing speed or the first line's length changes, 1.2 s may no longer
    // fall within the second line.
    ASSERT_FALSE(text2->text.empty()) << "the second line has begun";
    bubble->language = [] {
        return BubbleLanguage{
            "de", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Willkommen", "Los geht's"}};
    };
    bubble->LanguageChange();
    Seconds(0.2f);
    EXPECT_EQ(text2->text, "") << "waits for the new first line";
    Seconds(2.0f);
    EXPECT_EQ(text1->text, "Willkommen");
    EXPECT_EQ(text2->text, "Los geht's");
}

TEST_F(BubbleTest, ATapClosesIt) {
    Start();
    welcome->Close();
    EXPECT_FALSE(root->activeSelf());
}

TEST_F(BubbleTest, PlainLabelsShowTheMessagesAtOnceAndMissingOnesStayEmpty) {
    Start(false);
    bubble->language = [] {
        return BubbleLanguage{
            "ar",
            {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "\u0645\u0631\u062D\u0628\u0627"}};
    };
    bubble->LanguageChange();
    // No step runs after LanguageChange(), so plain labels must be filled within the call.
    EXPECT_EQ(text1->text, TextBox::FormatLine("\u0645\u0631\u062D\u0628\u0627", "ar"));
    EXPECT_EQ(text2->text, "");
}

} // namespace
