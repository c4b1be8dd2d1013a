/*
 * Checks the path helpers and the file functions against a real temporary folder. The central rule
 * is that an atomic write goes to a temporary file that is then renamed over the target, so a
 * failure at any tested step leaves the old content and no stray file. The tests provoke failures
 * at the parent folder, the data write and the rename, and then list the folder to prove it.
 * Failed reads return nothing and fill in a reason, while failed writes throw IoError.
 */
#include "platform/io/File.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Entries(const fs::path& dir) {
    std::vector<std::string> names;
    // The iterator's order is unspecified, hence the sort. It also returns names that start with a
    // dot, so a forgotten temporary file shows up in the comparisons.
    for (const auto& e : fs::directory_iterator(dir)) {
        names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

} // namespace

TEST(PathTest, CombineAndSplit) {
    struct Case {
        std::string a, b, combined;
    };
    // An empty part adds no slash, a slash that is already there is not doubled, and an absolute
    // second part replaces the first.
    const Case cases[] = {
        {"data", "Save/XML", "data/Save/XML"},
        {"data/", "x.png", "data/x.png"},
        {"", "x.png", "x.png"},
        {"data", "", "data"},
        {"data", "/abs/x", "/abs/x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Path::Combine(c.a, c.b), c.combined) << c.a << " + " << c.b;
    }
    EXPECT_EQ(Path::Combine("a", "b", "c.xml"), "a/b/c.xml");

    EXPECT_EQ(Path::GetFileName("a/b/name.png"), "name.png");
    // Just the last extension is removed, and the dot in the folder name b.d is not taken for one.
    EXPECT_EQ(Path::GetFileNameWithoutExtension("a/b.d/name.sprites.xml"), "name.sprites");
    EXPECT_EQ(Path::GetFileNameWithoutExtension("a/b.d/name"), "name");
    EXPECT_EQ(Path::GetDirectoryName("a/b/name.png"), "a/b");
    EXPECT_EQ(Path::GetDirectoryName("/name.png"), "/");
    EXPECT_EQ(Path::GetDirectoryName("name.png"), "");
}

TEST(FileTest, WritesReadsAndReplacesWholeFiles) {
    TempDir dir;
    const std::string path = dir / "design.xml";
    // The zeros, 10 and 13 would expose a read that stops at a zero byte or a conversion of line
    // ends.
    const std::vector<std::uint8_t> binary = {0, 1, 2, 255, 0, 10, 13};

    File::WriteAllBytesAtomic(path, binary);
    EXPECT_EQ(File::ReadAllBytes(path), binary);

    File::WriteAllTextAtomic(path, "<design/>");
    EXPECT_EQ(File::ReadAllText(path), "<design/>");
    File::WriteAllTextAtomic(path, "");
    EXPECT_EQ(File::ReadAllText(path), "");
    // Three writes to one path leave a single entry, so no temporary file stays behind after
    // success.
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"design.xml"});
}

TEST(FileTest, ReadingAMissingFileGivesNothingAndTheReason) {
    TempDir dir;
    const std::string path = dir / "missing.png";
    std::string error;
    EXPECT_EQ(File::ReadAllBytes(path, &error), std::nullopt);
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
    EXPECT_EQ(File::ReadAllText(dir.Path().string()), std::nullopt) << "a folder is not a file";
}

// Only regular files are read, and none over the caller's limit: a pipe without a writer or a
// device would otherwise hang or never end.
TEST(FileTest, ReadsOnlyRegularFilesWithinTheLimit) {
    TempDir dir;
    const std::string pipe = dir / "pipe.xml";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const std::string fourBytes = dir / "four.txt";
    File::WriteAllTextAtomic(fourBytes, "abcd");
    struct Case {
        std::string path;
        std::size_t limit;
        const char* reason; // nullptr: read
    };
    // The limit itself is still allowed: four bytes are refused at 3 and read at 4.
    for (const Case& c : {Case{pipe, File::kNoLimit, "not a regular file"},
                          Case{"/dev/zero", File::kNoLimit, "not a regular file"},
                          Case{fourBytes, 3, "larger than 3 bytes"}, Case{fourBytes, 4, nullptr}}) {
        SCOPED_TRACE(c.path + " limit " + std::to_string(c.limit));
        std::string error;
        const auto text = File::ReadAllText(c.path, &error, c.limit);
        if (c.reason == nullptr) {
            EXPECT_EQ(text, "abcd") << error;
        } else {
            EXPECT_EQ(text, std::nullopt);
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
            EXPECT_NE(error.find(c.path), std::string::npos) << error;
        }
    }
}

TEST(FileTest, WriteIntoAPathWhoseParentIsAFileThrowsAndLeavesNothing) {
    TempDir dir;
    File::WriteAllTextAtomic(dir / "plain", "keep");
    // The parent "plain" is a regular file, so the system refuses the path with ENOTDIR. The
    // exception must name the target the caller asked for.
    const std::string target = dir / "plain/child.xml";
    try {
        File::WriteAllTextAtomic(target, "new");
        FAIL() << "the write should fail";
    } catch (const IoError& e) {
        EXPECT_EQ(e.path(), target);
        EXPECT_NE(std::string(e.what()).find(target), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Not a directory"), std::string::npos) << e.what();
        EXPECT_EQ(e.error(), ENOTDIR);
    }
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"plain"});
    EXPECT_EQ(File::ReadAllText(dir / "plain"), "keep");
}

