/*
 * Checks how tasks, which are C++ coroutines started on a component, wait, end, fail and await one
 * another. StartCoroutine runs a task up to its first wait; after that each runtime.Step() is one
 * frame in which waiting tasks may go on. The tasks below report through counters and event lists
 * that belong to the test and are passed by reference, so these must outlive the last resume.
 * Expected frame numbers count the Steps of a test, the first being frame 1.
 */
#include "platform/scene/Task.h"

#include "SceneTestSupport.h"

#include "platform/log/Debug.h"
#include "platform/scene/AsyncOperation.h"
#include "platform/scene/Coroutine.h"
#include "platform/scene/Time.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Events = std::vector<std::string>;

// Has no callbacks, so it only serves as the owner of tasks and adds nothing to the Recorder log.
class Worker : public Behaviour {};

Task ResumeAfterSeconds(float seconds, int& resumedFrame) {
    co_await WaitForSeconds(seconds);
    resumedFrame = Time::frameCount();
}

// The name is taken by value because it is used after waits. A reference to the caller's temporary
// string would dangle by then.
Task Mark(Events& events, std::string name) {
    events.push_back(name + " begins");
    co_await NextFrame();
    events.push_back(name + " after a frame");
    co_await WaitForEndOfFrame();
    events.push_back(name + " at the end of the frame");
}

// Never ends by itself. The count is 1 from the start plus 1 for each frame it is resumed in, so 3
// after two frames.
Task CountFrames(int& count) {
    for (;;) {
        ++count;
        co_await NextFrame();
    }
}

// Waits first, so the exception is thrown when the task is resumed and not inside the
// StartCoroutine call.
Task Fail(const char* message) {
    co_await NextFrame();
    throw std::runtime_error(message);
}

Task Step(Events& events) {
    events.push_back("step begins");
    co_await NextFrame();
    events.push_back("step ends");
}

Task Outer(Events& events) {
    events.push_back("outer begins");
    co_await Step(events);
    events.push_back("outer goes on");
    // An exception that ends the awaited task comes out of the co_await here and can be caught
    // like one from a plain call.
    try {
        co_await Fail("inner failure");
    } catch (const std::runtime_error& e) {
        events.push_back(std::string("caught ") + e.what());
    }
}

class TaskTest : public RecorderTest {
protected:
    Worker& NewWorker(const char* name) { return GameObject::Create(name)->AddComponent<Worker>(); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            runtime.Step();
        }
    }
};

// Each case needs a fresh clock, so this one builds its own runtimes.
TEST(TaskTiming, WaitForSecondsResumesOnTheFirstFrameWhoseTimeReachesTheTarget) {
    struct Case {
        float step;
        int framesBeforeStart;
    };
    // Steps of 0.5 s hit the 2 s target exactly on the 4th frame, steps of 0.3 s pass it on the
    // 7th at 2.1 s. 1/60 has no exact binary form, so its sums can fall just beside the target.
    for (const Case c :
         {Case{0.5f, 0}, Case{1.0f / 60.0f, 0}, Case{1.0f / 60.0f, 7}, Case{0.3f, 2}}) {
        Runtime local;
        local.CreateScene("Timing", 0);
        local.SetFixedDeltaTime(c.step);
        for (int i = 0; i < c.framesBeforeStart; ++i) {
            local.Step();
        }
        // The same sums the clock makes: the first frame at or past start + 2 s.
        const double start = local.clock().time;
        double t = start;
        int expected = Time::frameCount();
        // Adds step by step like the clock. A product such as 120 * step can round differently and
        // be a frame off.
        while (t < start + 2.0) {
            t += c.step;
            ++expected;
        }
        // No frame has this number, so a task that never resumed shows up in the check.
        int resumed = -1;
        GameObject::Create("W")->AddComponent<Worker>().StartCoroutine(
            ResumeAfterSeconds(2.0f, resumed));
        // Goes two frames past the expected one, so that a late resume is reported with its own
        // frame number.
        while (Time::frameCount() < expected + 2) {
            local.Step();
        }
        EXPECT_EQ(resumed, expected) << "step " << c.step << " after " << c.framesBeforeStart;
    }
}

TEST_F(TaskTest, WaitsForTheNextFrameAndForTheEndOfTheFrame) {
    Events events;
    // Marks where rendering falls in the frame, to tell a resume before it from one after it.
    runtime.SetRenderHook(
        [&] { events.push_back("render " + std::to_string(Time::frameCount())); });
    Recorder& starter = GameObject::Create("R")->AddComponent<Recorder>();
    starter.onUpdate = [&](Recorder& self) {
        events.push_back("update " + std::to_string(Time::frameCount()));
        // Without this check a new task would start in each frame.
        if (Time::frameCount() == 1) {
            self.StartCoroutine(Mark(events, "task"));
        }
    };
    Steps(3);
    // NextFrame resumes in frame 2 after Update and before rendering. The end of frame wait
    // resumes after the rendering of that same frame, not one later.
    EXPECT_EQ(events,
              (Events{"update 1", "task begins", "render 1", "update 2", "task after a frame",
                      "render 2", "task at the end of the frame", "update 3", "render 3"}));
}

