/*
 * Keeps two games out of one data folder with a non-blocking flock on a file inside it. The
 * descriptor is the lock: Acquire hands it to the object, and the destructor's close releases it.
 */
#include "DataFolderLock.h"

#include "platform/io/File.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

std::string ErrnoText(int err) {
    return std::generic_category().message(err);
}

// A lock file left read-only is still lockable: flock needs no write access.
int OpenLockFile(const std::string& path) {
    // Close-on-exec keeps a program started by the game from inheriting the descriptor and holding
    // the lock after the game has gone.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    return fd >= 0 ? fd : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

} // namespace

DataFolderLock::Outcome DataFolderLock::Acquire(const std::string& folder,
                                                std::unique_ptr<DataFolderLock>& lock,
                                                std::string* reason) {
    lock.reset();
    if (!File::DirectoryExists(folder)) {
        try {
            File::CreateDirectory(folder);
        } catch (const IoError& e) {
            *reason = e.what();
            return Outcome::Unlockable;
        }
    }
    const std::string path = Path::Combine(folder, kFileName);
    const int fd = OpenLockFile(path);
    if (fd < 0) {
        *reason = "cannot open '" + path + "': " + ErrnoText(errno);
        return Outcome::Unlockable;
    }
    int rc = 0;
    // A signal can interrupt the call without deciding anything, so it is tried again.
    while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
        // Saved first because close may overwrite errno.
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            *reason = "another Nail Atelier is using " + folder;
            return Outcome::InUse;
        }
        *reason = "cannot lock '" + path + "': " + ErrnoText(err);
        return Outcome::Unlockable;
    }
    // The constructor is private, so make_unique cannot be used.
    lock.reset(new DataFolderLock(fd));
    return Outcome::Locked;
}

DataFolderLock::~DataFolderLock() {
    ::close(fd_);
}
