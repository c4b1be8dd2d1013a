/*
 * Checks how SceneManager loads scenes: when a requested load happens, in which order callbacks
 * run, and what stays when it fails. The fixture sets a build list of two scenes and writes a file
 * for each, holding one object with a Recorder. A test requests a load, calls runtime.Step() to
 * let it happen, and compares the shared Recorder log. LogLoads adds its lines to that same log,
 * so component callbacks and load events can be checked as one sequence.
 */
#include "platform/scene/SceneManager.h"

#include "SceneFileTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class SceneManagerTest : public SceneFileTest {
protected:
    SceneManagerTest() {
        // The position in the list is the build index, so "Meni scena" is 0 and "FARBANJE scena"
        // is 1. The second string is the path in the assets folder without ".xml", and must match
        // the files put below.
        SceneManager::SetBuildList(
            {{"Meni scena", "Scenes/Meni scena"}, {"FARBANJE scena", "Scenes/FARBANJE scena"}});
        Put("Scenes/Meni scena.xml",
            R"(<scene name="Meni scena"><object name="Menu"><Recorder/></object></scene>)");
        Put("Scenes/FARBANJE scena.xml",
            R"(<scene name="FARBANJE scena"><object name="Painter"><Recorder/></object></scene>)");
    }
    // The build list is static and would otherwise carry over into the next test.
    ~SceneManagerTest() override { SceneManager::SetBuildList({}); }

    // The log without the per-frame calls.
    static std::vector<std::string> Callbacks() {
        std::vector<std::string> out;
        for (const std::string& line : Recorder::Log()) {
            // Matches "LateUpdate" as well. An object with "Update" in its name would lose all its
            // lines, so don't use such names here.
            if (line.find("Update") == std::string::npos) {
                out.push_back(line);
            }
        }
        return out;
    }

    // Notes name, build index and mode, for example "sceneLoaded Meni scena 0 additive".
    SceneManager::Subscription LogLoads() {
        return SceneManager::SubscribeSceneLoaded([](Scene& loaded, LoadSceneMode mode) {
            Recorder::Log().push_back("sceneLoaded " + loaded.name() + " " +
                                      std::to_string(loaded.buildIndex()) +
                                      (mode == LoadSceneMode::Single ? " single" : " additive"));
        });
    }
};

TEST_F(SceneManagerTest, LoadsAfterTheFrameKeepingSurvivorsInTheDocumentedOrder) {
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 2);
    Recorder& old = GameObject::Create("Old")->AddComponent<Recorder>();
    GameObject* survivor = GameObject::Create("Survivor");
    survivor->AddComponent<Recorder>();
    Object::DontDestroyOnLoad(survivor);
    // Reads as null once the object is destroyed, while the plain reference old may not be used
    // after the load.
    ObjectRef<GameObject> oldObject(&old.gameObject());
    // Gets the first frame over with, so that the Start calls of both objects are cleared from the
    // log and don't mix with those of the load.
    runtime.Step();
    Recorder::Log().clear();

    SceneManager::Subscription subscription = LogLoads();
    // If Unsubscribe had no effect, the sceneLoaded line would appear twice below.
    SceneManager::Subscription dropped = LogLoads();
    dropped.Unsubscribe();
    std::string activeDuringFrame;
    // Requests the load in the middle of a frame and reads the active scene right after it.
    old.onUpdate = [&](Recorder&) {
        SceneManager::LoadScene(1);
        activeDuringFrame = SceneManager::GetActiveScene()->name();
    };
    runtime.Step();

    EXPECT_EQ(activeDuringFrame, "Test") << "the load waits for the end of the frame";
    // The old scene is torn down before the new one wakes, and handlers run after Awake and
    // OnEnable. Survivor has a Recorder too, so its absence here shows that it was not disabled or
    // destroyed.
    EXPECT_EQ(Callbacks(), (std::vector<std::string>{"Old.OnDisable", "Old.OnDestroy",
                                                     "Painter.Awake", "Painter.OnEnable",
                                                     "sceneLoaded FARBANJE scena 1 single"}));
    ASSERT_NE(SceneManager::GetActiveScene(), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "FARBANJE scena");
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 1);
    EXPECT_EQ(runtime.loadedScenes().size(), 1u);
    EXPECT_EQ(oldObject.get(), nullptr);
    EXPECT_TRUE(survivor->alive());

    Recorder::Log().clear();
    runtime.Step();
    // Start waits for the first frame after the load, so handlers of sceneLoaded run before it.
    EXPECT_EQ(Callbacks(), (std::vector<std::string>{"Painter.Start"}));
}

