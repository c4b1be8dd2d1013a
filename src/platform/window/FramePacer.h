#pragma once

// What the player can see of the window, kept from its show, hide, minimise, restore and focus
// events.
struct WindowState {
    bool shown = true;
    bool minimised = false;
    bool focused = true;

    bool visible() const { return shown && !minimised; }
};

// What asks for frames now, besides the window's state.
struct FrameActivity {
    bool input = false;       // an input event arrived since the last decision
    bool pointerHeld = false; // a button or a finger is down
    bool busy = false;        // something runs over time: a camera flight, a load, a save
};

// Whether to draw a frame now, and if not, how long the loop may sleep before asking again (an
// event may wake it sooner). deltaSeconds is the game time the frame covers.
struct FrameDecision {
    bool draw = false;
    double waitSeconds = 0.0;
    double deltaSeconds = 0.0;
};

// Paces the window's frames so an idle game costs next to nothing: no frames while the window
// is hidden or minimised, backgroundRate frames a second while it is unfocused and nothing is
// going on, fullRate otherwise. Activity brings back full rate on the next decision and keeps
// it for a short grace afterwards, so motion that follows an input (a fling, a fade) is smooth.
// Times are seconds on one monotonic clock; the pacer owns no clock, so tests drive it.
class FramePacer {
public:
    static constexpr int kBackgroundRate = 10;
    static constexpr double kGraceSeconds = 0.5;
    // The longest sleep while nothing is drawn; any event ends it sooner.
    static constexpr double kHiddenWaitSeconds = 0.5;

    explicit FramePacer(int fullRate = 60);

    // Frames a second while focused or active; non-positive rates count as 60.
    void SetFullRate(int fullRate);
    int fullRate() const { return fullRate_; }

    FrameDecision Decide(double now, const WindowState& window, const FrameActivity& activity);

    // The rate Decide would pace to at now, 0 while nothing is drawn.
    int RateAt(double now, const WindowState& window) const;

private:
    int fullRate_ = 60;
    bool drewBefore_ = false;
    bool paused_ = false;    // the window was hidden since the last frame
    double lastFrame_ = 0.0; // when the last frame was due (or drawn, when late)
    double lastActivity_ = -1e9;
};
