// Saves designs in a child process and kills it at seeded random moments; whatever moment the
// kill hits, the next start must list only designs that read back, and no file may be cut short.

#include "StorageFixture.h"

#include "game/storage/SaveFiles.h"
#include "platform/log/Debug.h"

#include <chrono>
#include <random>
#include <set>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class DiscardLog : public LogSink {
public:
    void Write(const LogEntry&) override {}
};

std::shared_ptr<SakaItem> Design(int seed) {
    auto saka = std::make_shared<SakaItem>();
    saka->bojaKozeIndex = seed % 5;
    saka->noktiShape = "New1";
    for (int n = 1; n <= 5; ++n) {
        auto nail = std::make_shared<NokatItem>(n);
        for (int i = 0; i < 10; ++i) {
            auto sticker = std::make_shared<StikerItem>();
            sticker->materialTextura = "Stickers_1";
            sticker->localPosition = {0.5f * i, 0.25f * n, static_cast<float>(seed)};
            nail->listStikeri.push_back(sticker);
            auto stone = std::make_shared<CirkonItem>();
            stone->mesh = "Rhinestone_Round";
            stone->baseColor = {0.5f, 0.25f, 1, 1};
            nail->listCirkoni.push_back(stone);
        }
        saka->listNokti.push_back(nail);
    }
    return saka;
}

// The child: a start, then the design capture's writes and the gallery's deletes, forever.
[[noreturn]] void SaveForever(const std::string& prefsPath, int ready) {
    static DiscardLog quiet;
    Debug::PushSink(&quiet);
    PlayerPrefs::Open(prefsPath);
    Parser::StartUpLoad();
    const char byte = 1;
    (void)!write(ready, &byte, 1);
    for (int round = 0;; ++round) {
        Parser::SetSaveIndex();
        Parser::SaveXMLsakaDesign(Design(round));
        Parser::AddSaveItemXML();
        if (round % 4 == 3 && !Parser::listSaveItem->empty()) {
            const std::shared_ptr<SaveItem> oldest = Parser::listSaveItem->front();
            File::Delete(SaveFiles::DesignPath(oldest->indexName));
            Parser::DeleteSaveItemXML(oldest);
        }
    }
}

class ParserCrashSafetyTest : public StorageTest {
protected:
    // Runs one child until the kill; the parent's settings connection is closed meanwhile so
    // no SQLite handle crosses the fork.
    void KillWhileSaving(unsigned seed) {
        std::mt19937 rng(seed);
        const auto delay =
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 25000)(rng));
        PlayerPrefs::Close();
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            SaveForever(Data("prefs.sqlite"), pipeFds[1]);
        }
        close(pipeFds[1]);
        char byte = 0;
        ASSERT_EQ(read(pipeFds[0], &byte, 1), 1) << "the child died before saving";
        close(pipeFds[0]);
        std::this_thread::sleep_for(delay);
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child stopped on its own, seed " << seed;
        PlayerPrefs::Open(Data("prefs.sqlite"));
    }
};

TEST_F(ParserCrashSafetyTest, KilledSavesLeaveOnlyWholeFilesAndATrueIndex) {
    for (unsigned seed = 1; seed <= 16; ++seed) {
        KillWhileSaving(seed);
        if (HasFatalFailure()) {
            return;
        }
    }

    LogCapture log;
    Parser::StartUpLoad();

    // Every file in the folder is whole: the start-up swept the temporary files of the
    // interrupted writes away.
    std::set<std::int32_t> onDisk;
    for (const std::string& path : File::ListFiles(Data("Save/XML"))) {
        const std::string name = Path::GetFileName(path);
        EXPECT_NE(name.front(), '.') << name << " is left over";
        const std::string text = File::ReadAllText(path).value_or("");
        if (name == "SavedItems.xml") {
            EXPECT_TRUE(Parser::ReadXMLsavedDesign(text)) << text;
            continue;
        }
        EXPECT_NE(Parser::ReadXMLsakaDesign(text), nullptr) << name << " is cut short";
        const std::optional<std::int32_t> n = SaveFiles::DesignNumber(name);
        ASSERT_TRUE(n) << name;
        onDisk.insert(*n);
    }
    EXPECT_FALSE(File::Exists(Data("Save/XML/SavedItems.xml.unreadable")));
    Parser::StartUpLoad();

    std::set<std::int32_t> listed;
    for (const std::shared_ptr<SaveItem>& item : *Parser::listSaveItem) {
        EXPECT_TRUE(listed.insert(item->indexName).second) << item->indexName << " twice";
        const std::optional<std::string> text =
            File::ReadAllText(SaveFiles::DesignPath(item->indexName));
        ASSERT_TRUE(text) << item->indexName;
        EXPECT_NE(Parser::ReadXMLsakaDesign(*text), nullptr);
    }
    // Nothing saved is lost from the gallery either.
    EXPECT_EQ(listed, onDisk);
    ASSERT_FALSE(listed.empty());
    Parser::SetSaveIndex();
    EXPECT_GT(Parser::saveIndex, *onDisk.rbegin());
}

} // namespace
