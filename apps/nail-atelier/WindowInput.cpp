/*
 * Translates each SDL event into a call on the pointer feed or on RawInput, after converting its
 * position to screen pixels. The left button and fingers go through the feed, while the other
 * buttons, the wheel and the keys go straight to RawInput. The finger map is the state kept
 * between events, and it ties a finger's down, motion and up to one id.
 */
#include "WindowInput.h"

#include "platform/input/RawInput.h"

namespace {

// SDL's buttons 1 (left), 3 (right), 2 (middle) as the runtime's 0, 1, 2; -1 for others.
int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

// A window side of zero or less gives a scale of 1, which avoids a division by zero.
float Scale(int pixels, int window) {
    return window > 0 ? static_cast<float>(pixels) / static_cast<float>(window) : 1.0f;
}

} // namespace

// With a 1280 x 720 window on a 2560 x 1440 drawable both scales are 2, so (100, 50) becomes (200,
// 1439 - 100) = (200, 1339).
Vector2 WindowInput::ToScreen(float windowX, float windowY, const WindowMetrics& m) {
    const float sx = Scale(m.drawableWidth, m.windowWidth);
    const float sy = Scale(m.drawableHeight, m.windowHeight);
    // The top pixel row of the window is the screen's row height - 1.
    return {windowX * sx, static_cast<float>(m.drawableHeight - 1) - windowY * sy};
}

Vector2 WindowInput::NormalizedToScreen(float x, float y, const WindowMetrics& m) {
    return {x * static_cast<float>(m.drawableWidth),
            static_cast<float>(m.drawableHeight - 1) - y * static_cast<float>(m.drawableHeight)};
}

void WindowInput::Handle(const SDL_Event& event, const WindowMetrics& m) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
        // SDL also reports touches as mouse events; the finger events already carry them.
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            feed_.PointerMove(ToScreen(static_cast<float>(event.motion.x),
                                       static_cast<float>(event.motion.y), m));
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID) {
            HandleMouseButton(event.button, event.type == SDL_MOUSEBUTTONDOWN, m);
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        HandleFinger(event.tfinger, m);
        break;
    case SDL_MOUSEWHEEL:
        if (event.wheel.which != SDL_TOUCH_MOUSEID) {
            // A flipped wheel reports both axes negated, so multiplying by -1 restores the usual
            // direction.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            RawInput::AddScroll({flip * static_cast<float>(event.wheel.x),
                                 flip * static_cast<float>(event.wheel.y)});
        }
        break;
    case SDL_KEYDOWN:
        // Holding a key makes SDL send further key-down events; only the first counts as a press.
        if (event.key.repeat == 0) {
            RawInput::PressKey(static_cast<int>(event.key.keysym.sym));
        }
        break;
    case SDL_KEYUP:
        RawInput::ReleaseKey(static_cast<int>(event.key.keysym.sym));
        break;
    default:
        break;
    }
}

void WindowInput::HandleMouseButton(const SDL_MouseButtonEvent& e, bool down,
                                    const WindowMetrics& m) {
    const int button = ButtonIndex(e.button);
    const Vector2 at = ToScreen(static_cast<float>(e.x), static_cast<float>(e.y), m);
    if (button == 0) {
        down ? feed_.PointerDown(at) : feed_.PointerUp(at);
    } else if (button > 0) {
        // The position is set before the button changes, so the press or release is recorded at
        // the event's own place. Buttons mapped to -1 reach neither branch.
        RawInput::SetPointerPosition(at);
        down ? RawInput::PressButton(button) : RawInput::ReleaseButton(button);
    }
}

int WindowInput::FingerId(SDL_FingerID sdlFinger) {
    const auto it = fingerIds_.find(sdlFinger);
    if (it != fingerIds_.end()) {
        return it->second;
    }
    // An unseen finger takes the next number, whichever event brings it first.
    const int id = nextFinger_++;
    fingerIds_.emplace(sdlFinger, id);
    return id;
}

void WindowInput::HandleFinger(const SDL_TouchFingerEvent& e, const WindowMetrics& m) {
    const Vector2 at = NormalizedToScreen(e.x, e.y, m);
    const int id = FingerId(e.fingerId);
    if (e.type == SDL_FINGERDOWN) {
        feed_.FingerDown(id, at);
    } else if (e.type == SDL_FINGERMOTION) {
        feed_.FingerMove(id, at);
    } else {
        feed_.FingerUp(id, at);
        fingerIds_.erase(e.fingerId);
        // Numbering restarts only when no finger is left, so a held finger's id is never given out
        // twice. With fingers 1 and 2 down, lifting 1 and touching again gives 3; after all lift,
        // the next is 1.
        if (fingerIds_.empty()) {
            nextFinger_ = 1;
        }
    }
}
