#pragma once

#include <ctime>
#include <string>

// The user's pictures folder and copies of the game's photos into it.
struct PictureCopy {
    bool ok = false;
    std::string path;   // the new file, when ok
    std::string reason; // why not, otherwise
};

class PicturesFolder {
public:
    static constexpr const char* kSubfolder = "Nail Atelier";

    // XDG_PICTURES_DIR from $XDG_CONFIG_HOME/user-dirs.dirs (~/.config/user-dirs.dirs), the file
    // that xdg-user-dir reads; otherwise ~/Pictures.
    static std::string Find();
    // Copies the picture into <pictures>/Nail Atelier as "Nail Atelier <date> <time>.png", with
    // " (2)", " (3)" ... when that name is taken, so a copy never replaces another. A copy that
    // cannot be written whole is removed.
    static PictureCopy CopyIn(const std::string& source, const std::string& pictures,
                              std::time_t now);
};