TEST(FileTest, FailedRenameRemovesTheTemporaryFile) {
    TempDir dir;
    // A non-empty folder cannot be replaced by a file: the rename step fails.
    fs::create_directories(dir / "target.png/inner");
    EXPECT_THROW(File::WriteAllTextAtomic(dir / "target.png", "new"), IoError);
    // By the time the rename fails the temporary file has been written, so finding just the folder
    // here shows that it was cleaned up.
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"target.png"});
    EXPECT_TRUE(fs::is_directory(dir / "target.png/inner"));
}

TEST(FileTest, WriteFailingMidwayLeavesTheOldFileIntact) {
    TempDir dir;
    const std::string path = dir / "nail.png";
    File::WriteAllTextAtomic(path, "old content");

    // A file size limit makes the data write itself fail. Set in a child so the test process
    // keeps its limits.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Writing past the limit raises SIGXFSZ, which ends the process by default. When it is
        // ignored, the write returns an error instead and the IoError path can be tested.
        std::signal(SIGXFSZ, SIG_IGN);
        // 64 bytes is far less than the 4096 written below, so the file cannot be completed.
        const rlimit limit{64, 64};
        setrlimit(RLIMIT_FSIZE, &limit);
        try {
            File::WriteAllBytesAtomic(path, std::vector<std::uint8_t>(4096, 'x'));
        } catch (const IoError& e) {
            const bool named = std::string(e.what()).find(path) != std::string::npos;
            // _exit ends the child without running destructors or the rest of the test run. A
            // normal return would destroy the child's copy of dir, whose folder the parent still
            // needs.
            _exit(named ? 0 : 2);
        }
        _exit(1);
    }
    int status = 0;
    // Waiting here makes sure the child has finished before the parent looks at the folder.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit status has a meaning only after a normal exit; a child killed by a signal stops the
    // test here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the write did not throw, 2: message lacks the path";

    EXPECT_EQ(File::ReadAllText(path), "old content");
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"nail.png"});
}

TEST(FileTest, FoldersListingAndDeletion) {
    TempDir dir;
    const std::string nested = dir / "Save/Textures";
    File::CreateDirectory(nested);
    File::CreateDirectory(nested); // existing is fine
    EXPECT_TRUE(File::DirectoryExists(nested));
    EXPECT_FALSE(File::Exists(nested));

    File::WriteAllBytesAtomic(Path::Combine(nested, "b.png"), Bytes("b"));
    File::WriteAllBytesAtomic(Path::Combine(nested, "a.png"), Bytes("a"));
    File::CreateDirectory(Path::Combine(nested, "sub"));
    // The files come back as full paths in name order, although b.png was written first, and the
    // folder "sub" is left out.
    EXPECT_EQ(File::ListFiles(nested), (std::vector<std::string>{Path::Combine(nested, "a.png"),
                                                                 Path::Combine(nested, "b.png")}));
    EXPECT_TRUE(File::ListFiles(dir / "missing").empty());

    File::Delete(Path::Combine(nested, "a.png"));
    File::Delete(Path::Combine(nested, "a.png")); // already gone is fine
    EXPECT_FALSE(File::Exists(Path::Combine(nested, "a.png")));
    // Delete accepts a file that is already gone but refuses a folder.
    EXPECT_THROW(File::Delete(Path::Combine(nested, "sub")), IoError);

    // An existing folder is fine, but a file of that name, or a file in place of a parent folder,
    // is an error.
    EXPECT_THROW(File::CreateDirectory(Path::Combine(nested, "b.png")), IoError);
    EXPECT_THROW(File::CreateDirectory(Path::Combine(nested, "b.png/deeper")), IoError);
}

// Only what an interrupted atomic write leaves goes: lookalikes and the targets stay.
TEST(FileTest, LeftoverTemporariesAreRemovedAndNothingElse) {
    TempDir dir;
    // A leftover is named with a dot, the target's name, ".tmp-" and eight lowercase hexadecimal
    // digits.
    const std::vector<std::string> leftovers = {".SakaSave3.xml.tmp-0badf00d",
                                                ".TexCrtanje1_3.png.tmp-12345678"};
    // These names miss that form in one way each: a plain target, no leading dot, uppercase
    // digits, seven digits, nine digits, and no target name.
    const std::vector<std::string> kept = {"SakaSave3.xml",
                                           "x.tmp-0badf00d",
                                           ".SakaSave3.xml.tmp-0BADF00D",
                                           ".a.tmp-1234567",
                                           ".SakaSave3.xml.tmp-0badf00dd",
                                           ".tmp-0badf00d"};
    for (const auto& name : leftovers) {
        File::WriteAllBytesAtomic(dir / name, Bytes("half"));
    }
    for (const auto& name : kept) {
        File::WriteAllBytesAtomic(dir / name, Bytes("keep"));
    }

    // The result is the number of files removed, here the two leftovers.
    EXPECT_EQ(File::RemoveLeftoverTemporaries(dir.Path().string()), 2);
    for (const auto& name : leftovers) {
        EXPECT_FALSE(File::Exists(dir / name)) << name;
    }
    for (const auto& name : kept) {
        EXPECT_TRUE(File::Exists(dir / name)) << name;
    }
    // A missing folder counts as having nothing to remove and is not an error.
    EXPECT_EQ(File::RemoveLeftoverTemporaries((dir / "missing").string()), 0);
}
