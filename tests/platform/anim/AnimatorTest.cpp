#include "AnimTestSupport.h"

#include "platform/anim/Animator.h"
#include "platform/log/Debug.h"

#include <memory>
#include <string>

namespace {

// A two-state controller over the test clips (x held at 0, then at 10) whose single transition
// is given as XML.
std::shared_ptr<AnimatorController> TwoStates(const std::string& transition,
                                              const std::string& secondClip = "Hold10") {
    const std::string text = R"(<controller>
  <parameters><parameter name="Go" type="bool"/><parameter name="Hit" type="trigger"/>
    <parameter name="Level" type="int"/><parameter name="Speed" type="float"/></parameters>
  <layer name="Base">
    <state name="A" clip="Animations/Test/Hold0">)" +
                             transition + R"(</state>
    <state name="B" clip="Animations/Test/)" +
                             secondClip + R"("/>
  </layer>
</controller>)";
    return AnimationFiles::ParseController(text, "inline.controller.xml");
}

class AnimatorTest : public AnimTest {
protected:
    Animator& Make(std::shared_ptr<AnimatorController> controller) {
        go = GameObject::Create("Door");
        auto& animator = go->AddComponent<Animator>();
        animator.runtimeAnimatorController = std::move(controller);
        return animator;
    }

    // The first frame (1-based) on which the state is B, or 0 within `frames` frames.
    int FrameOfB(Animator& animator, int frames) {
        for (int frame = 1; frame <= frames; ++frame) {
            runtime.Step();
            if (animator.GetCurrentAnimatorStateInfo(0).IsName("B")) {
                EXPECT_EQ(X(*go), 10.0f) << "B's clip samples on the frame it starts";
                return frame;
            }
            EXPECT_EQ(X(*go), 0.0f);
        }
        return 0;
    }

    GameObject* go = nullptr;
};

TEST_F(AnimatorTest, BoolTransitionWithExitTimeStartsOnTheFrameTheExitTimeIsReached) {
    struct Case {
        const char* exitTime;
        int setAfterFrames; // the bool is set after this many frames
        int expectedFrame;
    };
    // Quarter-second frames over a one-second looping state.
    const Case cases[] = {
        {"1", 0, 4},    // normalized time 1 at frame 4
        {"1", 5, 6},    // past the exit time already: the next frame goes
        {"0.5", 0, 2},  // halfway through the first loop
        {"0.5", 3, 6},  // missed this loop's halfway point: waits for the next loop's (t = 1.5)
        {"0.75", 3, 7}, // set exactly as the point passed unconditioned: next loop (t = 1.75)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("exitTime ") + c.exitTime + " set after " +
                     std::to_string(c.setAfterFrames));
        Animator& animator =
            Make(TwoStates(std::string(R"(<transition to="B" exitTime=")") + c.exitTime +
                           R"("><condition parameter="Go" mode="If"/></transition>)"));
        Steps(c.setAfterFrames);
        EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Base.A"));
        animator.SetBool("Go", true);
        EXPECT_EQ(c.setAfterFrames + FrameOfB(animator, 12), c.expectedFrame);
        Object::DestroyImmediate(go);
    }
}

TEST_F(AnimatorTest, WithoutExitTimeTheTransitionTakesTheNextFrame) {
    Animator& animator =
        Make(TwoStates(R"(<transition to="B"><condition parameter="Go" mode="If"/></transition>)"));
    Steps(2);
    animator.SetBool("Go", true);
    EXPECT_EQ(FrameOfB(animator, 4), 1);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

TEST_F(AnimatorTest, NumberConditionsCompareWithTheirThreshold) {
    struct Case {
        const char* condition;
        int level;
        float speed;
        bool goes;
    };
    const Case cases[] = {
        {R"(parameter="Level" mode="Equals" threshold="2")", 2, 0, true},
        {R"(parameter="Level" mode="Equals" threshold="2")", 3, 0, false},
        {R"(parameter="Level" mode="NotEqual" threshold="2")", 3, 0, true},
        {R"(parameter="Level" mode="Greater" threshold="2")", 2, 0, false},
        {R"(parameter="Speed" mode="Greater" threshold="0.5")", 0, 0.75f, true},
        {R"(parameter="Speed" mode="Less" threshold="0.5")", 0, 0.75f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        Animator& animator = Make(TwoStates(std::string(R"(<transition to="B"><condition )") +
                                            c.condition + "/></transition>"));
        animator.SetInteger("Level", c.level);
        animator.SetFloat("Speed", c.speed);
        runtime.Step();
        EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).IsName("B"), c.goes);
        Object::DestroyImmediate(go);
    }
}

TEST_F(AnimatorTest, ATriggerServesOneTransitionAndResetTriggerWithdrawsIt) {
    // A -> B and B -> A on the same trigger: a trigger that stayed set would bounce back.
    const std::string text = R"(<controller>
  <parameters><parameter name="Hit" type="trigger"/></parameters>
  <layer name="Base">
    <state name="A" clip="Animations/Test/Hold0">
      <transition to="B"><condition parameter="Hit" mode="If"/></transition></state>
    <state name="B" clip="Animations/Test/Hold10">
      <transition to="A"><condition parameter="Hit" mode="If"/></transition></state>
  </layer>
</controller>)";
    Animator& animator = Make(AnimationFiles::ParseController(text, "bounce.controller.xml"));
    animator.SetTrigger("Hit");
    runtime.Step();
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("B"));
    Steps(3);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("B"));
    EXPECT_EQ(X(*go), 10.0f);

    animator.SetTrigger("Hit");
    animator.ResetTrigger("Hit");
    Steps(2);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("B"));
}