TEST_F(TaskTest, ATaskRunsUpToItsFirstWaitWhenStarted) {
    int count = 0;
    Coroutine handle = NewWorker("W").StartCoroutine(CountFrames(count));
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(handle.isDone());
    Steps(2);
    EXPECT_EQ(count, 3);
}

TEST_F(TaskTest, StoppingByNameStopsOnlyThatNameOnThatComponent) {
    Worker& a = NewWorker("A");
    Worker& b = NewWorker("B");
    int aBlink = 0;
    int aFade = 0;
    int bBlink = 0;
    a.StartCoroutine("blink", CountFrames(aBlink));
    a.StartCoroutine("fade", CountFrames(aFade));
    b.StartCoroutine("blink", CountFrames(bBlink));
    a.StopCoroutine("blink");
    Steps(2);
    // Just the run at the start; the stop came before the first Step.
    EXPECT_EQ(aBlink, 1);
    EXPECT_EQ(aFade, 3);
    EXPECT_EQ(bBlink, 3);

    // Counts into aFade like the first fade, which takes it from 3 to 4 at once. It is stopped by
    // its handle, the first one by StopAllCoroutines, so the next Step adds nothing.
    Coroutine fade = a.StartCoroutine("fade", CountFrames(aFade));
    a.StopCoroutine(fade);
    EXPECT_TRUE(fade.isDone());
    a.StopAllCoroutines();
    Steps(1);
    EXPECT_EQ(aFade, 4) << "the second fade ran once, the first stopped with the rest";
    EXPECT_EQ(bBlink, 4);
}

TEST_F(TaskTest, TasksOfADestroyedOrDeactivatedComponentNeverResume) {
    Worker& doomed = NewWorker("Doomed");
    Worker& hidden = NewWorker("Hidden");
    Worker& disabled = NewWorker("Disabled");
    int doomedCount = 0;
    int hiddenCount = 0;
    int disabledCount = 0;
    doomed.StartCoroutine(CountFrames(doomedCount));
    hidden.StartCoroutine(CountFrames(hiddenCount));
    disabled.StartCoroutine(CountFrames(disabledCount));
    // Destroy takes effect later in the next frame, so this task still gets one resume: 1 + 1 = 2.
    // Deactivating the object stops its task at once, which leaves 1, and the disabled one runs on
    // to 1 + 3 = 4.
    Object::Destroy(&doomed);
    hidden.gameObject().SetActive(false);
    disabled.SetEnabled(false);
    Steps(3);
    EXPECT_EQ(doomedCount, 2) << "still there during the frame of the destroy";
    EXPECT_EQ(hiddenCount, 1);
    EXPECT_EQ(disabledCount, 4) << "disabling a behaviour does not stop its tasks";
    // A task stopped by deactivation doesn't come back with the object.
    hidden.gameObject().SetActive(true);
    Steps(1);
    EXPECT_EQ(hiddenCount, 1);
    // The one left is the task of the disabled worker.
    EXPECT_EQ(runtime.tasks().runningCount(), 1u);
}

Task DestroyOwnObject(Worker& owner, int& count) {
    ++count;
    Object::DestroyImmediate(&owner.gameObject()); // frees the owner while this task runs
    // owner is gone from here on and must not be used; count belongs to the test and is still
    // valid. The task isn't resumed after this wait, so count stays 1.
    co_await NextFrame();
    ++count;
}

TEST_F(TaskTest, ATaskThatDestroysItsOwnerEndsAtItsNextWait) {
    int count = 0;
    Worker& w = NewWorker("Self");
    // w is destroyed before this call returns, so the checks below use the handle and the runtime,
    // not w.
    Coroutine handle = w.StartCoroutine(DestroyOwnObject(w, count));
    Steps(2);
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(handle.isDone());
    EXPECT_EQ(runtime.tasks().runningCount(), 0u);
}

TEST_F(TaskTest, StartingOnAnInactiveObjectIsRefused) {
    // Unlike SceneFileTest, this fixture has no log capture of its own.
    LogCapture capture;
    Worker& w = NewWorker("Off");
    w.gameObject().SetActive(false);
    int count = 0;
    Coroutine handle = w.StartCoroutine(CountFrames(count));
    // Refused before the first line of the task runs. The handle that comes back counts as done,
    // so code that waits on it isn't held up.
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(handle.isDone());
    EXPECT_TRUE(capture.Contains(LogType::Error, "Coroutine couldn't be started because the "
                                                 "game object 'Off' is inactive"));
}

TEST_F(TaskTest, StepsRunInsideATaskAndTheirExceptionsReachIt) {
    Events events;
    NewWorker("W").StartCoroutine(Outer(events));
    // The inner task begins during the start of the outer one, with no frame in between.
    EXPECT_EQ(events, (Events{"outer begins", "step begins"}));
    Steps(3);
    EXPECT_EQ(events, (Events{"outer begins", "step begins", "step ends", "outer goes on",
                              "caught inner failure"}));
}

