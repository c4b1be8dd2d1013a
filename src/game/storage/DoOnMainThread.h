#pragma once

#include "platform/scene/Behaviour.h"

#include <functional>
#include <queue>

// The main-thread action queue: actions put on ExecuteOnMainThread run, first in first out, in
// the Update of the next frame. An action queued by a running action runs in the same frame.
// Only the main thread may touch the queue; another thread would need it guarded by a lock.
class DoOnMainThread : public Behaviour {
public:
    static inline std::queue<std::function<void()>> ExecuteOnMainThread;

protected:
    void Update() override;
};
