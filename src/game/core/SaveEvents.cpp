/*
 * Keeps the failure handlers and the running save in one function-local static, built on first
 * use, and turns error numbers into short reasons for the player. TrackSave stores the coroutine
 * of a save, and saveRunning asks that coroutine whether it is done.
 */
#include "game/core/SaveEvents.h"

#include <cerrno>
#include <utility>
#include <vector>

namespace {

struct Handlers {
    int nextId = 1;
    std::vector<std::pair<int, SaveEvents::FailedHandler>> list;
    Coroutine runningSave;
};

Handlers& State() {
    static Handlers state;
    return state;
}

} // namespace

int SaveEvents::AddFailedHandler(FailedHandler handler) {
    Handlers& s = State();
    // Ids start at 1 and only count up, so removing a handler does not free its id for a later
    // one.
    const int id = s.nextId++;
    s.list.emplace_back(id, std::move(handler));
    return id;
}

void SaveEvents::RemoveFailedHandler(int id) {
    auto& list = State().list;
    std::erase_if(list, [id](const auto& entry) { return entry.first == id; });
}

void SaveEvents::RaiseFailed(const std::string& reason) {
    // A copy, so a handler may add or remove handlers.
    const auto handlers = State().list;
    // A handler removed during this loop still receives the current reason, and one added waits
    // for the next failure.
    for (const auto& [id, handler] : handlers) {
        handler(reason);
    }
}

std::string SaveEvents::ReasonFor(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return "the disk is full";
    case EROFS:
    case EACCES:
    case EPERM:
        return "the save folder is read-only";
    case ENOENT:
        return "the save folder is missing";
    case ENOTDIR:
    case EEXIST:
        return "the save folder is not a folder";
    case EIO:
        return "the disk could not be written";
    default:
        return "the design could not be written";
    }
}

void SaveEvents::TrackSave(Coroutine save) {
    State().runningSave = std::move(save);
}

bool SaveEvents::saveRunning() {
    return !State().runningSave.isDone();
}
