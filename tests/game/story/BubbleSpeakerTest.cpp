/*
 * Checks that a speaker's Talk layer rises while the welcome bubble types and falls when the
 * typing ends or the bubble is closed. The constructor puts an actor and a bubble into one scene
 * and hooks a call to Talk onto each of the two typing events. The tests then step the runtime and
 * read the layer's weight. Whether the bubble appears at all depends on a flag in PlayerPrefs,
 * kept in a temporary folder.
 */
#include "game/core/GameComponents.h"
#include "game/core/GameState.h"
#include "game/story/ActorControl.h"
#include "game/text/TextBox.h"
#include "game/text/TextInBuble.h"
#include "game/text/WelcomeBubble.h"
#include "platform/anim/Animator.h"
#include "platform/io/Application.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/Text.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The main menu's welcome bubble with a speaker beside it: the bubble's typing hooks call the
// actor's Talk as the scene wires them.
class BubbleSpeakerTest : public ::testing::Test {
protected:
    BubbleSpeakerTest() {
        RegisterAllComponents();
        Application::SetAssetsPath(NA_ASSET_DIR);
        PlayerPrefs::Open((dir_ / "prefs.sqlite").string());
        runtime_.CreateScene("Meni scena", 0);

        GameObject* figure = GameObject::Create("Me");
        auto controller = std::make_shared<AnimatorController>();
        for (const char* name : {"Base", "Talk"}) {
            AnimatorLayer layer;
            layer.name = name;
            layer.defaultWeight = 0.0f;
            layer.states.push_back(AnimatorState{"Idle", nullptr, 1.0f, {}});
            controller->layers.push_back(std::move(layer));
        }
        figure->AddComponent<Animator>().runtimeAnimatorController = controller;
        actor = &figure->AddComponent<ActorControl>();

        bubbleObject = GameObject::Create("WelcomeBubble");
        GameObject* card = GameObject::Create("Card", &bubbleObject->transform());
        for (const char* name : {"_Welcome1", "_Welcome2"}) {
            GameObject* label = GameObject::Create(name, &card->transform());
            label->AddComponent<Text>();
            label->AddComponent<TextBox>();
        }
        bubbleObject->AddComponent<TextInBuble>();
        welcome = &bubbleObject->AddComponent<WelcomeBubble>();
        welcome->onTypingStarted.Add(TalkCall(figure, true));
        welcome->onTypingEnded.Add(TalkCall(figure, false));
    }
    // The database is closed here, before the members go in reverse order: runtime_ first and the
    // folder dir_ last.
    ~BubbleSpeakerTest() override {
        GameState::Reset();
        PlayerPrefs::Close();
        Application::SetAssetsPath("");
    }

    // Component and method are given as text, so renaming ActorControl or Talk breaks this hook
    // without a compile error.
    static PersistentCall TalkCall(GameObject* figure, bool on) {
        PersistentCall call;
        call.target = figure;
        call.component = "ActorControl";
        call.method = "Talk";
        call.argument = "bool";
        call.boolArgument = on;
        return call;
    }
    void Seconds(float s) {
        for (float t = 0.0f; t < s; t += 1.0f / 60.0f) {
            runtime_.Step();
        }
    }
    float Talking() { return actor->GetEmoLayer("Talk"); }

    TempDir dir_;
    Runtime runtime_;
    ActorControl* actor = nullptr;
    GameObject* bubbleObject = nullptr;
    WelcomeBubble* welcome = nullptr;
};

TEST_F(BubbleSpeakerTest, TheSpeakerTalksWhileTheLinesTypeAndStopsWhenTheyAreDone) {
    runtime_.Step();
    // Longer than the half second the Talk blend takes, so the weight can be expected at exactly
    // 1.
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(Talking(), 1.0f) << "talking while the first line types";
    ASSERT_TRUE(bubbleObject->GetComponent<TextInBuble>()->IsTyping());
    Seconds(5.0f);
    EXPECT_FALSE(bubbleObject->GetComponent<TextInBuble>()->IsTyping());
    EXPECT_FLOAT_EQ(Talking(), 0.0f) << "quiet once both lines are typed";
    EXPECT_TRUE(bubbleObject->activeSelf()) << "the bubble stays up a little longer";
}

TEST_F(BubbleSpeakerTest, ClosingTheBubbleMidSentenceEndsTheTalkOnce) {
    runtime_.Step();
    Seconds(0.6f);
    welcome->Close();
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(Talking(), 0.0f);
    actor->Talk(true); // a later talk is not undone by the bubble's own ending
    // The first test sees both lines typed in under 6 s. Waiting 8 s goes past the point where an
    // unstopped bubble would have ended its typing and pulled the weight down again.
    Seconds(8.0f);
    EXPECT_FLOAT_EQ(Talking(), 1.0f);
}

TEST_F(BubbleSpeakerTest, NoTalkOnLaterStartsWhenTheBubbleStaysHidden) {
    // The flag is written after the bubble was built but before the first step, which is early
    // enough to keep it hidden.
    PlayerPrefs::SetInt(WelcomeBubble::kShownKey, 1);
    runtime_.Step();
    Seconds(0.6f);
    EXPECT_FALSE(bubbleObject->activeSelf());
    EXPECT_FLOAT_EQ(Talking(), 0.0f);
}

} // namespace
