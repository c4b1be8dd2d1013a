/*
 * Lets a handle tell whether its task has ended and lets another task wait for it; a state that is
 * gone counts as done.
 */
#include "platform/scene/Coroutine.h"

#include "platform/scene/TaskScheduler.h"

bool Coroutine::isDone() const {
    const auto state = state_.lock();
    return state == nullptr || state->done();
}

bool Coroutine::Awaiter::await_ready() const noexcept {
    const auto state = target_.lock();
    return state == nullptr || state->done();
}

void Coroutine::Awaiter::await_suspend(Task::Handle task) const {
    TaskScheduler::WaitFor(task, target_.lock());
}
