#pragma once

#include "platform/input/RawInput.h"
#include "platform/math/Vector2.h"

#include <vector>

// Feeds pointer and finger events into RawInput the way a phone reports them: the mouse (or a
// scripted pointer) is button 0 and touch 0 at once, other fingers are further touches. Events
// may arrive at any time; Publish(), called by the input hook just before RawInput::NewFrame,
// turns what happened since the previous frame into touch phases (Began, Moved, Stationary,
// Ended, Canceled). A touch that began and ended between two frames still shows Began in one
// frame and Ended in the next, so no handler misses it.
class PointerFeed {
public:
    static constexpr int kMouseFinger = 0;

    // The primary pointer: mouse button 0 plus touch 0.
    void PointerDown(Vector2 screen);
    void PointerMove(Vector2 screen);
    void PointerUp(Vector2 screen);

    // Other fingers; ids other than kMouseFinger.
    void FingerDown(int finger, Vector2 screen);
    void FingerMove(int finger, Vector2 screen);
    void FingerUp(int finger, Vector2 screen);
    void FingerCancel(int finger);

    // Publishes the touches of the coming frame; deltaTime is the time since the last publish.
    void Publish(float deltaTime);
    // Forgets every finger (a new session).
    void Reset() { fingers_.clear(); }

private:
    struct Finger {
        int id = 0;
        Vector2 position;
        Vector2 published; // position in the last published frame
        bool publishedOnce = false;
        bool ended = false;
        bool canceled = false;
    };

    Finger* FindFinger(int id);

    std::vector<Finger> fingers_;
};
