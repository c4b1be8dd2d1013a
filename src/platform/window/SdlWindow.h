#pragma once

#include "platform/window/FramePacer.h"

#include <SDL.h>

#include <functional>
#include <optional>
#include <string>

class GlDevice;

// Where a window is on the desktop, in the desktop's coordinates (not pixels of a high-density
// screen), and whether it fills the screen's work area.
struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 1280;
    int height = 720;
    bool maximized = false;

    bool operator==(const WindowPlacement&) const = default;
};

struct WindowOptions {
    std::string title = "Nail Atelier";
    int width = 1280;
    int height = 720;
    // Where the window opens; none centres it. A place that lies on no display centres it too.
    std::optional<WindowPlacement> placement;
    bool resizable = true;
    bool vsync = true;
};

// The desktop window: an SDL2 window with an OpenGL 3.3 core context. It keeps Screen's size
// equal to its drawable size, pumps the system's events each frame and hands every one to a
// handler (the input layer turns them into pointer, touch and key state).
class SdlWindow {
public:
    using EventHandler = std::function<void(const SDL_Event&)>;

    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Opens the window and makes its context current. Without a display, or when the driver
    // offers no 3.3 core context, logs an error that says so and returns false.
    bool Open(const WindowOptions& options = {});
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    void SetEventHandler(EventHandler handler) { handler_ = std::move(handler); }
    // Takes every pending event: size changes go to Screen, a quit request (closing the window)
    // sets closeRequested() until the next pump, and each event then goes to the handler.
    void PumpEvents();
    bool closeRequested() const { return closeRequested_; }
    // Shown, minimised and focused as the last pumped events left them.
    const WindowState& state() const { return state_; }
    // Sleeps until an event is pending or seconds have passed; the event stays queued for
    // PumpEvents.
    void WaitForEvent(double seconds);

    // Shows the device's screen in the window and swaps buffers (waiting for the display's
    // refresh when vsync is on).
    void Present(GlDevice& device);

    // The window's place now (its size before maximising is not kept: a maximised window
    // reports the maximised size).
    WindowPlacement placement() const;

    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    SDL_Window* handle() const { return window_; }

private:
    void UpdateScreenSize();
    void ReadState();
    void TrackState(Uint8 windowEvent);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool videoStarted_ = false;
    bool closeRequested_ = false;
    WindowState state_;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    EventHandler handler_;
};
