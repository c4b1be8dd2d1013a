#include "platform/render/Screen.h"

#include "platform/log/Debug.h"

#include <string>

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Debug::LogError("Screen.SetSize: invalid size " + std::to_string(width) + " x " +
                        std::to_string(height));
        return;
    }
    width_ = width;
    height_ = height;
}

void Screen::SetDpi(float dpi) {
    // The runtime reports 0 when the device does not know its density; keep that meaning.
    dpi_ = dpi > 0.0f ? dpi : 0.0f;
}
