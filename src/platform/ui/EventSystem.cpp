#include "platform/ui/EventSystem.h"

void EventSystem::OnEnable() {
    if (current() == nullptr) {
        SetCurrent(this);
    }
}
