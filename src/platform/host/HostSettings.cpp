/*
 * Finds and reads the host's settings file. SearchPath lists the candidates from the environment,
 * Find takes the first one that opens, and Read parses it line by line, keeping the defaults for
 * whatever it does not set.
 */
#include "platform/host/HostSettings.h"

#include "platform/log/Debug.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>

namespace {

std::string Trim(const std::string& text) {
    // "\r" is in the set because getline leaves it on files with Windows line ends. For "  yes \r"
    // begin is 2 and the last kept character is at 4, so three characters are returned.
    const std::size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) {
        return "";
    }
    return text.substr(begin, text.find_last_not_of(" \t\r") - begin + 1);
}

// Only these lower-case spellings count. Anything else, such as "on" or "TRUE", gives no value, so
// Read warns and keeps the setting instead of taking it as false.
std::optional<bool> Flag(const std::string& value) {
    if (value == "1" || value == "true" || value == "yes") {
        return true;
    }
    if (value == "0" || value == "false" || value == "no") {
        return false;
    }
    return std::nullopt;
}

// XDG paths must be absolute; anything else is ignored, as the base directory rules say.
std::string AbsoluteOr(const char* value, const std::string& fallback) {
    return value != nullptr && value[0] == '/' ? std::string(value) : fallback;
}

} // namespace

std::vector<std::string> HostSettings::SearchPath() {
    const char* home = std::getenv("HOME");
    const std::string userDefault = home != nullptr ? std::string(home) + "/.config" : "";
    std::vector<std::string> files;
    const std::string user = AbsoluteOr(std::getenv("XDG_CONFIG_HOME"), userDefault);
    // With neither an absolute XDG_CONFIG_HOME nor a HOME there is no user file, and the list
    // starts with the system folders.
    if (!user.empty()) {
        files.push_back(user + "/" + kFile);
    }
    const char* dirs = std::getenv("XDG_CONFIG_DIRS");
    std::string list = dirs != nullptr && dirs[0] != '\0' ? dirs : "/etc/xdg";
    std::size_t begin = 0;
    // For "/a:/b" the cuts are 2 and 5, giving "/a" and "/b"; begin then becomes 6 and the loop
    // ends. Empty and relative entries are dropped.
    while (begin <= list.size()) {
        const std::size_t cut = std::min(list.find(':', begin), list.size());
        const std::string dir = list.substr(begin, cut - begin);
        if (!dir.empty() && dir[0] == '/') {
            files.push_back(dir + "/" + kFile);
        }
        begin = cut + 1;
    }
    return files;
}

HostSettings HostSettings::Find() {
    for (const std::string& file : SearchPath()) {
        bool found = false;
        HostSettings settings = Read(file, &found);
        // Files are not merged: a user file that opens hides the system's, even if it sets
        // nothing.
        if (found) {
            return settings;
        }
    }
    return {};
}

HostSettings HostSettings::Read(const std::string& path, bool* found) {
    HostSettings settings;
    std::ifstream in(path);
    if (found != nullptr) {
        *found = in.is_open();
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty()) {
            continue;
        }
        const std::size_t equals = line.find('=');
        const std::string key = Trim(line.substr(0, equals));
        // Without the npos test, equals + 1 would wrap to 0 and the whole line would be read as
        // the value. When a key is repeated, the last valid line wins.
        const std::optional<bool> value =
            equals == std::string::npos ? std::nullopt : Flag(Trim(line.substr(equals + 1)));
        if (key == "install-reward" && value) {
            settings.installReward = *value;
        } else {
            Debug::LogWarning(path + ":" + std::to_string(number) + ": skipped \"" + line + "\"");
        }
    }
    return settings;
}
