/*
 * Keeps a list of fingers that the event methods change as events arrive, and turns that list into
 * touches when Publish runs. The Pointer methods also set the pointer position and button 0 in
 * RawInput at once, while touches wait for Publish. Publish compares each finger with what it last
 * reported to pick a phase, then drops the fingers whose end it has just reported.
 */
#include "PointerFeed.h"

#include <algorithm>

// A finger that has ended stays in the list until Publish reports it. Skipping it here lets a new
// down with the same id start its own entry.
PointerFeed::Finger* PointerFeed::FindFinger(int id) {
    for (Finger& f : fingers_) {
        if (f.id == id && !f.ended && !f.canceled) {
            return &f;
        }
    }
    return nullptr;
}

void PointerFeed::PointerDown(Vector2 screen) {
    RawInput::SetPointerPosition(screen);
    RawInput::PressButton(0);
    FingerDown(kMouseFinger, screen);
}

void PointerFeed::PointerMove(Vector2 screen) {
    RawInput::SetPointerPosition(screen);
    FingerMove(kMouseFinger, screen);
}

void PointerFeed::PointerUp(Vector2 screen) {
    RawInput::SetPointerPosition(screen);
    RawInput::ReleaseButton(0);
    FingerUp(kMouseFinger, screen);
}

void PointerFeed::FingerDown(int finger, Vector2 screen) {
    if (Finger* f = FindFinger(finger)) {
        f->position = screen; // a repeated down of a held finger is a move
        return;
    }
    Finger f;
    f.id = finger;
    f.position = screen;
    f.published = screen;
    fingers_.push_back(f);
}

void PointerFeed::FingerMove(int finger, Vector2 screen) {
    if (Finger* f = FindFinger(finger)) {
        f->position = screen;
    }
}

void PointerFeed::FingerUp(int finger, Vector2 screen) {
    if (Finger* f = FindFinger(finger)) {
        f->position = screen;
        f->ended = true;
    }
}

void PointerFeed::FingerCancel(int finger) {
    if (Finger* f = FindFinger(finger)) {
        f->canceled = true;
    }
}

void PointerFeed::Publish(float deltaTime) {
    std::vector<Touch> touches;
    std::vector<Finger> kept;
    for (Finger& f : fingers_) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        // A finger published at (10, 5) and now at (13, 5) reports (3, 0) and Moved.
        t.deltaPosition = f.publishedOnce ? f.position - f.published : Vector2::zero();
        t.deltaTime = deltaTime;
        t.tapCount = 1;
        bool done = false;
        if (!f.publishedOnce) {
            t.phase = TouchPhase::Began; // an end before the first publish waits a frame
        } else if (f.canceled) {
            t.phase = TouchPhase::Canceled;
            done = true;
        } else if (f.ended) {
            t.phase = TouchPhase::Ended;
            done = true;
        } else {
            t.phase = f.position == f.published ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        // Must come after the delta and the phase, which both compare with the old value.
        f.published = f.position;
        f.publishedOnce = true;
        touches.push_back(t);
        if (!done) {
            kept.push_back(f);
        }
    }
    // Stable, so two entries with one id keep their order of arrival.
    std::stable_sort(touches.begin(), touches.end(),
                     [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });
    fingers_ = std::move(kept);
    RawInput::SetTouches(std::move(touches));
}
