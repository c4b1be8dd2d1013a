#pragma once

// The display the game draws to. The window sets the size when it opens or resizes; headless
// runs and tests set it directly. Sizes are in pixels.
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float dpi() { return dpi_; }

    // Both sizes must be positive; other values are logged and ignored.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);

    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;
    static constexpr float kDefaultDpi = 96.0f;

private:
    static inline int width_ = kDefaultWidth;
    static inline int height_ = kDefaultHeight;
    static inline float dpi_ = kDefaultDpi;
};
