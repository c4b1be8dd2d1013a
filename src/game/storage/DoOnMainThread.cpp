#include "game/storage/DoOnMainThread.h"

#include <utility>

void DoOnMainThread::Update() {
    while (!ExecuteOnMainThread.empty()) {
        // Taken off before it runs, so an action that throws is not run again next frame.
        std::function<void()> action = std::move(ExecuteOnMainThread.front());
        ExecuteOnMainThread.pop();
        action();
    }
}
