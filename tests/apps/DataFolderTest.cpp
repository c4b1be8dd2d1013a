#include "DataFolderLock.h"
#include "GameApp.h"
#include "support/TempDir.h"

#include "game/core/GlobalVariables.h"
#include "game/core/SC.h"
#include "game/hand/NokatBase.h"
#include "game/storage/Parser.h"
#include "platform/anim/Animator.h"
#include "platform/io/File.h"
#include "platform/log/Debug.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Runs the game headless without pixels in the design scene with the hand, on dataDir,
// optionally playing a scenario; the game's process-wide state is reset afterwards as a fresh
// process would have it.
struct Game {
    explicit Game(const fs::path& dataDir, const std::string& scenario = {}) {
        o.headless = true;
        o.nullDevice = true;
        o.dataDir = dataDir.string();
        o.outputDir = dataDir.parent_path().string();
        o.scene = "FARBANJE scena";
        o.model = "hand";
        o.mode = "Brush";
        o.scenario = scenario;
        o.frames = 5;
    }
    ~Game() {
        app.reset();
        Parser::saveItemPressed = nullptr;
        Parser::listSaveItem.reset();
        Parser::ClearAll();
        GlobalVariables::isModelNail = false;
        GlobalVariables::nailMode = GlobalEnum::NailMode::SkinColor;
        SC::Clear();
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    int Run() {
        app = std::make_unique<GameApp>(o);
        return app->Run(out, err);
    }
    // The alert banner's text while it is open as the run left it, else empty.
    std::string banner() const {
        GameObject* banner = GameObject::Find("Canvas/AlertBanner");
        auto* open = banner != nullptr ? banner->GetComponent<Animator>() : nullptr;
        GameObject* text = GameObject::Find("Canvas/AlertBanner/AlertText");
        const auto* shown = text != nullptr ? text->GetComponent<Text>() : nullptr;
        return open != nullptr && open->GetBool("Open") && shown != nullptr ? shown->text
                                                                            : std::string();
    }

    GameOptions o;
    std::unique_ptr<GameApp> app;
    std::ostringstream out, err;
};

std::string WriteScript(const TempDir& dir, const std::string& text) {
    const std::string path = (dir / "script.txt").string();
    File::WriteAllTextAtomic(path, text);
    return path;
}

// Every entry under a folder with its size and change time, to show that nothing was touched.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        struct stat st {};
        ::lstat(e.path().c_str(), &st);
        entries[e.path().string()] = std::to_string(st.st_size) + "@" +
                                     std::to_string(st.st_mtim.tv_sec) + "." +
                                     std::to_string(st.st_mtim.tv_nsec);
    }
    return entries;
}

// Design n with its design file, ten textures, index entry and thumbnail.
void ExpectCompleteDesign(const fs::path& data, int n) {
    const std::string number = std::to_string(n);
    EXPECT_TRUE(File::Exists((data / ("Save/XML/SakaSave" + number + ".xml")).string()));
    for (int k = 1; k <= 5; ++k) {
        EXPECT_TRUE(File::Exists((data / NokatBase::PaintingFile(k, number)).string())) << k;
        EXPECT_TRUE(File::Exists((data / NokatBase::GlitterFile(k, number)).string())) << k;
    }
    const auto index = File::ReadAllText((data / "Save/XML/SavedItems.xml").string());
    ASSERT_TRUE(index);
    EXPECT_NE(index->find("save_" + number), std::string::npos);
    EXPECT_TRUE(File::Exists((data / ("thumbScreenShoot" + number + ".png")).string()));
}

} // namespace

// A second game on a data folder in use says so, exits with its own code and changes nothing
// in the folder; once the first game has gone, the folder is free again.
TEST(DataFolderTest, SecondGameOnTheSameFolderExitsAndTouchesNothing) {
    LogCapture quiet;
    TempDir dir;
    const fs::path data = dir / "data";
    auto first = std::make_unique<Game>(data);
    first->app = std::make_unique<GameApp>(first->o);
    std::string error;
    ASSERT_TRUE(first->app->Start(&error)) << error;
    for (int i = 0; i < 5; ++i) {
        first->app->Step(1.0f / 60.0f);
    }
    const auto before = Snapshot(data);
    {
        GameOptions o = first->o;
        GameApp second(o);
        std::ostringstream out, err;
        EXPECT_EQ(second.Run(out, err), GameApp::kDataFolderInUse);
        EXPECT_NE(err.str().find("another Nail Atelier is using " + data.string()),
                  std::string::npos)
            << err.str();
    }
    EXPECT_EQ(Snapshot(data), before);
    first.reset();
    Game again(data);
    EXPECT_EQ(again.Run(), 0) << again.err.str();
}

// The end of a scenario right after the save key waits for the save: the design is complete,
// thumbnail and all.
TEST(DataFolderTest, QuittingDuringASaveLeavesACompleteDesign) {
    LogCapture quiet;
    TempDir dir;
    Game game(dir / "data", WriteScript(dir, "wait 3\nkey s\n"));
    ASSERT_EQ(game.Run(), 0) << game.err.str();
    ExpectCompleteDesign(dir / "data", 2);
}

