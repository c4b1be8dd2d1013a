/*
 * Moves an operation's shared state to done, running each callback once through
 * Lifecycle::Guarded.
 */
#include "platform/scene/AsyncOperation.h"

#include "platform/scene/Lifecycle.h"

#include <algorithm>

AsyncOperation::AsyncOperation() : state_(std::make_shared<State>()) {}

void AsyncOperation::SetProgress(float value) {
    if (!state_->done) {
        state_->progress = std::clamp(value, 0.0f, 1.0f);
    }
}

void AsyncOperation::Complete() {
    if (state_->done) {
        return;
    }
    state_->done = true;
    state_->progress = 1.0f;
    // With done set and the list moved out first, a callback that calls Complete again returns
    // early, and one it adds runs at once without touching the list being walked.
    const auto callbacks = std::move(state_->callbacks);
    state_->callbacks.clear();
    for (const auto& callback : callbacks) {
        Lifecycle::Guarded([&] { callback(*this); });
    }
}

void AsyncOperation::OnCompleted(std::function<void(const AsyncOperation&)> callback) {
    if (state_->done) {
        Lifecycle::Guarded([&] { callback(*this); });
    } else {
        state_->callbacks.push_back(std::move(callback));
    }
}
