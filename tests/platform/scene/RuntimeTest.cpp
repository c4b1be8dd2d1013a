/*
 * Checks what one Runtime::Step does and in which order, how the clock moves, and which objects
 * outlive a scene. The frame tests let probes, a coroutine and hooks append words to one shared
 * event list, and compare that list after the step. The lifetime tests use the Recorder log
 * instead and clear it after the setup, so only the teardown callbacks are left to compare.
 */
#include "platform/scene/Runtime.h"

#include "SceneTestSupport.h"

#include "platform/log/Debug.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Time.h"

#include <gtest/gtest.h>

namespace {

using Events = std::vector<std::string>;

// Points to the events of the running RuntimeTest, so free functions, lambdas and components can
// all write to one list. The fixture sets it in its constructor and resets it in its destructor;
// Note needs it set.
Events* frameEvents = nullptr;

void Note(std::string event) {
    frameEvents->push_back(std::move(event));
}

// Notes each callback of the frame it takes part in.
class FrameProbe : public Behaviour {
public:
    void Ping() { Note("invoke"); }
    // Invoke("Ping") finds the method by this name, so the string has to match the one used in the
    // test.
    static void RegisterMethods(MethodRegistry<FrameProbe>& r) {
        r.Method("Ping", &FrameProbe::Ping);
    }

protected:
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
};

class DestroyProbe : public Component {
protected:
    void OnDestroy() override { Note("OnDestroy"); }
};

// Starts by waiting, so nothing is noted until the first resume. Each note therefore marks the
// phase that resumed the task, and one frame shows both.
Task NoteTaskPhases() {
    co_await NextFrame();
    Note("next-frame task");
    co_await WaitForEndOfFrame();
    Note("end-of-frame task");
}

class RuntimeTest : public RecorderTest {
protected:
    RuntimeTest() {
        frameEvents = &events;
        ComponentRegistry::Register<FrameProbe>("FrameProbe");
    }
    ~RuntimeTest() override { frameEvents = nullptr; }

    Events events;
};

TEST_F(RuntimeTest, OneFrameRunsItsPhasesInOrder) {
    FrameProbe& probe = GameObject::Create("Probe")->AddComponent<FrameProbe>();
    // Started before the first frame, so its NextFrame wait ends within that very Step, after
    // Update.
    probe.StartCoroutine(NoteTaskPhases());
    probe.Invoke("Ping", 0.0f);
    GameObject* doomed = GameObject::Create("Doomed");
    doomed->AddComponent<DestroyProbe>();
    // Destroy is deferred: OnDestroy must show up only after the end-of-frame hook.
    Object::Destroy(doomed);
    runtime.SetInputHook([] { Note("input"); });
    runtime.SetRenderHook([] { Note("render"); });
    runtime.AddEndOfFrameHook([] { Note("end-of-frame hook"); });
    // The callback asks inFrame() itself, so the text proves that the load ran after the frame had
    // closed, not just last in it.
    runtime.RequestSceneLoad(
        [this] { Note(runtime.inFrame() ? "scene load inside the frame" : "scene load"); });

    runtime.Step();
    EXPECT_EQ(events, (Events{"input", "Start", "Update", "next-frame task", "invoke", "LateUpdate",
                              "render", "end-of-frame task", "end-of-frame hook", "OnDestroy",
                              "scene load"}));
}

TEST_F(RuntimeTest, ASceneLoadRequestedDuringAFrameRunsAfterIt) {
    Recorder& r = GameObject::Create("R")->AddComponent<Recorder>();
    r.onUpdate = [&](Recorder& self) {
        // Acts in the first frame only. The destroy and the load are both requested during Update,
        // and the load must find R already gone.
        if (Time::frameCount() == 1) {
            Object::Destroy(&self.gameObject());
            runtime.RequestSceneLoad([&] {
                Note(GameObject::Find("R") == nullptr ? "loaded after the destroys" : "too soon");
            });
        }
    };
    runtime.Step();
    EXPECT_EQ(events, (Events{"loaded after the destroys"}));
}

TEST_F(RuntimeTest, TheClockAdvancesByTheStep) {
    // Two steps of 0.25 give time 0.5. At half scale the third adds 0.125 for 0.625, while
    // unscaled time adds the full 0.25 for 0.75.
    runtime.SetFixedDeltaTime(0.25f);
    runtime.Step();
    runtime.Step();
    EXPECT_EQ(Time::frameCount(), 2);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(Time::time(), 0.5f);

    Time::SetTimeScale(0.5f);
    runtime.Step();
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.125f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(Time::time(), 0.625f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.75f);

    Time::SetTimeScale(1.0f);
    runtime.Step(2.0f); // a long measured frame is clamped to the maximum step
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
    // 0.75 from the three steps before plus the full 2.0 makes 2.75, though the scaled step was
    // cut to 1/3.
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 2.75f) << "real time is not clamped";

