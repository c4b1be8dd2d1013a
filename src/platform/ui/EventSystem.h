#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

// The user-interface event dispatcher. One is current at a time; a destroyed dispatcher reads
// as no current one.
//
// Disabling the current dispatcher keeps it current on purpose: the input gate disables it
// while an overlay is up, and a second switch-off must find the same (disabled) dispatcher.
class EventSystem : public Behaviour {
public:
    static EventSystem* current() { return current_.get(); }
    static void SetCurrent(EventSystem* system) { current_ = system; }

protected:
    // The first dispatcher enabled while none is current becomes current.
    void OnEnable() override;

private:
    static inline ObjectRef<EventSystem> current_;
};
