#pragma once

#include "platform/scene/Coroutine.h"

#include <functional>
#include <string>

// What the player must hear about saving a design. A save whose writes fail raises Failed with a
// short, plain reason ("the disk is full"); the design scene's banner and the scenario player
// listen. The save in progress is kept so that quitting can wait for it. Main thread only.
class SaveEvents {
public:
    using FailedHandler = std::function<void(const std::string& reason)>;

    SaveEvents() = delete;

    // Returns an id for RemoveFailedHandler.
    static int AddFailedHandler(FailedHandler handler);
    static void RemoveFailedHandler(int id);
    // Calls every handler, in the order they were added.
    static void RaiseFailed(const std::string& reason);

    // The reason shown for the errno of a failed write (0: the cause is not known).
    static std::string ReasonFor(int error);

    // The save just started; saveRunning() is true until it finishes or is stopped.
    static void TrackSave(Coroutine save);
    static bool saveRunning();
};
