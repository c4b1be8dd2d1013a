/*
 * Owns the SDL window, its OpenGL context and the video subsystem, which Open acquires in the
 * order subsystem, window, context and Close releases in reverse. PumpEvents is the per-frame
 * entry: it updates the close request, the screen size and the window state, then passes each
 * event on. The window pointer doubles as the open flag, so pumping, waiting and presenting do
 * nothing while it is null.
 */
#include "platform/window/SdlWindow.h"

#include "platform/log/Debug.h"
#include "platform/render/GlDevice.h"
#include "platform/render/Screen.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace {

// SDL reads these attributes when the window and context are created, so they have to be set after
// the video subsystem starts and before SDL_CreateWindow.
void RequestCoreContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The device draws into its own framebuffers; the window's only receives the finished
    // picture, so it needs no depth buffer.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

} // namespace

SdlWindow::~SdlWindow() {
    Close();
}

namespace {

// Whether at least a corner's worth of the window (64 x 64) lies on one of the displays, so a
// place remembered from a screen that is gone never opens the window out of sight.
bool OnSomeDisplay(const WindowPlacement& p) {
    constexpr int kVisible = 64;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect d;
        if (SDL_GetDisplayBounds(i, &d) != 0) {
            continue;
        }
        // The overlap is the nearer right edge minus the farther left edge, and negative when the
        // two are apart. A window at x 1880, 1280 wide, on a display spanning 0 to 1920 gives 1920
        // - 1880 = 40, which is under 64 and does not count.
        const int w = std::min(p.x + p.width, d.x + d.w) - std::max(p.x, d.x);
        const int h = std::min(p.y + p.height, d.y + d.h) - std::max(p.y, d.y);
        if (w >= kVisible && h >= kVisible) {
            return true;
        }
    }
    return false;
}

} // namespace

// With no window open this returns the default placement, not the last one used.
WindowPlacement SdlWindow::placement() const {
    WindowPlacement p;
    if (window_ != nullptr) {
        SDL_GetWindowPosition(window_, &p.x, &p.y);
        SDL_GetWindowSize(window_, &p.width, &p.height);
        p.maximized = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
    }
    return p;
}

bool SdlWindow::Open(const WindowOptions& options) {
    // Opening again replaces the current window, so nothing from an earlier Open leaks.
    Close();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::LogError(std::string("SdlWindow: no display available (") + SDL_GetError() + ")");
        return false;
    }
    // Set as soon as the subsystem is up, so that Close on the failure paths below also shuts it
    // down.
    videoStarted_ = true;
    RequestCoreContext();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    int width = options.width;
    int height = options.height;
    // Position and size are taken together or not at all; a rejected placement falls back to the
    // centred window at the size given in the options.
    if (const auto& p = options.placement; p && OnSomeDisplay(*p)) {
        x = p->x;
        y = p->y;
        width = p->width;
        height = p->height;
    }
    window_ = SDL_CreateWindow(options.title.c_str(), x, y, width, height, flags);
    if (window_ == nullptr) {
        Debug::LogError(std::string("SdlWindow: cannot open a window (") + SDL_GetError() + ")");
        Close();
        return false;
    }
    // Done after creation at the normal size, which gives the window a size to return to when
    // restored.
    if (options.placement && options.placement->maximized && options.resizable) {
        SDL_MaximizeWindow(window_);
    }
    context_ = SDL_GL_CreateContext(window_);
    // The epoxy queries need a current context, which SDL_GL_CreateContext provides; the null test
    // comes first so they never run without one. Version 3.3 is reported as 33.
    if (context_ == nullptr || !epoxy_is_desktop_gl() || epoxy_gl_version() < 33) {
        Debug::LogError(std::string("SdlWindow: no OpenGL 3.3 core context (") +
                        (context_ == nullptr ? SDL_GetError() : "the driver offers less") + ")");
        Close();
        return false;
    }
    // Adaptive sync first, plain vsync when the driver has no late swap tearing.
    if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) {
        SDL_GL_SetSwapInterval(1);
    } else if (!options.vsync) {
        SDL_GL_SetSwapInterval(0);
    }
    float dpi = 0.0f;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dpi, nullptr, nullptr) == 0) {
        Screen::SetDpi(dpi);
    }
    closeRequested_ = false;
    // Later changes arrive as events, so the starting state is read from the window's flags once.
    ReadState();
    UpdateScreenSize();
    return true;
}

// Each handle is cleared after release, so calling this twice, or after an Open that failed
// halfway, is harmless. The context goes before the window it was made for.
void SdlWindow::Close() {
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoStarted_ = false;
    }
}

void SdlWindow::UpdateScreenSize() {
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    // A drawable without area is not passed on, so Screen keeps its last usable size.
    if (drawableWidth_ > 0 && drawableHeight_ > 0) {
        Screen::SetSize(drawableWidth_, drawableHeight_);
    }
}

void SdlWindow::PumpEvents() {
    if (window_ == nullptr) {
        return;
    }
    // A close request counts for the pump that received it: the game may answer it by asking.
    closeRequested_ = false;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            closeRequested_ = true;
        } else if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                UpdateScreenSize();
            }
            // State is updated before the handler runs, so a handler that asks for it sees the
            // effect of the event it was given.
            TrackState(event.window.event);
        }
        if (handler_) {
            handler_(event);
        }
    }
}

void SdlWindow::ReadState() {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    state_.shown = (flags & SDL_WINDOW_SHOWN) != 0 && (flags & SDL_WINDOW_HIDDEN) == 0;
    state_.minimised = (flags & SDL_WINDOW_MINIMIZED) != 0;
    state_.focused = (flags & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void SdlWindow::TrackState(Uint8 windowEvent) {
    switch (windowEvent) {
    case SDL_WINDOWEVENT_SHOWN:
        state_.shown = true;
        break;
    case SDL_WINDOWEVENT_HIDDEN:
        state_.shown = false;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        state_.minimised = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
    // Maximising a minimised window also brings it back into view, so both events clear the flag.
    case SDL_WINDOWEVENT_MAXIMIZED:
        state_.minimised = false;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        state_.focused = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        state_.focused = false;
        break;
    default:
        break;
    }
}

void SdlWindow::WaitForEvent(double seconds) {
    if (window_ == nullptr || seconds <= 0.0) {
        return;
    }
    // Whole milliseconds, rounded up so a short wait does not turn into a busy loop.
    const int ms = static_cast<int>(seconds * 1000.0 + 0.999);
    // A null event pointer makes SDL leave the event in the queue. For the timeout, 0.0163 seconds
    // becomes 16.3 + 0.999 = 17.299, cut to 17 ms.
    SDL_WaitEventTimeout(nullptr, ms);
}

void SdlWindow::Present(GlDevice& device) {
    if (window_ == nullptr) {
        return;
    }
    device.PresentTo(0, drawableWidth_, drawableHeight_);
    SDL_GL_SwapWindow(window_);
}