TEST_F(AnimatorTest, AnyStateTransitionLeavesEveryStateButDoesNotRestartItsTarget) {
    Animator& animator = Make(AnimationFiles::LoadController("Animations/Test/Door"));
    animator.SetBool("Open", true);
    Steps(4);
    ASSERT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Opened"));
    animator.SetBool("Open", false); // Opened -> Closed would also fire; Kick comes first
    animator.SetTrigger("Kick");
    runtime.Step();
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Closed"));
    EXPECT_EQ(X(*go), 0.0f);
    // Kick again while Closed: no restart, so Closed's time keeps running.
    runtime.Step();
    animator.SetTrigger("Kick");
    runtime.Step();
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
}

TEST_F(AnimatorTest, LayerWeightBlendsTheOverlayOverTheBaseLayer) {
    Animator& animator = Make(AnimationFiles::LoadController("Animations/Test/Door"));
    const int overlay = animator.GetLayerIndex("Overlay");
    ASSERT_EQ(overlay, 1);
    EXPECT_EQ(animator.GetLayerIndex("Missing"), -1);
    EXPECT_EQ(animator.GetLayerWeight(overlay), 0.0f);

    go->transform().SetLocalPosition({-5.0f, 0.0f, 0.0f});
    runtime.Step();
    EXPECT_EQ(X(*go), 0.0f) << "weight 0 leaves the base layer's value";

    animator.SetLayerWeight(overlay, 0.25f);
    runtime.Step();
    EXPECT_EQ(X(*go), 25.0f);
    animator.SetLayerWeight(overlay, 1.0f);
    runtime.Step();
    EXPECT_EQ(X(*go), 100.0f);

    animator.SetLayerWeight(0, 0.0f); // the base layer always weighs 1
    EXPECT_EQ(animator.GetLayerWeight(0), 1.0f);
}

TEST_F(AnimatorTest, CrossFadeBlendsTheOldStateOutOverTheDuration) {
    Animator& animator = Make(TwoStates(
        R"(<transition to="B" duration="1"><condition parameter="Go" mode="If"/></transition>)"));
    animator.SetBool("Go", true);
    runtime.Step(); // B starts, blend 0
    EXPECT_EQ(X(*go), 0.0f);
    EXPECT_TRUE(animator.IsInTransition(0));
    const float expected[] = {2.5f, 5.0f, 7.5f};
    for (float x : expected) {
        runtime.Step();
        EXPECT_EQ(X(*go), x);
    }
    runtime.Step();
    EXPECT_FALSE(animator.IsInTransition(0));
    EXPECT_EQ(X(*go), 10.0f);
}

TEST_F(AnimatorTest, EventCallsItsMethodOncePerPass) {
    // A state whose clip is the looping Blink (event OnBlink(7) at 0.5 of each 1 s pass).
    Animator& animator = Make(TwoStates(
        R"(<transition to="B"><condition parameter="Go" mode="If"/></transition>)", "Blink"));
    auto& log = go->AddComponent<EventLog>();
    animator.SetBool("Go", true);
    runtime.Step(); // B starts at time 0
    EXPECT_TRUE(log.calls.empty());
    Steps(2); // t = 0.5: first pass
    EXPECT_EQ(log.calls.size(), 1u);
    Steps(1);
    EXPECT_EQ(log.calls.size(), 1u);
    Steps(4); // t = 1.75: second pass
    EXPECT_EQ(log.calls, (std::vector<std::string>{"OnBlink 7", "OnBlink 7"}));

    // A frame long enough to span two passes fires both.
    animator.speed = 8.0f; // 2 s of state time in one frame
    runtime.Step();
    EXPECT_EQ(log.calls.size(), 4u);
}

TEST_F(AnimatorTest, SpeedScalesStateTimeAndStateInfoReportsIt) {
    Animator& animator = Make(TwoStates(""));
    animator.speed = 2.0f;
    Steps(1);
    const AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("A"));
    EXPECT_TRUE(info.IsName("Base.A"));
    EXPECT_FALSE(info.IsName("B"));
    EXPECT_EQ(info.normalizedTime, 0.5f);
    EXPECT_TRUE(info.loop);
    EXPECT_FALSE(animator.GetCurrentAnimatorStateInfo(3).IsName("A"));
}

TEST_F(AnimatorTest, UnknownParametersWarnAndChangeNothing) {
    Animator& animator = Make(TwoStates(""));
    LogCapture cap;
    animator.SetBool("Missing", true);
    animator.SetTrigger("Go"); // Go is a bool
    EXPECT_FALSE(animator.GetBool("Missing"));
    EXPECT_FALSE(animator.GetBool("Go"));
    EXPECT_TRUE(cap.Contains(LogType::Warning, "Animator: no bool parameter 'Missing' on Door"));
    EXPECT_TRUE(cap.Contains(LogType::Warning, "Animator: no trigger parameter 'Go' on Door"));
}

TEST_F(AnimatorTest, WithoutAControllerNothingHappens) {
    Animator& animator = Make(nullptr);
    go->transform().SetLocalPosition({3.0f, 0.0f, 0.0f});
    Steps(2);
    EXPECT_EQ(X(*go), 3.0f);
    EXPECT_EQ(animator.layerCount(), 0);
}

} // namespace