TEST_F(SceneManagerTest, LoadsByNameAdditivelyWithAnOperation) {
    GameObject::Create("Old")->AddComponent<Recorder>();
    // Subscribed before LogLoads, so the sceneLoaded line below shows that an exception in one
    // handler doesn't keep the next from running.
    SceneManager::Subscription failing = SceneManager::SubscribeSceneLoaded(
        [](Scene&, LoadSceneMode) { throw std::runtime_error("handler failed"); });
    SceneManager::Subscription subscription = LogLoads();
    Recorder::Log().clear();

    AsyncOperation operation = SceneManager::LoadSceneAsync("Meni scena", LoadSceneMode::Additive);
    EXPECT_FALSE(operation.isDone());
    runtime.Step();

    EXPECT_TRUE(operation.isDone());
    // Old has its first frame in this Step, hence its Start, and the load follows after it. Being
    // additive, it brings no OnDisable or OnDestroy for Old.
    EXPECT_EQ(Callbacks(), (std::vector<std::string>{"Old.Start", "Menu.Awake", "Menu.OnEnable",
                                                     "sceneLoaded Meni scena 0 additive"}));
    EXPECT_TRUE(log.Contains(LogType::Exception, "handler failed")) << "and the next one ran";
    EXPECT_EQ(runtime.loadedScenes().size(), 2u);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Meni scena");
}

TEST_F(SceneManagerTest, RefusesUnknownScenesAtOnce) {
    // With two entries the valid positions are 0 and 1, so 2 is the first one past the end.
    SceneManager::LoadScene(2);
    SceneManager::LoadScene("Loading");
    EXPECT_TRUE(log.Contains(
        LogType::Error, "Scene at position 2 couldn't be loaded: the build list has 2 scenes"));
    EXPECT_TRUE(log.Contains(LogType::Error,
                             "Scene 'Loading' couldn't be loaded: it is not in the build list"));
    // A load that had been queued in spite of the error would happen in this frame.
    runtime.Step();
    EXPECT_EQ(SceneManager::GetActiveScene(), &scene);
}

TEST_F(SceneManagerTest, ABrokenSceneFileLeavesTheCurrentSceneAlone) {
    const std::string file =
        Put("Scenes/FARBANJE scena.xml",
            "<scene>\n<object name=\"Painter\"><Recorder/><Nope/></object></scene>");
    GameObject* old = GameObject::Create("Old");
    old->AddComponent<Recorder>();
    SceneManager::Subscription subscription = LogLoads();
    runtime.Step();
    Recorder::Log().clear();

    SceneManager::LoadScene(1);
    runtime.Step();

    EXPECT_TRUE(log.Contains(LogType::Error, file + ":2: unknown component type 'Nope'"));
    EXPECT_TRUE(
        log.Contains(LogType::Error, "Scene 'FARBANJE scena' couldn't be loaded from " + file));
    // Painter's Recorder comes before the unknown type, yet it never wakes, and Old isn't
    // disabled: the file has to be read without error before a callback runs or the old scene is
    // touched.
    EXPECT_EQ(Callbacks(), std::vector<std::string>{});
    EXPECT_EQ(SceneManager::GetActiveScene(), &scene);
    EXPECT_EQ(runtime.loadedScenes().size(), 1u);
    EXPECT_TRUE(old->alive());
}

} // namespace
