/*
 * Round-trips a window placement through its text file, feeds that file good and bad lines, and
 * tries a folder that does not exist. Anything short of a full, in-range line must read as no
 * placement, and a failed write must show up as a logged warning.
 */
#include "WindowPlacementFile.h"
#include "support/TempDir.h"

#include "platform/io/File.h"
#include "platform/log/Debug.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowPlacementFileTest, KeepsThePlaceAndRefusesWhatCannotBeOne) {
    TempDir dir;
    const std::string folder = dir.Path().string();
    EXPECT_EQ(WindowPlacementFile::Read(folder), std::nullopt) << "no file yet";
    const WindowPlacement placed{-40, 1200, 1600, 900, true};
    WindowPlacementFile::Write(folder, placed);
    EXPECT_EQ(WindowPlacementFile::Read(folder), placed);

    // Exactly five fields, the last 0 or 1, with the newline optional: a last field of 2, a sixth
    // field, a third of 200 or a fourth of 99999 is refused.
    const struct {
        const char* text;
        bool readable;
    } cases[] = {
        {"10 20 1280 720 0\n", true},  {"10 20 1280 720 1", true}, {"10 20 1280 720", false},
        {"10 20 1280 720 2", false},   {"10 20 200 720 0", false}, {"10 20 1280 99999 0", false},
        {"10 20 1280 720 0 7", false}, {"x 20 1280 720 0", false}, {"", false},
    };
    for (const auto& c : cases) {
        File::WriteAllTextAtomic((dir / WindowPlacementFile::kFileName).string(), c.text);
        EXPECT_EQ(WindowPlacementFile::Read(folder).has_value(), c.readable) << c.text;
    }
}

TEST(WindowPlacementFileTest, AFolderThatCannotTakeTheFileLosesOnlyThePlace) {
    LogCapture log;
    TempDir dir;
    const std::string missing = (dir / "no" / "such" / "folder").string();
    WindowPlacementFile::Write(missing, {});
    EXPECT_FALSE(log.Messages(LogType::Warning).empty());
}

} // namespace