namespace {

// Makes a folder unwritable. Root ignores permission bits, so for root the folder becomes a
// read-only bind mount of itself, where the system allows mounting.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const fs::path& folder) : folder_(folder) {
        if (::geteuid() != 0) {
            ok_ = ::chmod(folder.c_str(), 0555) == 0;
            return;
        }
        mounted_ = ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0;
        ok_ = mounted_ && ::mount(nullptr, folder.c_str(), nullptr,
                                  MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    }
    ~ReadOnlyFolder() {
        if (mounted_) {
            ::umount2(folder_.c_str(), MNT_DETACH);
        } else {
            ::chmod(folder_.c_str(), 0755);
        }
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    bool ok() const { return ok_; }

private:
    fs::path folder_;
    bool mounted_ = false;
    bool ok_ = false;
};

} // namespace

// A save that cannot be written tells the player why: the scenario player prints it and the
// design scene shows it in the banner.
TEST(DataFolderTest, AFailedSaveTellsThePlayerWhy) {
    struct Case {
        const char* name;
        bool dataFolderIsAFile;
        const char* reason;
    };
    for (const Case& c : {Case{"read-only save folder", false, "the save folder is read-only"},
                          Case{"data folder is a file", true, "the save folder is not a folder"}}) {
        SCOPED_TRACE(c.name);
        LogCapture quiet;
        TempDir dir;
        const fs::path data = dir / "data";
        std::unique_ptr<ReadOnlyFolder> readOnly;
        if (c.dataFolderIsAFile) {
            File::WriteAllTextAtomic(data.string(), "not a folder");
        } else {
            Game(data).Run(); // a first start makes the folders and the index
            readOnly = std::make_unique<ReadOnlyFolder>(data / "Save/XML");
            if (!readOnly->ok()) {
                GTEST_SKIP() << "cannot make a folder read-only here";
            }
        }
        Game game(data, WriteScript(dir, "wait 3\nkey s\nwait 3\n"));
        EXPECT_EQ(game.Run(), 0) << game.err.str();
        EXPECT_NE(game.err.str().find(std::string("save failed: ") + c.reason + "\n"),
                  std::string::npos)
            << game.err.str();
        EXPECT_EQ(game.banner(), std::string("The design was not saved: ") + c.reason + ".");
    }
}

// Scenario files are refused when they cannot be a script: too large, or not a regular file.
TEST(DataFolderTest, OversizedOrSpecialScenarioFilesAreRefused) {
    TempDir dir;
    const std::string big = (dir / "big.txt").string();
    File::WriteAllTextAtomic(big, std::string(1024 * 1024 + 1, '#'));
    struct Case {
        std::string path;
        const char* message;
    };
    for (const Case& c :
         {Case{big, "larger than 1048576 bytes"}, Case{"/dev/zero", "not a regular file"}}) {
        SCOPED_TRACE(c.path);
        LogCapture quiet;
        Game game(dir / "data", c.path);
        EXPECT_EQ(game.Run(), GameApp::kScenarioFailed);
        EXPECT_NE(game.err.str().find(c.message), std::string::npos) << game.err.str();
    }
}

namespace {

// Watches a pipe: if, after a grace time, a reader is waiting on it (a writer can open it),
// records that and lets the reader go by opening and closing it.
class PipeWatch {
public:
    explicit PipeWatch(std::string path) : path_(std::move(path)) {
        thread_ = std::thread([this] {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
            while (!done_ && std::chrono::steady_clock::now() < until) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            while (!done_) {
                const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    blockedReader_ = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    ~PipeWatch() { Stop(); }
    PipeWatch(const PipeWatch&) = delete;
    PipeWatch& operator=(const PipeWatch&) = delete;

    // Whether a reader ever waited on the pipe.
    bool Stop() {
        done_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
        return blockedReader_;
    }

private:
    std::string path_;
    std::atomic<bool> done_{false};
    std::atomic<bool> blockedReader_{false};
    std::thread thread_;
};

} // namespace

// A pipe in place of a listed design file is not waited on: start-up goes on.
TEST(DataFolderTest, APipeInPlaceOfADesignFileDoesNotHangStartUp) {
    LogCapture quiet;
    TempDir dir;
    const fs::path data = dir / "data";
    ASSERT_EQ(Game(data).Run(), 0); // a first start makes the folders and the index
    const std::string design = (data / "Save/XML/SakaSave1.xml").string();
    File::Delete(design);
    ASSERT_EQ(::mkfifo(design.c_str(), 0644), 0);
    PipeWatch watch(design);
    Game game(data);
    EXPECT_EQ(game.Run(), 0) << game.err.str();
    EXPECT_FALSE(watch.Stop()) << "start-up waited on the pipe";
}
