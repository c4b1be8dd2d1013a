#pragma once

#include "platform/log/Debug.h"

#include <exception>
#include <functional>
#include <utility>
#include <vector>

// Listeners added from code to an interface event (a click, a value change). Invoke calls them
// in the order they were added; a listener that throws is logged and the others still run.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // An id for RemoveListener.
    int AddListener(Listener listener) {
        listeners_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) const {
        // A listener may add or remove listeners; this call runs the ones present now.
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot) {
            try {
                e.listener(args...);
            } catch (const std::exception& ex) {
                Debug::LogException(ex);
            }
        }
    }

private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};
