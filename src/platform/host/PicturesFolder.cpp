/*
 * Finds the user's pictures folder and copies a photo into a subfolder of it under a fresh name.
 * CopyIn reads the source, makes the folders, creates the file and writes it; the helpers report
 * failure through errno, which Reason turns into words for the player. A copy that fails during
 * writing is removed again.
 */
#include "platform/host/PicturesFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string Home() {
    const char* home = std::getenv("HOME");
    // A std::string must not be built from a null pointer, so an unset HOME becomes an empty text.
    return home != nullptr ? home : "";
}

// An absolute path in $XDG_<NAME> or the fallback under home.
std::string BaseDir(const char* variable, const char* underHome) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] == '/') {
        return value;
    }
    return Home() + underHome;
}

// XDG_PICTURES_DIR="$HOME/Pictures" or ="/absolute/path"; anything else is not a folder.
std::string PicturesLine(const std::string& line) {
    constexpr std::string_view key = "XDG_PICTURES_DIR=\"";
    // The size test keeps the opening quote from also counting as the closing one. For
    // "$HOME/Pictures" the value is the 14 characters between the quotes, and its first 5 are
    // replaced by the home folder.
    if (!line.starts_with(key) || line.size() < key.size() + 1 || line.back() != '"') {
        return "";
    }
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    if (value.starts_with("$HOME")) {
        value = Home() + value.substr(5);
    }
    return value.starts_with("/") ? value : "";
}

// The caller puts these words inside a sentence, so they carry no capital and no full stop.
std::string Reason(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
        return "the pictures folder is read-only";
    case ENOSPC:
    case EDQUOT:
        return "the disk is full";
    case ENOTDIR:
    case EEXIST:
        return "the pictures folder is not a folder";
    default:
        return std::strerror(error);
    }
}

// mkdir -p; errno tells why not.
bool MakeFolders(const std::string& path) {
    // Starts at 1 so that the root's slash is not taken as an empty part: "/a/b" is cut at 2 and
    // 4, giving "/a" and then "/a/b".
    for (std::size_t cut = 1; cut <= path.size(); ++cut) {
        if (cut == path.size() || path[cut] == '/') {
            const std::string part = path.substr(0, cut);
            struct stat st {};
            if (stat(part.c_str(), &st) == 0) {
                if (!S_ISDIR(st.st_mode)) {
                    errno = ENOTDIR;
                    return false;
                }
            } else if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
                return false;
            }
        }
    }
    return true;
}

// The time goes down to the second, so two saves within one second get the same stamp;
// CreateUnique then tells them apart.
std::string Stamp(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H-%M-%S", &local);
    return text;
}

bool WriteAll(int fd, const std::vector<char>& bytes) {
    std::size_t done = 0;
    // write may take only part of the data: after 4096 of 10000 bytes the next round starts at
    // offset 4096. An interrupted call is simply repeated.
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    // Forces the data to the disk, so that a late write error is found before the player is told
    // of success.
    return fsync(fd) == 0;
}

// Opens a name no file has yet (O_EXCL: no race with another copy).
int CreateUnique(const std::string& folder, std::time_t now, std::string* path) {
    const std::string stem = folder + "/" + PicturesFolder::kSubfolder + " " + Stamp(now);
    // The first try has no number, the next ends in " (2)", up to " (999)". Only a taken name
    // moves on to the next; another error returns at once with errno set for Reason.
    for (int n = 1; n < 1000; ++n) {
        *path = stem + (n == 1 ? "" : " (" + std::to_string(n) + ")") + ".png";
        const int fd = open(path->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

} // namespace

std::string PicturesFolder::Find() {
    std::ifstream dirs(BaseDir("XDG_CONFIG_HOME", "/.config") + "/user-dirs.dirs");
    std::string line;
    while (std::getline(dirs, line)) {
        // Lines that give no folder are passed over, and the first usable one wins.
        if (std::string folder = PicturesLine(line); !folder.empty()) {
            return folder;
        }
    }
    return Home() + "/Pictures";
}

PictureCopy PicturesFolder::CopyIn(const std::string& source, const std::string& pictures,
                                   std::time_t now) {
    PictureCopy copy;
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        copy.reason = "there is no photo to save";
        return copy;
    }
    // The whole photo is read before any folder is made, so a missing source leaves nothing
    // behind.
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    const std::string folder = pictures + "/" + kSubfolder;
    if (!MakeFolders(folder)) {
        copy.reason = Reason(errno);
        return copy;
    }
    const int fd = CreateUnique(folder, now, &copy.path);
    if (fd < 0) {
        copy.reason = Reason(errno);
        return copy;
    }
    const bool written = WriteAll(fd, bytes);
    // Saved at once, because close and unlink may change errno.
    const int writeError = errno;
    // close stands first so that the descriptor is closed even when writing failed.
    if (close(fd) != 0 || !written) {
        unlink(copy.path.c_str());
        copy.reason = Reason(written ? errno : writeError);
        return copy;
    }
    copy.ok = true;
    return copy;
}
