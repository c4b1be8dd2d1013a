/*
 * Stores a window placement as one short text line and reads it back, with Format and Parse as the
 * two directions. Any text Parse refuses becomes an empty optional, the same result as a file that
 * could not be read.
 */
#include "WindowPlacementFile.h"

#include "platform/io/File.h"
#include "platform/log/Debug.h"

#include <sstream>

std::optional<WindowPlacement> WindowPlacementFile::Parse(const std::string& text) {
    std::istringstream in(text);
    WindowPlacement p;
    int maximized = 0;
    // The flag is read as a number so that 2 or -1 is refused; "40 60 1280 720 1" passes as a
    // maximized window.
    if (!(in >> p.x >> p.y >> p.width >> p.height >> maximized) || maximized < 0 || maximized > 1) {
        return std::nullopt;
    }
    std::string rest;
    // A sixth word means the text is not Format's output; the trailing newline is skipped as
    // blank.
    if (in >> rest) {
        return std::nullopt;
    }
    p.maximized = maximized == 1;
    const auto plausible = [](int side) { return side >= kMinSide && side <= kMaxSide; };
    if (!plausible(p.width) || !plausible(p.height)) {
        return std::nullopt;
    }
    return p;
}

std::string WindowPlacementFile::Format(const WindowPlacement& p) {
    return std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.width) + " " +
           std::to_string(p.height) + " " + (p.maximized ? "1" : "0") + "\n";
}

std::optional<WindowPlacement> WindowPlacementFile::Read(const std::string& folder) {
    // A few numbers: anything longer is not this file.
    const std::optional<std::string> text =
        File::ReadAllText(Path::Combine(folder, kFileName), nullptr, 256);
    return text ? Parse(*text) : std::nullopt;
}

void WindowPlacementFile::Write(const std::string& folder, const WindowPlacement& placement) {
    try {
        File::WriteAllTextAtomic(Path::Combine(folder, kFileName), Format(placement));
    } catch (const IoError& e) {
        Debug::LogWarning(std::string("The window's place is not kept: ") + e.what());
    }
}
