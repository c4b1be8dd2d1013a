#pragma once

#include "platform/window/SdlWindow.h"

#include <optional>
#include <string>

// The window's place between runs: one line "x y width height maximized" in the data folder's
// "window.txt". A missing, damaged or implausible file is no error: the window then opens
// centred at its default size.
class WindowPlacementFile {
public:
    static constexpr const char* kFileName = "window.txt";
    static constexpr int kMinSide = 320;
    static constexpr int kMaxSide = 16384;

    static std::optional<WindowPlacement> Read(const std::string& folder);
    // Logs and goes on when the file cannot be written: losing the place loses nothing else.
    static void Write(const std::string& folder, const WindowPlacement& placement);

    static std::optional<WindowPlacement> Parse(const std::string& text);
    static std::string Format(const WindowPlacement& placement);
};
