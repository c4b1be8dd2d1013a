#pragma once

#include "platform/scene/Task.h"

#include <functional>
#include <memory>
#include <vector>

// Progress of work that finishes in a later frame (a load). Copies share one state. A task can
// co_await it: it goes on at once if the operation is done, else in the first later frame after
// it is.
class AsyncOperation {
public:
    AsyncOperation();

    bool isDone() const { return state_->done; }
    float progress() const { return state_->progress; }
    void SetProgress(float value);
    // Marks the operation done (progress 1) and runs the completion callbacks, once.
    void Complete();
    // Runs callback when the operation completes, or at once if it already has. Exceptions from
    // it are logged.
    void OnCompleted(std::function<void(const AsyncOperation&)> callback);

    WaitUntil operator co_await() const {
        return WaitUntil([state = state_] { return state->done; });
    }

private:
    struct State {
        bool done = false;
        float progress = 0.0f;
        std::vector<std::function<void(const AsyncOperation&)>> callbacks;
    };

    explicit AsyncOperation(std::shared_ptr<State> state) : state_(std::move(state)) {}

    std::shared_ptr<State> state_;
};
