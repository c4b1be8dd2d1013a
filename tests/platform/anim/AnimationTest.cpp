/*
 * Plays packaged clips through the Animation component and checks the pose, the events and the
 * playing state after a known number of quarter-second frames. The main fixture puts the player
 * and an event log on one object and the animated parts on its child, so a clip's effect shows in
 * the child's alpha and position and its events in the log. Further tests load animators and clips
 * through scene files, and a separate one samples a clip directly to check blending by weight.
 */
#include "AnimTestSupport.h"

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/log/Debug.h"
#include "platform/math/Mathf.h"
#include "platform/scene/SceneFileReader.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace {

// An object with a "Panel" child (rect + canvas group) that FadeIn animates.
class AnimationTest : public AnimTest {
protected:
    AnimationTest() {
        go = GameObject::Create("Menu");
        // The name matters: FadeIn's curves address their target by the path "Panel" below the
        // object that plays the clip.
        GameObject* panel = GameObject::Create("Panel", &go->transform());
        rect = &panel->AddComponent<RectTransform>();
        group = &panel->AddComponent<CanvasGroup>();
        log = &go->AddComponent<EventLog>();
        animation = &go->AddComponent<Animation>();
        // Switched off so that a clip starts only when a test calls Play; automatic start is
        // tested on an object of its own.
        animation->playAutomatically = false;
        animation->clips = {AnimationFiles::LoadClip("Animations/Test/FadeIn"),
                            AnimationFiles::LoadClip("Animations/Test/Blink")};
    }

    GameObject* go = nullptr;
    RectTransform* rect = nullptr;
    CanvasGroup* group = nullptr;
    EventLog* log = nullptr;
    Animation* animation = nullptr;
};

TEST_F(AnimationTest, PlaysANamedClipToItsEndAndStops) {
    ASSERT_TRUE(animation->Play("FadeIn"));
    EXPECT_EQ(group->alpha, 0.0f) << "the start pose shows at once";
    EXPECT_TRUE(animation->IsPlaying("FadeIn"));
    EXPECT_FALSE(animation->IsPlaying("Blink"));
    // Two steps are half of the one-second clip, so alpha is halfway from 0 to 1 and the position
    // has come to -50. The event sits at the end and must not have been sent yet.
    Steps(2);
    EXPECT_EQ(group->alpha, 0.5f);
    EXPECT_EQ(rect->anchoredPosition().y, -50.0f);
    EXPECT_TRUE(log->calls.empty());
    Steps(2);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_EQ(log->calls, std::vector<std::string>{"OnFadeDone"});
    Steps(2);
    EXPECT_EQ(log->calls.size(), 1u) << "a stopped clip sends nothing";
    EXPECT_EQ(group->alpha, 1.0f);
}

// A negative speed plays the clip from its end back to its start, then stops there.
TEST_F(AnimationTest, ANegativeSpeedPlaysTheClipBackwards) {
    (*animation)["FadeIn"].speed = -1.0f;
    // The speed was set before Play, so playback starts at the end: alpha goes from 1 to 0.5 after
    // two steps and to 0 after four.
    ASSERT_TRUE(animation->Play("FadeIn"));
    EXPECT_EQ(group->alpha, 1.0f) << "the end pose shows at once";
    EXPECT_EQ(log->calls, std::vector<std::string>{"OnFadeDone"}) << "its event is the start now";
    Steps(2);
    EXPECT_EQ(group->alpha, 0.5f);
    EXPECT_TRUE(animation->IsPlaying("FadeIn"));
    Steps(2);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(animation->isPlaying());
    // Arriving at the start must not send the event a second time.
    EXPECT_EQ(log->calls.size(), 1u);
}

TEST_F(AnimationTest, SpeedIsSetByClipNameAndStopHoldsThePose) {
    (*animation)["FadeIn"].speed = 2.0f;
    EXPECT_EQ((*animation)["FadeIn"].speed, 2.0f);
    EXPECT_EQ((*animation)["Blink"].speed, 1.0f);
    // Indexing with an unknown name throws, whereas Play with one logs a warning and returns
    // false.
    EXPECT_THROW((*animation)["Missing"], std::out_of_range);
    animation->Play("FadeIn");
    // One quarter-second frame at double speed covers half a second, hence an alpha of 0.5.
    runtime.Step();
    EXPECT_EQ(group->alpha, 0.5f);
    animation->Stop();
    EXPECT_FALSE(animation->isPlaying());
    runtime.Step();
    EXPECT_EQ(group->alpha, 0.5f);
}

TEST_F(AnimationTest, PlayingAnotherClipStopsTheFirstAndLoopsKeepGoing) {
    animation->Play("FadeIn");
    // Takes alpha to 0.25, the value that must still be there after Blink has taken over.
    runtime.Step();
    animation->Play("Blink");
    EXPECT_FALSE(animation->IsPlaying("FadeIn"));
    Steps(8); // two passes of a looping second
    EXPECT_TRUE(animation->IsPlaying("Blink"));
    EXPECT_EQ(log->calls, (std::vector<std::string>{"OnBlink 7", "OnBlink 7"}));
    EXPECT_EQ(group->alpha, 0.25f) << "FadeIn stopped where it was";
}

