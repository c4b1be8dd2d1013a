#pragma once

#include "platform/scene/Task.h"

#include <memory>

class CoroutineState;

// A handle to a started task. Awaiting it waits until that task has finished or was stopped;
// a task awaiting one that finishes goes on at once.
class Coroutine {
public:
    Coroutine() = default;

    // Finished, stopped, or never started.
    bool isDone() const;

    class Awaiter {
    public:
        explicit Awaiter(std::weak_ptr<CoroutineState> target) : target_(std::move(target)) {}
        bool await_ready() const noexcept;
        void await_suspend(Task::Handle task) const;
        void await_resume() const noexcept {}

    private:
        std::weak_ptr<CoroutineState> target_;
    };
    Awaiter operator co_await() const { return Awaiter(state_); }

    bool operator==(const Coroutine& other) const {
        return !state_.owner_before(other.state_) && !other.state_.owner_before(state_);
    }

private:
    friend class TaskScheduler;

    explicit Coroutine(std::weak_ptr<CoroutineState> state) : state_(std::move(state)) {}

    std::weak_ptr<CoroutineState> state_;
};
