#pragma once

#include "PointerFeed.h"
#include "platform/math/Vector2.h"

#include <SDL.h>

#include <cstdint>
#include <map>

// The window's size in its own coordinates (mouse events) and in pixels (the drawable, which
// is the game's screen); they differ on high-density displays.
struct WindowMetrics {
    int windowWidth = 0;
    int windowHeight = 0;
    int drawableWidth = 0;
    int drawableHeight = 0;
};

// Turns SDL events into device input: the left mouse button is the primary pointer (button 0
// and touch 0), the right and middle buttons are buttons 1 and 2, SDL fingers are further
// touches, keys keep their SDL key codes (Escape is 27, the back key). This is the one place
// where the window's top-left, y-down coordinates become screen pixels with y up.
class WindowInput {
public:
    explicit WindowInput(PointerFeed& feed) : feed_(feed) {}

    void Handle(const SDL_Event& event, const WindowMetrics& metrics);

    // Window coordinates (origin top-left) to screen pixels (origin bottom-left).
    static Vector2 ToScreen(float windowX, float windowY, const WindowMetrics& metrics);
    // A finger's normalised position (0 ... 1 across the window, y down) to screen pixels.
    static Vector2 NormalizedToScreen(float x, float y, const WindowMetrics& metrics);

private:
    void HandleMouseButton(const SDL_MouseButtonEvent& e, bool down, const WindowMetrics& m);
    void HandleFinger(const SDL_TouchFingerEvent& e, const WindowMetrics& m);
    int FingerId(SDL_FingerID sdlFinger);

    PointerFeed& feed_;
    std::map<SDL_FingerID, int> fingerIds_;
    int nextFinger_ = 1; // 0 is the mouse
};