TEST_F(TaskTest, AnUncaughtExceptionEndsOnlyThatTask) {
    LogCapture capture;
    Worker& w = NewWorker("W");
    int count = 0;
    Coroutine failing = w.StartCoroutine(Fail("task failure"));
    w.StartCoroutine(CountFrames(count));
    Steps(2);
    EXPECT_TRUE(failing.isDone());
    EXPECT_EQ(capture.Messages(LogType::Exception), (std::vector<std::string>{"task failure"}));
    // 1 from the start plus 2 frames: the other task on the same component goes on in the frame of
    // the exception and after it.
    EXPECT_EQ(count, 3);
}

// The handle is copied, but the copy stands for the same task.
Task AwaitHandle(Coroutine other, Events& events) {
    co_await other;
    events.push_back("after other, frame " + std::to_string(Time::frameCount()));
}

// Started before frame 1 with 2 frames, it writes its line in frame 2.
Task WaitFrames(int frames, Events& events) {
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame();
    }
    events.push_back("other done, frame " + std::to_string(Time::frameCount()));
}

TEST_F(TaskTest, AwaitingAnotherTaskGoesOnWhenItEnds) {
    Events events;
    Worker& w = NewWorker("W");
    Coroutine other = w.StartCoroutine(WaitFrames(2, events));
    w.StartCoroutine(AwaitHandle(other, events));
    // Far more frames than the test runs, so this task can end only by being stopped.
    Coroutine forever = w.StartCoroutine(WaitFrames(1000, events));
    w.StartCoroutine(AwaitHandle(forever, events));
    Steps(3);
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0], "other done, frame 2");
    EXPECT_EQ(events[1], "after other, frame 2") << "at once, in the same frame";
    // Stopped between frames, so its awaiter goes on in the next Step, frame 4. The stopped task
    // never writes its own "other done" line.
    w.StopCoroutine(forever);
    Steps(1);
    EXPECT_EQ(events.back(), "after other, frame 4") << "a stopped task releases its awaiters";
}

Task WaitForFlag(const bool& flag, Events& events) {
    // The predicate reads the caller's variable through the reference, so it sees changes made
    // while the task waits.
    co_await WaitUntil([&flag] { return flag; });
    events.push_back("until, frame " + std::to_string(Time::frameCount()));
    co_await WaitWhile([&flag] { return flag; });
    events.push_back("while, frame " + std::to_string(Time::frameCount()));
}

TEST_F(TaskTest, WaitUntilAndWaitWhile) {
    Events events;
    bool flag = false;
    Recorder& r = GameObject::Create("R")->AddComponent<Recorder>();
    r.onUpdate = [&](Recorder&) {
        if (Time::frameCount() == 2) {
            flag = true; // seen after this Update
        } else if (Time::frameCount() == 4) {
            flag = false;
        }
    };
    r.StartCoroutine(WaitForFlag(flag, events));
    Steps(5);
    // The flag changes in Update and predicates are checked after it, so both waits end in the
    // very frame of the change.
    EXPECT_EQ(events, (Events{"until, frame 2", "while, frame 4"}));

    events.clear();
    flag = true;
    r.StartCoroutine(WaitForFlag(flag, events));
    // Started between frames, so the frame count is still 5 from the last Step. The flag stays
    // true, so the task then rests in WaitWhile and adds no second line.
    EXPECT_EQ(events, (Events{"until, frame 5"})) << "a holding predicate does not wait";
}

// The operation is copied but shares its state with the caller's, so Complete on load reaches this
// task.
Task AwaitOperation(AsyncOperation operation, Events& events) {
    co_await operation;
    events.push_back("loaded, frame " + std::to_string(Time::frameCount()));
}

TEST_F(TaskTest, AwaitingAnAsyncOperation) {
    Events events;
    AsyncOperation load;
    load.OnCompleted([&](const AsyncOperation& op) {
        events.push_back("callback, progress " + std::to_string(static_cast<int>(op.progress())));
    });
    NewWorker("W").StartCoroutine(AwaitOperation(load, events));
    // Nothing has completed the operation yet, so the task keeps waiting through both frames.
    Steps(2);
    load.SetProgress(0.5f);
    EXPECT_FALSE(load.isDone());
    EXPECT_EQ(load.progress(), 0.5f);
    load.Complete();
    Steps(1);
    // Complete runs the callback at once and raises the progress from 0.5 to 1. The awaiting task
    // goes on only in the next Step, frame 3.
    EXPECT_EQ(events, (Events{"callback, progress 1", "loaded, frame 3"}));
    load.OnCompleted([&](const AsyncOperation&) { events.push_back("late callback"); });
    EXPECT_EQ(events.back(), "late callback") << "a callback after completion runs at once";
}

} // namespace
