#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A file operation that failed. The game's rule is that a failing write ends the operation that
// made it, so writers throw this; the message names the path and the system's reason, and
// error() keeps the errno so callers can tell the player why (0 when there is none).
class IoError : public std::runtime_error {
public:
    IoError(std::string path, const std::string& message, int error = 0)
        : std::runtime_error(message), path_(std::move(path)), error_(error) {}

    const std::string& path() const { return path_; }
    int error() const { return error_; }

private:
    std::string path_;
    int error_;
};

// Path text helpers. Paths are plain strings with '/' separators, as the game builds them.
class Path {
public:
    // Joins with exactly one '/' between the parts. An absolute second part replaces the first,
    // and an empty part is skipped.
    static std::string Combine(std::string_view a, std::string_view b);
    template <class... Rest>
    static std::string Combine(std::string_view a, std::string_view b, std::string_view c,
                               Rest&&... rest) {
        return Combine(Combine(a, b), c, std::forward<Rest>(rest)...);
    }

    // "a/b/name.png" -> "name.png"
    static std::string GetFileName(std::string_view path);
    // "a/b/name.png" -> "name"
    static std::string GetFileNameWithoutExtension(std::string_view path);
    // "a/b/name.png" -> "a/b"; "" when the path has no folder part.
    static std::string GetDirectoryName(std::string_view path);
};

// Whole-file reads and crash-safe whole-file writes.
//
// Reads never throw: a missing or unreadable file gives std::nullopt, and the reason goes to
// *error when the caller asks for it. Only regular files are read: a pipe, device or folder in a
// file's place is refused without waiting on it. A file larger than maxBytes is refused before
// it is read. Writes and folder changes throw IoError.
class File {
public:
    static constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);

    static std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::string& path,
                                                                 std::string* error = nullptr,
                                                                 std::size_t maxBytes = kNoLimit);
    static std::optional<std::string> ReadAllText(const std::string& path,
                                                  std::string* error = nullptr,
                                                  std::size_t maxBytes = kNoLimit);

    // Writes to a temporary file beside the target, syncs it, renames it over the target and
    // syncs the folder, so the target holds either its old or its new content, never a mix.
    // On failure before the rename the temporary file is removed, the old target is untouched
    // and IoError is thrown. Only the final folder sync can fail after the rename; then the new
    // content is in place but may not survive a power cut, and IoError is thrown as well.
    static void WriteAllBytesAtomic(const std::string& path, std::span<const std::uint8_t> bytes);
    static void WriteAllTextAtomic(const std::string& path, std::string_view text);

    // True for an existing regular file (following symbolic links).
    static bool Exists(const std::string& path);
    static bool DirectoryExists(const std::string& path);
    // Creates the folder and any missing parents; an existing folder is fine.
    static void CreateDirectory(const std::string& path);
    // Removes a file. A missing file is not an error; anything else that fails throws.
    static void Delete(const std::string& path);
    // Full paths of the regular files directly inside dir, sorted by name; empty when dir does
    // not exist.
    static std::vector<std::string> ListFiles(const std::string& dir);
    // Removes the temporary files that atomic writes into dir left behind when the process died
    // mid-write (".<name>.tmp-<8 hex digits>"); returns how many. Call it only while nothing
    // writes into dir, such as at start-up.
    static int RemoveLeftoverTemporaries(const std::string& dir);
};
