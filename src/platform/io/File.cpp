/*
 * Reads whole files through a descriptor and replaces them through a temporary file and a rename.
 * A write runs CreateTemp, FillTemp, rename and SyncFolder in that order: the data is synced
 * before the target's name points at it, and the folder sync then makes the rename itself lasting.
 * Fd owns each open descriptor, so early returns and exceptions close it. Reads report failure
 * through the return value, while writes throw IoError. TempName and IsTempName must agree on the
 * name pattern, because RemoveLeftoverTemporaries deletes by it.
 */
#include "platform/io/File.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int err) {
    return std::generic_category().message(err);
}

// Callers pass errno as an argument, so it is saved before the string work here can change it.
IoError ErrnoError(const std::string& path, std::string_view what, int err) {
    return IoError(path, std::string(what) + " '" + path + "': " + ErrnoText(err), err);
}

// Closes a descriptor once, when the owner is done with it or leaves early.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { Close(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;

    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }
    // Returns 0 or the errno of a failed close, which for a written file can mean lost data.
    int Close() {
        if (fd_ < 0) {
            return 0;
        }
        const int rc = ::close(fd_);
        // Forgotten even when close fails, so the destructor cannot close a number that may by
        // then belong to another file.
        fd_ = -1;
        return rc == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// A bare "save.json" has no folder part and gives ".", which open accepts where an empty path
// would fail.
std::string FolderOf(const std::string& path) {
    std::string dir = Path::GetDirectoryName(path);
    return dir.empty() ? "." : dir;
}

// The temporary file is hidden and named after the target so a leftover is easy to recognise.
std::string TempName(const std::string& path, std::mt19937& rng) {
    char suffix[16];
    // One 32-bit draw fills the 8 digits: "a/b.png" becomes "a/.b.png.tmp-" plus, say, "00c0ffee".
    std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(rng()));
    std::string name = ".";
    name += Path::GetFileName(path);
    name += ".tmp-";
    name += suffix;
    return Path::Combine(Path::GetDirectoryName(path), name);
}

// Whether a file name is one TempName makes: "." + name + ".tmp-" + 8 lowercase hex digits.
bool IsTempName(const std::string& name) {
    constexpr std::string_view kMark = ".tmp-";
    constexpr std::size_t kDigits = 8;
    // For ".b.png.tmp-00c0ffee" the length is 19 and mark is 19 - 5 - 8 = 6. Names shorter than
    // the 13 characters of the ending get npos, which keeps the unsigned subtraction from
    // wrapping.
    const std::size_t mark = name.size() >= kMark.size() + kDigits
                                 ? name.size() - kMark.size() - kDigits
                                 : std::string::npos;
    if (name.size() < 2 || name[0] != '.' || mark == std::string::npos || mark < 2 ||
        name.compare(mark, kMark.size(), kMark) != 0) {
        return false;
    }
    return std::all_of(name.end() - kDigits, name.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Creates a new temporary file beside path; mode 0666 lets the umask decide, like any new file.
int CreateTemp(const std::string& path, std::string& tempPath) {
    std::mt19937 rng(std::random_device{}());
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = TempName(path, rng);
        // O_EXCL makes open fail with EEXIST instead of reusing a file that is there, so a taken
        // name leads to another draw; other errors go back at once with errno set.
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

// Returns 0 or the errno of the failed write.
int WriteFully(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may accept fewer bytes than asked, so each round continues at done; a call
        // interrupted by a signal is repeated with nothing counted.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// Writes and syncs the temporary file; throws with the target's path on any failure.
void FillTemp(Fd& fd, const std::string& path, std::span<const std::uint8_t> bytes) {
    if (const int err = WriteFully(fd.get(), bytes)) {
        throw ErrnoError(path, "cannot write", err);
    }
    // Must come before the rename in WriteAllBytesAtomic; otherwise a power cut could leave the
    // target's name on a file whose data had not reached the disk.
    if (::fsync(fd.get()) != 0) {
        throw ErrnoError(path, "cannot sync", errno);
    }
    // Closed by hand because the destructor would drop the error.
    if (const int err = fd.Close()) {
        throw ErrnoError(path, "cannot write", err);
    }
}

void SyncFolder(const std::string& path) {
    const std::string dir = FolderOf(path);
    Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.ok()) {
        throw ErrnoError(path, "cannot sync the folder of", errno);
    }
    // Some file systems cannot sync a folder at all (EINVAL); there is nothing more to do then.
    if (::fsync(fd.get()) != 0 && errno != EINVAL) {
        throw ErrnoError(path, "cannot sync the folder of", errno);
    }
}

} // namespace

std::string Path::Combine(std::string_view a, std::string_view b) {
    if (b.empty()) {
        return std::string(a);
    }
    if (a.empty() || b.front() == '/') {
        return std::string(b);
    }
    std::string out(a);
    // Both "a" and "a/" join with "b" to "a/b".
    if (out.back() != '/') {
        out += '/';
    }
    out += b;
    return out;
}

std::string Path::GetFileName(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string Path::GetFileNameWithoutExtension(std::string_view path) {
    std::string name = GetFileName(path);
    const auto dot = name.find_last_of('.');
    // Cuts at the last dot: "a.tar.gz" gives "a.tar", and ".hidden" gives an empty string.
    if (dot != std::string::npos) {
        name.resize(dot);
    }
    return name;
}

std::string Path::GetDirectoryName(std::string_view path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string_view::npos) {
        return {};
    }
    // For "/name" the slash is the folder itself, so "/" is kept instead of an empty string.
    return std::string(slash == 0 ? path.substr(0, 1) : path.substr(0, slash));
}

std::optional<std::vector<std::uint8_t>>
File::ReadAllBytes(const std::string& path, std::string* error, std::size_t maxBytes) {
    auto fail = [&](std::string_view what,
                    std::string reason) -> std::optional<std::vector<std::uint8_t>> {
        if (error != nullptr) {
            *error = std::string(what) + " '" + path + "': " + reason;
        }
        return std::nullopt;
    };
    // Non-blocking, so that opening a pipe without a writer returns at once instead of hanging.
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.ok()) {
        return fail("cannot open", ErrnoText(errno));
    }
    struct stat st {};
    // Asks the open descriptor rather than the path, so the type and size belong to the very file
    // that is read.
    if (::fstat(fd.get(), &st) != 0) {
        return fail("cannot read", ErrnoText(errno));
    }
    if (!S_ISREG(st.st_mode)) {
        return fail("cannot read", "not a regular file");
    }
    const auto size = static_cast<std::size_t>(st.st_size);
    if (size > maxBytes) {
        return fail("cannot read", "larger than " + std::to_string(maxBytes) + " bytes");
    }
    std::vector<std::uint8_t> bytes;
    // The size is a hint for the reservation; the loop below goes on until read returns 0, so the
    // result may be shorter or longer if the file changes meanwhile.
    bytes.reserve(size);
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return fail("cannot read", ErrnoText(errno));
        }
        if (n == 0) {
            return bytes;
        }
        // The file may grow while it is read.
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            return fail("cannot read", "larger than " + std::to_string(maxBytes) + " bytes");
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
}

