/*
 * Checks when a component's callbacks run and in what order. Recorder components write
 * "object.callback" entries into a shared log, and runtime.Step() plays one frame: pending Starts,
 * then Updates, then LateUpdates, then queued destruction. Awake and OnEnable need no frame, as
 * they follow directly from adding a component or activating its object. Tests clear the log to
 * leave setup entries out of later comparisons.
 */
#include "platform/scene/Behaviour.h"

#include "SceneTestSupport.h"

#include "platform/log/Debug.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Events = std::vector<std::string>;

// Throws from the callback whose name is in where. The default lets Awake pass, so a failing Awake
// has to be chosen while the object is still inactive.
class Thrower : public Behaviour {
public:
    const char* where = "Update";

protected:
    void Awake() override { Throw("Awake"); }
    void Update() override { Throw("Update"); }

private:
    void Throw(const char* callback) {
        // Converting to std::string compares the text; two const char pointers would compare
        // addresses.
        if (std::string(where) == callback) {
            throw std::runtime_error(std::string(callback) + " failed");
        }
    }
};

using BehaviourTest = RecorderTest;

TEST_F(BehaviourTest, AwakeAndOnEnableRunWhenAddedToAnActiveObject) {
    GameObject* go = GameObject::Create("A");
    Recorder& recorder = go->AddComponent<Recorder>();
    // No Step has run, so both callbacks were called inside AddComponent.
    EXPECT_EQ(log(), (Events{"A.Awake", "A.OnEnable"}));
    EXPECT_TRUE(recorder.isActiveAndEnabled());
}

TEST_F(BehaviourTest, AnInactiveObjectWakesItsComponentsWhenActivated) {
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    // The child itself is active but sits under an inactive parent, which is enough to keep its
    // component asleep.
    GameObject* child = GameObject::Create("C", &parent->transform());
    parent->AddComponent<Recorder>();
    child->AddComponent<Recorder>();
    EXPECT_TRUE(log().empty());
    parent->SetActive(true);
    EXPECT_EQ(log(), (Events{"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}));
    log().clear();
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(log(), (Events{"P.OnDisable", "C.OnDisable", "P.OnEnable", "C.OnEnable"}))
        << "Awake runs once";
}

TEST_F(BehaviourTest, EnablingAndDisabling) {
    Recorder& recorder = GameObject::Create("A")->AddComponent<Recorder>();
    // Disabling before the first frame leaves Start pending, so it runs in the first frame after
    // the behaviour is enabled again.
    recorder.SetEnabled(false);
    runtime.Step();
    EXPECT_EQ(log(), (Events{"A.Awake", "A.OnEnable", "A.OnDisable"}))
        << "a disabled behaviour neither starts nor updates";
    log().clear();
    recorder.SetEnabled(true);
    runtime.Step();
    EXPECT_EQ(log(), (Events{"A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
    log().clear();
    recorder.SetEnabled(false);
    recorder.SetEnabled(true);
    runtime.Step();
    EXPECT_EQ(log(), (Events{"A.OnDisable", "A.OnEnable", "A.Update", "A.LateUpdate"}))
        << "Start runs once";
}

TEST_F(BehaviourTest, StartRunsOnceBeforeTheFirstUpdateOfTheNextFrame) {
    Recorder& spawner = GameObject::Create("Spawner")->AddComponent<Recorder>();
    int spawned = 0;
    // The counter limits spawning to the first frame; the hook runs again in the second.
    spawner.onUpdate = [&](Recorder&) {
        if (spawned++ == 0) {
            GameObject::Create("Late")->AddComponent<Recorder>();
        }
    };
    runtime.Step();
    EXPECT_EQ(log(), (Events{"Spawner.Awake", "Spawner.OnEnable", "Spawner.Start", "Spawner.Update",
                             "Late.Awake", "Late.OnEnable", "Spawner.LateUpdate"}))
        << "added during Update: no Start, Update or LateUpdate in that frame";
    log().clear();
    runtime.Step();
    // Starts come before the whole Update pass, so Late.Start precedes even the older
    // Spawner.Update.
    EXPECT_EQ(log(), (Events{"Late.Start", "Spawner.Update", "Late.Update", "Spawner.LateUpdate",
                             "Late.LateUpdate"}));
}

TEST_F(BehaviourTest, AnExceptionInUpdateIsLoggedAndTheNextComponentStillRuns) {
    LogCapture capture;
    GameObject::Create("Bad")->AddComponent<Thrower>();
    GameObject::Create("Good")->AddComponent<Recorder>();
    runtime.Step();
    runtime.Step();
    // One message per frame: throwing does not disable the component, and its Update is called
    // again in the next frame.
    EXPECT_EQ(capture.Messages(LogType::Exception),
              (std::vector<std::string>{"Update failed", "Update failed"}));
    EXPECT_EQ(std::count(log().begin(), log().end(), "Good.Update"), 2);
}

TEST_F(BehaviourTest, AnExceptionInAwakeKeepsTheComponent) {
    LogCapture capture;
    GameObject* go = GameObject::Create("A");
    go->SetActive(false); // so the failure point can be set before Awake
    Thrower& failing = go->AddComponent<Thrower>();
    failing.where = "Awake";
    go->SetActive(true);
    EXPECT_TRUE(capture.Contains(LogType::Exception, "Awake failed"));
    EXPECT_EQ(go->GetComponent<Thrower>(), &failing);
    EXPECT_TRUE(failing.isActiveAndEnabled());
}

TEST_F(BehaviourTest, DestroyRunsOnDisableThenOnDestroy) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", &parent->transform());
    parent->AddComponent<Recorder>();
    child->AddComponent<Recorder>();
    GameObject* sleeping = GameObject::Create("S", &parent->transform());
    sleeping->SetActive(false);
    sleeping->AddComponent<Recorder>(); // never awake, so no OnDestroy either
    log().clear();
    // Destruction is only queued here. The following frame still runs Start, Update and LateUpdate
    // on both objects, and then every OnDisable comes before the first OnDestroy.
    Object::Destroy(parent);
    runtime.Step();
    EXPECT_EQ(log(),
              (Events{"P.Start", "C.Start", "P.Update", "C.Update", "P.LateUpdate", "C.LateUpdate",
                      "P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}));
}

TEST_F(BehaviourTest, DeactivatingInsideAwakeHoldsBackOnEnable) {
    GameObject* go = GameObject::Create("A");
    go->SetActive(false);
    Recorder& recorder = go->AddComponent<Recorder>();
    // The hook must be in place before activation, since Awake runs only once.
    recorder.onAwake = [](Recorder& self) { self.gameObject().SetActive(false); };
    go->SetActive(true);
    // OnDisable is missing too: the component was never enabled, so there is nothing to undo.
    EXPECT_EQ(log(), (Events{"A.Awake"}));
    EXPECT_FALSE(recorder.isActiveAndEnabled());
}

} // namespace
