/*
 * Keeps a record for each started task and resumes its innermost suspended coroutine when the wait
 * is over. Start runs a task to its first wait; there an awaitable calls a Wait function, which
 * stores the resume point and the condition in the record. BeginFrame must set the frame and time
 * before RunTimed and RunEndOfFrame test the waits against them. Finished or stopped tasks give up
 * their frames in Release, while their records stay listed until Compact or Clear removes them.
 */
#include "platform/scene/TaskScheduler.h"

#include "platform/log/Debug.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Lifecycle.h"

#include <algorithm>
#include <cmath>

TaskScheduler::~TaskScheduler() {
    Clear();
}

// An empty or already finished task yields an empty handle and no record. The record is listed
// before the first Resume, so the task can already be found by Stop or StopAll while it runs its
// opening part.
Coroutine TaskScheduler::Start(Behaviour& owner, std::string name, Task task) {
    if (!task.valid() || task.done()) {
        return {};
    }
    auto state = std::make_shared<CoroutineState>();
    state->scheduler_ = this;
    state->owner_ = &owner;
    state->name_ = std::move(name);
    state->task_ = std::move(task);
    state->resumePoint_ = state->task_.handle_;
    state->task_.handle_.promise().state_ = state.get();
    states_.push_back(state);
    Coroutine handle(state);
    Resume(state);
    return handle;
}

void TaskScheduler::Stop(const Coroutine& coroutine) {
    if (auto state = coroutine.state_.lock()) {
        Stop(*state);
    }
}

void TaskScheduler::Stop(const Behaviour& owner, std::string_view name) {
    // Iterates over a copy, because stopping a task destroys its frames, and destructors in them
    // may start or stop tasks and so change states_.
    for (const auto& state : std::vector(states_)) {
        if (state->owner_.get() == &owner && state->name_ == name) {
            Stop(*state);
        }
    }
}

void TaskScheduler::StopAll(const Behaviour& owner) {
    for (const auto& state : std::vector(states_)) {
        if (state->owner_.get() == &owner) {
            Stop(*state);
        }
    }
}

std::size_t TaskScheduler::runningCount() const {
    return static_cast<std::size_t>(std::count_if(
        states_.begin(), states_.end(), [](const auto& state) { return !state->done(); }));
}

void TaskScheduler::BeginFrame(int frame, double time) {
    frame_ = frame;
    time_ = time;
    endOfFrameDone_ = false;
}

void TaskScheduler::RunTimed() {
    // Tasks started meanwhile wait for a later frame, so a snapshot is enough.
    for (const auto& state : std::vector(states_)) {
        // Tested again for each entry, since a task resumed earlier in this pass may have stopped
        // this one. A task that is running now, further up the call stack, must not be entered a
        // second time.
        if (state->done() || state->running_ || state->wait_ == TaskWait::EndOfFrame) {
            continue;
        }
        if (IsDue(*state)) {
            Resume(state);
        }
    }
    Compact();
}

void TaskScheduler::RunEndOfFrame() {
    // Set before the loop, so that a task which waits for the end of frame again while resumed
    // here is booked for the next frame.
    endOfFrameDone_ = true;
    for (const auto& state : std::vector(states_)) {
        if (!state->done() && !state->running_ && state->wait_ == TaskWait::EndOfFrame &&
            state->frame_ <= frame_) {
            Resume(state);
        }
    }
    Compact();
}

void TaskScheduler::Clear() {
    for (const auto& state : std::vector(states_)) {
        Stop(*state);
    }
    states_.clear();
}

bool TaskScheduler::IsDue(CoroutineState& state) {
    // A task does not outlive its owner: once the reference is empty, the task is stopped instead
    // of resumed.
    if (!state.owner_) {
        Stop(state);
        return false;
    }
    // A wait begun in frame 7 is due in frame 8 at the earliest, even for zero seconds, so a loop
    // around a wait can't spin within one frame.
    const bool laterFrame = frame_ > state.frame_;
    switch (state.wait_) {
    case TaskWait::NextFrame:
        return laterFrame;
    case TaskWait::Seconds:
        return laterFrame && time_ >= state.until_;
    case TaskWait::Until: {
        if (!laterFrame) {
            return false;
        }
        // A copy: the predicate may stop this very task, which drops the stored one.
        const std::function<bool()> predicate = state.predicate_;
        bool holds = false;
        if (!Lifecycle::Guarded([&] { holds = predicate(); })) {
            Stop(state); // the predicate's exception ends the task
            return false;
        }
        return holds;
    }
    case TaskWait::Coroutine:
        // A stopped (not finished) task lets its awaiters go on here.
        return state.predicate_();
    case TaskWait::Running:
    case TaskWait::EndOfFrame:
        return false;
    }
    return false;
}

