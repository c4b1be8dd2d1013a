#pragma once

#include "platform/scene/Coroutine.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/Task.h"

#include <coroutine>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Behaviour;
class TaskScheduler;

// What a started task is waiting for.
enum class TaskWait { Running, NextFrame, Seconds, EndOfFrame, Until, Coroutine };

// The record of one started task: its owner and name, the frames of its steps, and its wait.
class CoroutineState : public std::enable_shared_from_this<CoroutineState> {
public:
    bool done() const { return finished_ || stopped_; }

private:
    friend class TaskScheduler;

    TaskScheduler* scheduler_ = nullptr;
    ObjectRef<Behaviour> owner_;
    std::string name_;
    Task task_;                           // the started task; owns the frames of its steps
    std::coroutine_handle<> resumePoint_; // the innermost suspended step
    TaskWait wait_ = TaskWait::Running;
    int frame_ = 0; // frame the wait began in; for end-of-frame waits, the frame to resume in
    double until_ = 0.0;
    std::function<bool()> predicate_;
    const CoroutineState* awaited_ = nullptr;
    std::vector<std::weak_ptr<CoroutineState>> awaiters_;
    bool running_ = false;
    bool stopped_ = false;
    bool finished_ = false;
};

// Runs the started tasks: resumes each when its wait is over, in the order they were started.
// The runtime drives the phases; the awaitables call the Wait functions.
class TaskScheduler {
public:
    TaskScheduler() = default;
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;
    ~TaskScheduler();

    // Runs task up to its first wait and keeps it until it ends.
    Coroutine Start(Behaviour& owner, std::string name, Task task);
    void Stop(const Coroutine& coroutine);
    void Stop(const Behaviour& owner, std::string_view name);
    void StopAll(const Behaviour& owner);
    // Tasks that have neither finished nor been stopped.
    std::size_t runningCount() const;

    // ---- frame phases ----
    void BeginFrame(int frame, double time);
    // Next-frame, seconds, predicate and task waits, after Update.
    void RunTimed();
    // End-of-frame waits, after rendering.
    void RunEndOfFrame();
    // Destroys every task without resuming it.
    void Clear();

    // ---- suspension points ----
    static void WaitNextFrame(Task::Handle task);
    static void WaitSeconds(Task::Handle task, float seconds);
    static void WaitEndOfFrame(Task::Handle task);
    static void WaitUntil(Task::Handle task, std::function<bool()> predicate);
    static void WaitFor(Task::Handle task, const std::shared_ptr<CoroutineState>& target);

private:
    static CoroutineState& StateOf(Task::Handle task);
    void Suspend(CoroutineState& state, Task::Handle task, TaskWait wait);
    bool IsDue(CoroutineState& state);
    void Resume(const std::shared_ptr<CoroutineState>& state);
    void Complete(const std::shared_ptr<CoroutineState>& state);
    void Stop(CoroutineState& state);
    static void Release(CoroutineState& state);
    void Compact();

    std::vector<std::shared_ptr<CoroutineState>> states_;
    int frame_ = 0;
    double time_ = 0.0;
    bool endOfFrameDone_ = true; // this frame's end-of-frame phase has begun (or no frame runs)
};
