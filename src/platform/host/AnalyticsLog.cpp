/*
 * Appends time-stamped events to a local text file. Append builds the complete line in memory,
 * makes the missing folders, then opens, writes and closes the file, so nothing is held between
 * calls but the path.
 */
#include "platform/host/AnalyticsLog.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Creates the missing folders of the file's path.
bool MakeParents(const std::string& file) {
    // Starts at 1 to skip the root slash and stops at the last one, so "/a/b/c.log" makes "/a" and
    // "/a/b" but not the file. A folder that already exists is no failure.
    for (std::size_t cut = file.find('/', 1); cut != std::string::npos;
         cut = file.find('/', cut + 1)) {
        if (mkdir(file.substr(0, cut).c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string AnalyticsLog::DefaultPath() {
    const char* state = std::getenv("XDG_STATE_HOME");
    const char* home = std::getenv("HOME");
    // A relative or empty XDG_STATE_HOME is ignored in favour of HOME.
    const std::string base = state != nullptr && state[0] == '/'
                                 ? std::string(state)
                                 : std::string(home != nullptr ? home : "") + "/.local/state";
    return base + "/nail-atelier/analytics.log";
}

bool AnalyticsLog::Append(std::string_view event, std::time_t now, std::string* error) const {
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ ", &utc);
    std::string line = stamp;
    for (const char c : event) {
        // Replaced one for one, so "a\r\nb" becomes "a", two spaces, "b".
        line += c == '\n' || c == '\r' ? ' ' : c;
    }
    line += '\n';
    if (!MakeParents(path_)) {
        *error = std::string("cannot make the analytics folder (") + std::strerror(errno) + ")";
        return false;
    }
    const int fd = open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        *error = std::string("cannot open the analytics log (") + std::strerror(errno) + ")";
        return false;
    }
    // One write of the whole line: appends from two games never interleave inside a line.
    const bool ok = write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    // Saved before close, which may change errno.
    const int writeError = errno;
    close(fd);
    if (!ok) {
        *error = std::string("cannot write the analytics log (") + std::strerror(writeError) + ")";
    }
    return ok;
}
