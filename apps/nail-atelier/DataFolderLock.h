#pragma once

#include <memory>
#include <string>

// One game per data folder: an exclusive lock on "nail-atelier.lock" in the folder, held until
// the object goes (the system drops it when the process ends, however it ends).
class DataFolderLock {
public:
    static constexpr const char* kFileName = "nail-atelier.lock";

    enum class Outcome {
        Locked,
        // Another process holds the lock; nothing in the folder was changed.
        InUse,
        // The folder cannot hold a lock file (missing and not creatable, read-only, a file): no
        // other game can save there either, so the game runs unlocked and its saves report why.
        Unlockable
    };

    // Creates the folder when it is missing, then takes the lock without waiting. *reason says
    // why for InUse and Unlockable.
    static Outcome Acquire(const std::string& folder, std::unique_ptr<DataFolderLock>& lock,
                           std::string* reason);

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_;
};
