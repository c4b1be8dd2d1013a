#include "platform/window/FramePacer.h"

FramePacer::FramePacer(int fullRate) {
    SetFullRate(fullRate);
}

void FramePacer::SetFullRate(int fullRate) {
    fullRate_ = fullRate > 0 ? fullRate : 60;
}

int FramePacer::RateAt(double now, const WindowState& window) const {
    if (!window.visible()) {
        return 0;
    }
    const bool active = now - lastActivity_ < kGraceSeconds;
    return window.focused || active ? fullRate_ : kBackgroundRate;
}

FrameDecision FramePacer::Decide(double now, const WindowState& window,
                                 const FrameActivity& activity) {
    if (activity.input || activity.pointerHeld || activity.busy) {
        lastActivity_ = now;
    }
    const int rate = RateAt(now, window);
    if (rate == 0) {
        paused_ = drewBefore_;
        return {false, kHiddenWaitSeconds, 0.0};
    }
    const double period = 1.0 / rate;
    const double due = lastFrame_ + period;
    if (drewBefore_ && now < due) {
        return {false, due - now, 0.0};
    }
    // A hidden window paused the game: the first frame back covers one frame, not the pause.
    const double delta = !drewBefore_ || paused_ ? 1.0 / fullRate_ : now - lastFrame_;
    // Frames stay on their schedule when drawn a little late; a long stall starts a new one.
    lastFrame_ = drewBefore_ && !paused_ && now - due < period ? due : now;
    drewBefore_ = true;
    paused_ = false;
    return {true, 0.0, delta};
}
