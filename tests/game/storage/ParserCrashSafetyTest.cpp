// Saves designs through the hand's save task in a child process and kills it at seeded random
// moments; after every kill the next start must list only designs that open whole, lose none
// that was complete, and leave no file cut short.

#include "SavedDesignCheck.h"
#include "StorageFixture.h"

#include "game/hand/HandScene.h"
#include "platform/render/NullDevice.h"

#include <chrono>
#include <random>
#include <set>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class DiscardLog : public LogSink {
public:
    void Write(const LogEntry&) override {}
};

// Some painted pixels, different every round, so every save writes new bytes.
void Paint(hand_test::HandScene& scene, int round) {
    for (std::size_t i = 0; i < scene.nails.size(); ++i) {
        Color32* pixels = scene.nails[i]->GetTexCrtanje()->data();
        for (int p = 0; p < 512; ++p) {
            pixels[(p * 523 + round * 97 + static_cast<int>(i)) % (512 * 512)] = {
                static_cast<std::uint8_t>(round), static_cast<std::uint8_t>(p), 200, 255};
        }
    }
}

// The gallery's delete: the entry goes first, so a kill between the two leaves files that no
// entry lists rather than an entry without files. Its number goes to the parent first.
void DeleteOldest(int report) {
    const std::shared_ptr<SaveItem> oldest = Parser::listSaveItem->front();
    const std::int32_t n = oldest->indexName;
    (void)!write(report, &n, sizeof n);
    Parser::DeleteSaveItemXML(oldest);
    File::Delete(SaveFiles::DesignPath(n));
    for (std::int32_t k = 1; k <= 5; ++k) {
        File::Delete(Application::persistentDataPath() + "/" +
                     SaveFiles::PaintingName(k, std::to_string(n)));
        File::Delete(Application::persistentDataPath() + "/" +
                     SaveFiles::GlitterName(k, std::to_string(n)));
    }
    File::Delete(SaveFiles::ThumbnailPath(n));
}

// The child: a design scene on the test's data folder, then saves and deletes, forever. Its
// scene's own scratch folder goes under the data folder, so the kill leaves nothing behind.
[[noreturn]] void SaveForever(const std::string& data, int report) {
    static DiscardLog quiet;
    Debug::PushSink(&quiet);
    setenv("TMPDIR", (data + "/scratch").c_str(), 1);
    File::CreateDirectory(data + "/scratch");
    NullDevice device;
    static hand_test::HandScene* scene = new hand_test::HandScene(device);
    Application::SetPersistentDataPath(data);
    PlayerPrefs::Open(data + "/prefs.sqlite");
    scene->hand->dataPathScreenshoot = data;
    Parser::StartUpLoad();
    const std::int32_t ready = -1;
    (void)!write(report, &ready, sizeof ready);
    for (int round = 0;; ++round) {
        Paint(*scene, round);
        scene->RunSave();
        if (round % 4 == 3 && !Parser::listSaveItem->empty()) {
            DeleteOldest(report);
        }
    }
}

class ParserCrashSafetyTest : public StorageTest {
protected:
    // Runs one child until the kill and returns the numbers it began to delete. The parent's
    // settings connection is closed meanwhile so no SQLite handle crosses the fork.
    std::set<std::int32_t> KillWhileSaving(unsigned seed) {
        std::mt19937 rng(seed);
        const auto delay =
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 400000)(rng));
        PlayerPrefs::Close();
        int pipeFds[2];
        EXPECT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(pipeFds[0]);
            SaveForever(Data(""), pipeFds[1]);
        }
        close(pipeFds[1]);
        std::int32_t first = 0;
        EXPECT_EQ(read(pipeFds[0], &first, sizeof first), ssize_t(sizeof first))
            << "the child died before saving";
        std::this_thread::sleep_for(delay);
        kill(child, SIGKILL);
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child stopped on its own, seed " << seed;
        std::set<std::int32_t> deleted;
        for (std::int32_t n = 0; read(pipeFds[0], &n, sizeof n) == ssize_t(sizeof n);) {
            deleted.insert(n);
        }
        close(pipeFds[0]);
        PlayerPrefs::Open(Data("prefs.sqlite"));
        return deleted;
    }
};

TEST_F(ParserCrashSafetyTest, AfterEveryKillEveryListedDesignOpensWhole) {
    std::set<std::int32_t> deleted;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        deleted.merge(KillWhileSaving(seed));
        ASSERT_FALSE(HasFailure());
        const std::string context = "after kill " + std::to_string(seed);
        Parser::StartUpLoad();

        ExpectEveryListedDesignOpens(context);
        std::set<std::int32_t> listed;
        for (const std::shared_ptr<SaveItem>& item : *Parser::listSaveItem) {
            EXPECT_TRUE(listed.insert(item->indexName).second) << item->indexName << " twice";
        }
        // Every file left in the design folder is whole, and no complete save is lost.
        for (const std::string& path : File::ListFiles(Data("Save/XML"))) {
            const std::string name = Path::GetFileName(path);
            EXPECT_NE(name.front(), '.') << context << ": " << name << " is left over";
            const std::optional<std::int32_t> n = SaveFiles::DesignNumber(name);
            if (!n) {
                continue;
            }
            EXPECT_TRUE(DesignCheck::DesignFile(*n).readable) << context << ": " << name;
            if (!deleted.contains(*n) && DesignCheck::AllFiles(*n).complete()) {
                EXPECT_TRUE(listed.contains(*n)) << context << ": complete design " << *n;
            }
        }
        EXPECT_FALSE(File::Exists(Data("Save/XML/SavedItems.xml.unreadable"))) << context;
    }
    ASSERT_FALSE(Parser::listSaveItem->empty());
    const std::int32_t highest = Parser::listSaveItem->back()->indexName;
    Parser::SetSaveIndex();
    EXPECT_GT(Parser::saveIndex, highest);
}

} // namespace
