/*
 * Links awaited tasks to the task that awaits them, and hands the timed waits, with the suspended
 * coroutine's handle, to the TaskScheduler.
 */
#include "platform/scene/Task.h"

#include "platform/scene/TaskScheduler.h"

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        // The former coroutine is destroyed by old only after handle_ holds the new one, so its
        // destructors never meet a half-assigned Task.
        Task old(std::exchange(handle_, std::exchange(other.handle_, {})));
    }
    return *this;
}

Task::~Task() {
    if (handle_) {
        handle_.destroy();
    }
}

std::coroutine_handle<> Task::Awaiter::await_suspend(Handle awaiting) noexcept {
    TaskPromise& step = step_.promise();
    step.continuation_ = awaiting;
    // A step shares the record of the started task, so a wait inside a nested step suspends the
    // whole chain.
    step.state_ = awaiting.promise().state_;
    return step_; // start the step right away
}

void Task::Awaiter::await_resume() const {
    if (step_ && step_.promise().exception_) {
        std::rethrow_exception(step_.promise().exception_);
    }
}

std::coroutine_handle<> TaskPromise::FinalAwaiter::await_suspend(Task::Handle finished) noexcept {
    const std::coroutine_handle<> next = finished.promise().continuation_;
    // A started task has no continuation; the no-op handle returns control to whoever resumed it.
    return next ? next : std::noop_coroutine();
}

void NextFrame::await_suspend(Task::Handle task) const {
    TaskScheduler::WaitNextFrame(task);
}

void WaitForEndOfFrame::await_suspend(Task::Handle task) const {
    TaskScheduler::WaitEndOfFrame(task);
}

void WaitForSeconds::await_suspend(Task::Handle task) const {
    TaskScheduler::WaitSeconds(task, seconds);
}

void WaitUntil::await_suspend(Task::Handle task) {
    TaskScheduler::WaitUntil(task, std::move(predicate_));
}

void WaitWhile::await_suspend(Task::Handle task) {
    TaskScheduler::WaitUntil(task, [predicate = std::move(predicate_)] { return !predicate(); });
}
