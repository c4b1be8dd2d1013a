/*
 * Checks that a component's methods can be called later by name, once or repeatedly, and cancelled
 * again. Blinker notes the frame number of each call, so the tests compare exact frames instead of
 * measuring time. The fixture registers Blinker's method table and fixes the frame time at 0.25 s,
 * which puts frame n at t = n * 0.25.
 */
#include "platform/scene/DelayedCalls.h"

#include "SceneTestSupport.h"

#include "platform/log/Debug.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Time.h"

#include <gtest/gtest.h>

namespace {

class Blinker : public Behaviour {
public:
    std::vector<int> blinkFrames;
    std::vector<int> hideFrames;

    void Blink() { blinkFrames.push_back(Time::frameCount()); }
    void Hide() { hideFrames.push_back(Time::frameCount()); }
    void StopBlinking() { CancelInvoke("Blink"); }

    static void RegisterMethods(MethodRegistry<Blinker>& r) {
        r.Method("Blink", &Blinker::Blink)
            .Method("Hide", &Blinker::Hide)
            .Method("StopBlinking", &Blinker::StopBlinking);
    }
};

class DelayedCallsTest : public SceneTest {
protected:
    DelayedCallsTest() {
        ComponentRegistry::Register<Blinker>("Blinker");
        // 0.25 has an exact binary form, so adding it up meets the delays without rounding: 0.5 s
        // falls in frame 2, not 3.
        runtime.SetFixedDeltaTime(0.25f);
    }
    // Member initializers run before the constructor body, so this component is added before its
    // type is registered. That is enough here, because the names are first used in the test
    // bodies.
    Blinker& blinker = GameObject::Create("Eye")->AddComponent<Blinker>();

    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            runtime.Step();
        }
    }
};

TEST_F(DelayedCallsTest, InvokeCallsOnceAfterTheDelay) {
    blinker.Invoke("Blink", 0.5f);
    blinker.Invoke("Hide", 0.0f);
    EXPECT_TRUE(blinker.IsInvoking("Blink"));
    Steps(4);
    EXPECT_EQ(blinker.blinkFrames, (std::vector<int>{2})) << "t = 0.5 is reached in frame 2";
    EXPECT_EQ(blinker.hideFrames, (std::vector<int>{1})) << "no delay: the next frame";
    EXPECT_FALSE(blinker.IsInvoking());
}

TEST_F(DelayedCallsTest, InvokeRepeatingUntilCancelled) {
    blinker.InvokeRepeating("Blink", 0.25f, 0.5f);
    // 1.5 s falls in frame 6, between the blink of frame 5 and the one due at 1.75 s in frame 7.
    // The ten steps go past that, so a blink that outlived the cancel would show.
    blinker.Invoke("StopBlinking", 1.5f);
    Steps(10);
    EXPECT_EQ(blinker.blinkFrames, (std::vector<int>{1, 3, 5})) << "t = 0.25, 0.75, 1.25";
    EXPECT_FALSE(blinker.IsInvoking("Blink"));
}

TEST_F(DelayedCallsTest, CancelByNameOrAll) {
    blinker.Invoke("Blink", 0.25f);
    blinker.Invoke("Hide", 0.25f);
    blinker.CancelInvoke("Blink");
    EXPECT_FALSE(blinker.IsInvoking("Blink"));
    EXPECT_TRUE(blinker.IsInvoking("Hide"));
    blinker.CancelInvoke();
    EXPECT_FALSE(blinker.IsInvoking());
    Steps(2);
    EXPECT_TRUE(blinker.blinkFrames.empty());
    EXPECT_TRUE(blinker.hideFrames.empty());
}

TEST_F(DelayedCallsTest, CallsOfADestroyedComponentAreDropped) {
    Blinker& other = GameObject::Create("Other")->AddComponent<Blinker>();
    other.InvokeRepeating("Blink", 0.0f, 0.25f);
    blinker.InvokeRepeating("Blink", 0.0f, 0.25f);
    // The reference other dangles from here on, so only blinker is checked below.
    Object::DestroyImmediate(&other.gameObject());
    Steps(2);
    EXPECT_EQ(blinker.blinkFrames, (std::vector<int>{1, 2}));
}

TEST_F(DelayedCallsTest, AnUnknownMethodIsALoggedError) {
    LogCapture capture;
    blinker.Invoke("Wink", 0.0f);
    blinker.InvokeRepeating("Blink", 0.0f, 0.0f);
    Steps(1);
    EXPECT_TRUE(capture.Contains(LogType::Error, "Method 'Wink' not found on Blinker of 'Eye'"));
    EXPECT_TRUE(
        capture.Contains(LogType::Error, "InvokeRepeating of 'Blink' needs a repeat rate above 0"));
    EXPECT_TRUE(blinker.blinkFrames.empty());
}

} // namespace
