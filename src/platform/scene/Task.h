#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

class CoroutineState;
class TaskPromise;

// A timed task: a coroutine the frame loop resumes. Start one with Behaviour::StartCoroutine;
// until then it does not run, so a Task that is never started does nothing. Inside, co_await
// NextFrame(), WaitForSeconds(s), WaitForEndOfFrame(), WaitUntil(pred), WaitWhile(pred), another
// Task (run as a step of this one), a Coroutine handle, or an AsyncOperation.
class [[nodiscard]] Task {
public:
    using promise_type = TaskPromise;
    using Handle = std::coroutine_handle<TaskPromise>;

    Task() = default;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }

    // Awaiting a task runs it as a step of the awaiting task, which goes on when the step has
    // finished; an exception thrown by the step is rethrown at the co_await.
    class Awaiter {
    public:
        explicit Awaiter(Handle step) : step_(step) {}
        bool await_ready() const noexcept { return !step_ || step_.done(); }
        std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
        void await_resume() const;

    private:
        Handle step_;
    };
    Awaiter operator co_await() const noexcept { return Awaiter(handle_); }

private:
    friend class TaskPromise;
    friend class TaskScheduler;

    explicit Task(Handle handle) : handle_(handle) {}

    Handle handle_;
};

class TaskPromise {
public:
    Task get_return_object() noexcept { return Task(Task::Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Task::Handle finished) noexcept;
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { exception_ = std::current_exception(); }

    // The record of the started task this step belongs to.
    CoroutineState* state() const { return state_; }

private:
    friend class Task;
    friend class TaskScheduler;

    CoroutineState* state_ = nullptr;
    std::coroutine_handle<> continuation_; // the awaiting task, for a step
    std::exception_ptr exception_;
};

// Resumes in the next frame, after Update.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle task) const;
    void await_resume() const noexcept {}
};

// Resumes after the render of this frame (or of the next one when this frame's has passed).
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle task) const;
    void await_resume() const noexcept {}
};

// Resumes after Update of the first later frame whose scaled time has reached now + seconds.
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle task) const;
    void await_resume() const noexcept {}

    float seconds;
};

// Goes on at once if the predicate holds, else after Update of the first later frame in which it
// holds. An exception from the predicate ends the task.
class WaitUntil {
public:
    explicit WaitUntil(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
    bool await_ready() const { return predicate_(); }
    void await_suspend(Task::Handle task);
    void await_resume() const noexcept {}

private:
    std::function<bool()> predicate_;
};

// Goes on once the predicate no longer holds (as WaitUntil with the negation).
class WaitWhile {
public:
    explicit WaitWhile(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
    bool await_ready() const { return !predicate_(); }
    void await_suspend(Task::Handle task);
    void await_resume() const noexcept {}

private:
    std::function<bool()> predicate_;
};