    LogCapture capture;
    // A refused value leaves the scale as it was, here the 1.0 set above.
    Time::SetTimeScale(-1.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(
        capture.Contains(LogType::Error, "The time scale must be a finite value of 0 or more"));
}

TEST_F(RuntimeTest, StepInsideAFrameIsRefused) {
    LogCapture capture;
    Recorder& r = GameObject::Create("R")->AddComponent<Recorder>();
    // The inner Step must return without a frame of its own, so the count stays at 1 and the
    // update isn't entered again.
    r.onUpdate = [&](Recorder&) { runtime.Step(); };
    runtime.Step();
    EXPECT_EQ(Time::frameCount(), 1);
    EXPECT_TRUE(capture.Contains(LogType::Error, "Step was called during a frame"));
}

TEST_F(RuntimeTest, UnloadingASceneDestroysItsObjectsButNotTheSurvivors) {
    GameObject* menu = GameObject::Create("Menu");
    menu->AddComponent<Recorder>();
    GameObject* keeper = GameObject::Create("Keeper");
    keeper->AddComponent<Recorder>();
    Object::DontDestroyOnLoad(keeper);
    Scene& next = runtime.CreateScene("Next", 1);
    // Drops the Awake and OnEnable entries of the setup.
    log().clear();

    // Only Menu gets callbacks; Keeper has moved to the runtime's own scene, which loadedScenes()
    // leaves out.
    runtime.UnloadScene(scene);
    EXPECT_EQ(log(), (Events{"Menu.OnDisable", "Menu.OnDestroy"}));
    EXPECT_EQ(runtime.activeScene(), &next);
    EXPECT_EQ(GameObject::Find("Keeper"), keeper);
    EXPECT_EQ(keeper->scene(), &runtime.dontDestroyOnLoadScene());
    EXPECT_EQ(runtime.loadedScenes(), (std::vector<Scene*>{&next}));
}

TEST_F(RuntimeTest, DontDestroyOnLoadNeedsARootObject) {
    LogCapture capture;
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", &parent->transform());
    Object::DontDestroyOnLoad(child);
    EXPECT_EQ(child->scene(), &scene);
    EXPECT_TRUE(capture.Contains(LogType::Warning,
                                 "DontDestroyOnLoad only works for root objects; 'Child' has a "
                                 "parent"));
    Object::DontDestroyOnLoad(&parent->transform()); // a component stands for its object
    // The child goes along with its parent, although moving it alone was refused.
    EXPECT_EQ(child->scene(), &runtime.dontDestroyOnLoadScene());
}

// Plain TEST, since the runtime under test has to end inside the test body; the inner scope does
// that.
TEST(RuntimeLifetime, EndingTheRuntimeDestroysEveryObjectWithItsCallbacks) {
    Recorder::Log().clear();
    {
        Runtime runtime;
        runtime.CreateScene("Only", 0);
        GameObject::Create("A")->AddComponent<Recorder>();
        GameObject* b = GameObject::Create("B");
        b->AddComponent<Recorder>();
        Object::DontDestroyOnLoad(b);
        Recorder::Log().clear();
    }
    // The scene's object goes before the one kept across loads, and each is disabled before it is
    // destroyed.
    EXPECT_EQ(Recorder::Log(),
              (Events{"A.OnDisable", "A.OnDestroy", "B.OnDisable", "B.OnDestroy"}));
    EXPECT_EQ(Runtime::Current(), nullptr);
}

} // namespace
