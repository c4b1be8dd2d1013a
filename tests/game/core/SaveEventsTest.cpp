#include "game/core/SaveEvents.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

// The reason the player reads for each way a write fails.
TEST(SaveEventsTest, ReasonsForFailedWrites) {
    struct Case {
        int error;
        const char* reason;
    };
    for (const Case& c :
         {Case{ENOSPC, "the disk is full"}, Case{EDQUOT, "the disk is full"},
          Case{EROFS, "the save folder is read-only"}, Case{EACCES, "the save folder is read-only"},
          Case{EPERM, "the save folder is read-only"}, Case{ENOENT, "the save folder is missing"},
          Case{ENOTDIR, "the save folder is not a folder"},
          Case{EIO, "the disk could not be written"}, Case{0, "the design could not be written"}}) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(SaveEvents::ReasonFor(c.error), c.reason);
    }
}

// Every handler hears a failure in the order it was added; a removed one no longer does, even
// when it is removed by a handler during the same failure.
TEST(SaveEventsTest, HandlersHearFailuresUntilRemoved) {
    std::vector<std::string> heard;
    int second = 0;
    const int first = SaveEvents::AddFailedHandler([&](const std::string& reason) {
        heard.push_back("first: " + reason);
        SaveEvents::RemoveFailedHandler(second);
    });
    second = SaveEvents::AddFailedHandler(
        [&](const std::string& reason) { heard.push_back("second: " + reason); });
    SaveEvents::RaiseFailed("the disk is full");
    SaveEvents::RaiseFailed("the save folder is missing");
    SaveEvents::RemoveFailedHandler(first);
    SaveEvents::RaiseFailed("unheard");
    EXPECT_EQ(heard,
              (std::vector<std::string>{"first: the disk is full", "second: the disk is full",
                                        "first: the save folder is missing"}));
}