void TaskScheduler::Resume(const std::shared_ptr<CoroutineState>& state) {
    if (state->done() || state->running_) {
        return;
    }
    // The old wait is cleared before resuming, because the coroutine records its next wait during
    // resume(); clearing afterwards would wipe that out.
    state->wait_ = TaskWait::Running;
    state->predicate_ = nullptr;
    state->awaited_ = nullptr;
    state->running_ = true;
    state->resumePoint_.resume();
    state->running_ = false;
    // The frame still exists here even if the task was stopped meanwhile, because Stop leaves the
    // release to this method while running_ is set.
    if (state->task_.handle_.done()) {
        Complete(state);
    } else if (state->stopped_) {
        Release(*state); // stopped while it ran: now that it is suspended, free it
    }
}

void TaskScheduler::Complete(const std::shared_ptr<CoroutineState>& state) {
    state->finished_ = true;
    // Copied out first, as the promise holding the exception is destroyed with the frame in
    // Release.
    const std::exception_ptr error = state->task_.handle_.promise().exception_;
    Release(*state);
    if (error) {
        Lifecycle::Guarded([&error] { std::rethrow_exception(error); });
    }
    // Tasks awaiting this one go on at once.
    for (const auto& weak : std::vector(state->awaiters_)) {
        const auto awaiter = weak.lock();
        // The awaiter may have been stopped or resumed since it registered, and may now wait for
        // something else; only one still waiting for this very task goes on.
        if (awaiter && awaiter->wait_ == TaskWait::Coroutine && awaiter->awaited_ == state.get()) {
            Resume(awaiter);
        }
    }
    state->awaiters_.clear();
}

// Stopping does not wake the awaiters here; their predicate sees done() when RunTimed next checks
// them. A running task can't have its frame destroyed under it, so it is only marked and runs on
// to its next suspension.
void TaskScheduler::Stop(CoroutineState& state) {
    if (state.done()) {
        return;
    }
    state.stopped_ = true;
    if (!state.running_) {
        Release(state);
    }
}

void TaskScheduler::Release(CoroutineState& state) {
    // Move out first: destroying the frames runs destructors, which may call back in here.
    Task frames = std::move(state.task_);
    std::function<bool()> predicate = std::move(state.predicate_);
    state.predicate_ = nullptr;
    state.resumePoint_ = nullptr;
}

void TaskScheduler::Compact() {
    // A task stopped while it runs stays listed until a later Compact, after Resume has let go of
    // it.
    std::erase_if(states_, [](const auto& state) { return state->done() && !state->running_; });
}

// ---- suspension points ----

CoroutineState& TaskScheduler::StateOf(Task::Handle task) {
    return *task.promise().state();
}

void TaskScheduler::Suspend(CoroutineState& state, Task::Handle task, TaskWait wait) {
    // This is the coroutine that hit the co_await, perhaps a nested step, and not necessarily the
    // started task.
    state.resumePoint_ = task;
    state.wait_ = wait;
    state.frame_ = frame_;
}

void TaskScheduler::WaitNextFrame(Task::Handle task) {
    CoroutineState& state = StateOf(task);
    state.scheduler_->Suspend(state, task, TaskWait::NextFrame);
}

void TaskScheduler::WaitSeconds(Task::Handle task, float seconds) {
    CoroutineState& state = StateOf(task);
    state.scheduler_->Suspend(state, task, TaskWait::Seconds);
    // NaN would never be reached; it waits like 0.
    state.until_ =
        state.scheduler_->time_ + (std::isnan(seconds) ? 0.0 : static_cast<double>(seconds));
}

void TaskScheduler::WaitEndOfFrame(Task::Handle task) {
    CoroutineState& state = StateOf(task);
    TaskScheduler& scheduler = *state.scheduler_;
    scheduler.Suspend(state, task, TaskWait::EndOfFrame);
    // This frame's end if it is still ahead, else the next frame's.
    state.frame_ = scheduler.endOfFrameDone_ ? scheduler.frame_ + 1 : scheduler.frame_;
}

void TaskScheduler::WaitUntil(Task::Handle task, std::function<bool()> predicate) {
    CoroutineState& state = StateOf(task);
    state.scheduler_->Suspend(state, task, TaskWait::Until);
    state.predicate_ = std::move(predicate);
}

void TaskScheduler::WaitFor(Task::Handle task, const std::shared_ptr<CoroutineState>& target) {
    CoroutineState& state = StateOf(task);
    state.scheduler_->Suspend(state, task, TaskWait::Coroutine);
    if (target == nullptr || target.get() == &state) {
        // Nothing to wait for (a task awaiting itself would wait forever): next frame.
        state.wait_ = TaskWait::NextFrame;
        return;
    }
    state.awaited_ = target.get();
    // Both links between the tasks are weak, so neither record keeps the other alive. A target
    // that no longer exists counts as done.
    state.predicate_ = [weak = std::weak_ptr<CoroutineState>(target)] {
        const auto awaited = weak.lock();
        return awaited == nullptr || awaited->done();
    };
    target->awaiters_.push_back(state.weak_from_this());
}