TEST_F(AnimationTest, UnknownClipIsAWarning) {
    LogCapture cap;
    EXPECT_FALSE(animation->Play("Missing"));
    EXPECT_TRUE(cap.Contains(LogType::Warning, "Animation: no clip 'Missing' on Menu"));
}

TEST_F(AnimationTest, PlaysItsDefaultClipAutomatically) {
    GameObject* other = GameObject::Create("Other");
    auto& player = other->AddComponent<Animation>();
    // Set before the first step, because the clip is expected to start during that frame without a
    // call to Play.
    player.clip = AnimationFiles::LoadClip("Animations/Test/Hold10");
    runtime.Step();
    EXPECT_TRUE(player.IsPlaying("Hold10"));
    EXPECT_EQ(other->transform().localPosition().x, 10.0f);
}

TEST_F(AnimationTest, SceneFilesSetControllersAndClipsByPath) {
    const std::string text = R"(<scene name="S">
  <object name="Door">
    <Animator controller="Animations/Test/Door" speed="2"/>
  </object>
  <object name="Menu">
    <Animation clip="Animations/Test/Blink" playAutomatically="0">
      <clips><item>Animations/Test/FadeIn</item></clips>
    </Animation>
  </object>
</scene>)";
    ASSERT_TRUE(SceneFileReader::LoadText(text, "anim.xml", scene));
    auto* animator = GameObject::Find("Door")->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    // The scene loader takes controllers from the shared cache, so comparing pointers is enough.
    EXPECT_EQ(animator->runtimeAnimatorController,
              AnimationFiles::LoadController("Animations/Test/Door"));
    EXPECT_EQ(animator->speed, 2.0f);
    auto* player = GameObject::Find("Menu")->GetComponent<Animation>();
    ASSERT_NE(player, nullptr);
    // FadeIn is listed under clips while Blink is given only as the default clip, and both must be
    // found by name.
    EXPECT_NE(player->GetState("FadeIn"), nullptr);
    EXPECT_NE(player->GetState("Blink"), nullptr);
    EXPECT_FALSE(player->playAutomatically);

    // Created after the good scene has loaded, so the errors it holds come from the bad one.
    LogCapture cap;
    const std::string bad = R"(<scene name="S">
  <object name="Door">
    <Animator controller="Animations/Test/Nope"/>
  </object>
</scene>)";
    // A controller that can't be loaded fails the whole scene text instead of leaving an animator
    // without one.
    EXPECT_FALSE(SceneFileReader::LoadText(bad, "bad.xml", scene));
    EXPECT_FALSE(cap.Messages(LogType::Error).empty());
}

} // namespace

namespace {

// A blend of an angle channel takes the short way round the 0/360 seam; other channels lerp.
TEST(AnimationClipBlend, AnglesBlendTheShortWayRound) {
    Runtime runtime;
    runtime.CreateScene("Blend", 0);
    GameObject* joint = GameObject::Create("Joint");
    struct Case {
        const char* property;
        float start;
        float key;
        float expected;
    };
    // Halfway from 340 towards -16, which is the same angle as 344, is 342. From 10 to 350 the
    // short way is 20 degrees down, so half of it gives 0. The position has no seam and is
    // averaged: 340 and -16 give 162.
    for (const Case& c : {Case{"localEulerAngles.x", 340.0f, -16.0f, 342.0f},
                          Case{"localEulerAngles.x", 10.0f, 350.0f, 0.0f},
                          Case{"localPosition.x", 340.0f, -16.0f, 162.0f}}) {
        SCOPED_TRACE(c.property);
        const bool angle = std::string_view(c.property).starts_with("localEuler");
        // The start value goes into the channel under test and the other one is zeroed, as Sample
        // blends from the object's current value.
        joint->transform().SetLocalEulerAngles({angle ? c.start : 0.0f, 0.0f, 0.0f});
        joint->transform().SetLocalPosition({angle ? 0.0f : c.start, 0.0f, 0.0f});
        AnimationClip clip;
        clip.length = 1.0f;
        // Both keys have the same value, so the sampling time has no influence and only the weight
        // decides the result. The empty path addresses the joint itself.
        clip.curves.push_back({"", "", c.property, AnimationCurve{{0.0f, c.key}, {1.0f, c.key}}});
        // The first number is the time, the second the weight of the clip against the present
        // pose.
        clip.Sample(*joint, 0.5f, 0.5f);
        const float got =
            angle ? joint->transform().localEulerAngles().x : joint->transform().localPosition().x;
        // Compares as angles, so a result just below 360 counts as close to 0. For the position
        // case this still works, since a small error stays a small angle.
        EXPECT_NEAR(Mathf::DeltaAngle(got, c.expected), 0.0f, 1e-3f) << got;
    }
}

} // namespace