std::optional<std::string> File::ReadAllText(const std::string& path, std::string* error,
                                             std::size_t maxBytes) {
    auto bytes = ReadAllBytes(path, error, maxBytes);
    if (!bytes) {
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

void File::WriteAllBytesAtomic(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::string tempPath;
    Fd fd(CreateTemp(path, tempPath));
    if (!fd.ok()) {
        throw ErrnoError(path, "cannot create a temporary file for", errno);
    }
    // The guarded part ends with the rename. After it the temporary name is gone, so a failing
    // SyncFolder throws without any clean-up.
    try {
        FillTemp(fd, path, bytes);
        if (::rename(tempPath.c_str(), path.c_str()) != 0) {
            throw ErrnoError(path, "cannot replace", errno);
        }
    } catch (...) {
        // Does nothing if FillTemp has already closed the descriptor.
        fd.Close();
        ::unlink(tempPath.c_str());
        throw;
    }
    SyncFolder(path);
}

void File::WriteAllTextAtomic(const std::string& path, std::string_view text) {
    WriteAllBytesAtomic(path,
                        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool File::Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool File::DirectoryExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

void File::CreateDirectory(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) {
        throw IoError(path, "cannot create the folder '" + path + "': " + ec.message(), ec.value());
    }
    // Confirms that path really is a folder, whatever create_directories reported; otherwise
    // ENOTDIR is the reason.
    if (!DirectoryExists(path)) {
        throw IoError(path, "cannot create the folder '" + path + "': " + ErrnoText(ENOTDIR),
                      ENOTDIR);
    }
}

void File::Delete(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        throw ErrnoError(path, "cannot delete", errno);
    }
}

std::vector<std::string> File::ListFiles(const std::string& dir) {
    std::vector<std::string> files;
    std::error_code ec;
    // An error ends the walk without a throw: a folder that cannot be opened gives an empty list,
    // and one that fails midway gives the files found so far.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        // An entry whose type cannot be read is skipped; its error is kept apart from ec so the
        // walk goes on.
        std::error_code typeError;
        if (it->is_regular_file(typeError)) {
            files.push_back(Path::Combine(dir, it->path().filename().string()));
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

int File::RemoveLeftoverTemporaries(const std::string& dir) {
    int removed = 0;
    // ListFiles has finished its walk before the first removal, so deleting does not disturb the
    // iteration. A file that cannot be removed is left and not counted.
    for (const std::string& file : ListFiles(dir)) {
        std::error_code ec;
        if (IsTempName(Path::GetFileName(file)) && fs::remove(file, ec)) {
            ++removed;
        }
    }
    return removed;
}
