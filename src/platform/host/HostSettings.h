#pragma once

#include <string>
#include <vector>

// What a packager (or a test) tells the desktop host, in a small "key = value" file,
// "nail-atelier/host.conf" under the XDG configuration folders: the user's
// ($XDG_CONFIG_HOME, else ~/.config) before the system's ($XDG_CONFIG_DIRS, else /etc/xdg).
// The first file found is read; "#" starts a comment. Keys:
//   install-reward = 1   the installation comes with the install reward (a phone's host flags
//                        it in the settings store as the game starts for the first time)
class HostSettings {
public:
    static constexpr const char* kFile = "nail-atelier/host.conf";

    bool installReward = false;

    // The candidate files, first one wins.
    static std::vector<std::string> SearchPath();
    // The first readable file of the search path; defaults when there is none.
    static HostSettings Find();
    // One file; defaults when it cannot be read. An unknown key or a value that is not a flag
    // is logged and skipped.
    static HostSettings Read(const std::string& path, bool* found = nullptr);
};
