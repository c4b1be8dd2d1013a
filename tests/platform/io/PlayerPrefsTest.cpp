/*
 * Checks the settings store against real SQLite files in a temporary folder. PlayerPrefs is used
 * through static calls and keeps process-wide state, so the fixture opens it before each test body
 * and closes it afterwards, and tests that need another file or a child process close it first.
 * Values go in through the typed setters, reach the file by Save or Close, and are read back
 * through the same interface, after a reopen, or through a separate SQLite connection. LogCapture
 * counts the messages where a lock, damage or a bad path should be reported.
 */
#include "platform/io/PlayerPrefs.h"

#include "platform/io/Application.h"
#include "platform/io/File.h"
#include "platform/log/Debug.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <string>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::Open(path); }
    void TearDown() override { PlayerPrefs::Close(); }

    // Closing first makes the reads that follow come from the file. Close also commits, so a
    // reopen alone does not prove that Save worked.
    void Reopen() {
        PlayerPrefs::Close();
        PlayerPrefs::Open(path);
    }

    TempDir dir;
    // Built from dir, so it must stay declared after it: members are initialised in declaration
    // order.
    std::string path = dir / "prefs.sqlite";
};

// A settings file with many rows, so it spans several pages that can be damaged.
void WriteLargeDatabase(const std::string& path) {
    // Uses the same static store as the tests, so the caller must have closed its own database.
    // The 400 values of 200 letters make 80,000 bytes, about twenty pages of 4096.
    PlayerPrefs::Open(path);
    for (int i = 0; i < 400; ++i) {
        PlayerPrefs::SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
    }
    PlayerPrefs::Close();
}

} // namespace

TEST_F(PlayerPrefsTest, TypedValuesReadBackOnlyThroughTheirType) {
    PlayerPrefs::SetInt("myMoney", 1250);
    PlayerPrefs::SetFloat("volume", 0.1f);
    PlayerPrefs::SetString("ChosenLanguage", "sr");

    EXPECT_EQ(PlayerPrefs::GetInt("myMoney"), 1250);
    // 0.1 has no exact binary form, so equality holds only if the very same float comes back.
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetString("ChosenLanguage"), "sr");

    // Reading through another type counts as a missing key and gives the caller's default; nothing
    // is converted.
    EXPECT_EQ(PlayerPrefs::GetString("myMoney", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetFloat("myMoney", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("volume", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("ChosenLanguage"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("missing", -3), -3);
    EXPECT_EQ(PlayerPrefs::GetString("missing"), "");

    // A new value replaces the old one, type included.
    PlayerPrefs::SetString("myMoney", "lots");
    EXPECT_EQ(PlayerPrefs::GetInt("myMoney", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("myMoney"), "lots");
}

TEST_F(PlayerPrefsTest, KeysAndValuesAreStoredVerbatim) {
    const std::string keys[] = {"it's", "a\"b", "x'); DROP TABLE prefs; --", "", "ключ 鍵"};
    // The explicit length of 24 keeps the NUL and all that follows it; without it the string would
    // end after three bytes.
    const std::string value("nul\0inside 'quoted' \xF0\x9F\x92\x85", 24);
    for (const auto& key : keys) {
        PlayerPrefs::SetString(key, value + key);
    }
    Reopen();
    for (const auto& key : keys) {
        EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
        EXPECT_EQ(PlayerPrefs::GetString(key), value + key) << key;
    }
}

TEST_F(PlayerPrefsTest, ExtremeNumbersSurvive) {
    PlayerPrefs::SetInt("min", std::numeric_limits<int>::min());
    PlayerPrefs::SetInt("max", std::numeric_limits<int>::max());
    // Smaller than the smallest normal float (about 1.18e-38), so this is a subnormal that must
    // not become zero.
    PlayerPrefs::SetFloat("tiny", 1e-38f);
    // SQLite turns a NaN bound as a double into NULL, so NaN needs care on the way through. The
    // default of 1.0 in the read below tells a lost value from a kept one.
    PlayerPrefs::SetFloat("nan", std::nanf(""));
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(PlayerPrefs::GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), 1e-38f);
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan", 1.0f)));
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAll) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::Save();
    // The row is already committed here, so HasKey has to reflect the deletion before the next
    // Save.
    PlayerPrefs::DeleteKey("a");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    PlayerPrefs::DeleteKey("never-set");

    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST_F(PlayerPrefsTest, ValuesSurviveClosingAndReopening) {
    PlayerPrefs::SetInt("SaveIndex", 4);
    PlayerPrefs::SetString("user", "guest");
    PlayerPrefs::Save();
    PlayerPrefs::SetInt("mute", 1); // committed by Close
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("SaveIndex"), 4);
    EXPECT_EQ(PlayerPrefs::GetString("user"), "guest");
    EXPECT_EQ(PlayerPrefs::GetInt("mute"), 1);
}

TEST_F(PlayerPrefsTest, AProcessKilledRightAfterSaveLosesNothing) {
    PlayerPrefs::SetInt("SaveIndex", 1);
    // An SQLite connection must not be carried across a fork, so the parent closes its own and the
    // child opens a new one.
    PlayerPrefs::Close();

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PlayerPrefs::Open(path);
        PlayerPrefs::SetInt("SaveIndex", 2);
        PlayerPrefs::SetString("LastStartTime", "2024-05-01");
        PlayerPrefs::SetFloat("zoom", 1.5f);
        PlayerPrefs::Save();
        // SIGKILL cannot be caught, so no destructor or Close runs in the child, and what the
        // parent reads later was written by Save. The _exit is reached only if raise fails; it
        // keeps the child from running on as a second test process.
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    PlayerPrefs::Open(path);
    EXPECT_EQ(PlayerPrefs::GetInt("SaveIndex"), 2);
    EXPECT_EQ(PlayerPrefs::GetString("LastStartTime"), "2024-05-01");
    EXPECT_EQ(PlayerPrefs::GetFloat("zoom"), 1.5f);
}

TEST_F(PlayerPrefsTest, SaveCommitsSoOtherReadersSeeTheValues) {
    PlayerPrefs::SetInt("isFirstStart", 1);
    PlayerPrefs::Save();

    sqlite3* other = nullptr;
    // A separate connection sees only committed rows, so a value still inside an open transaction
    // would count as 0.
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &other, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT count(*) FROM prefs WHERE key = 'isFirstStart'", -1,
                                 &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 1);
    // sqlite3_close refuses a connection that still has statements, so the statement goes first.
    sqlite3_finalize(stmt);
    sqlite3_close(other);
}

namespace {

// A second connection to the settings file, as another program would hold it.
class OtherConnection {
public:
    explicit OtherConnection(const std::string& path) {
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    }
    ~OtherConnection() { sqlite3_close(db_); }
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;

    // Returns the SQLite result code. A transaction begun here stays open on this connection, and
    // its lock with it, until a later Exec ends it or the connection closes.
    int Exec(const std::string& sql) {
        return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    }
    // The stored text of a key's value, or "-" for no row.
    std::string Value(const std::string& key) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db_, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr);
        // Length -1 reads up to the first NUL, so this suits only keys without one.
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::string value = "-";
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            // The text belongs to the statement and is gone after sqlite3_finalize, hence the
            // copy.
            value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
        return value;
    }

private:
    sqlite3* db_ = nullptr;
};

} // namespace

// While another program holds the settings file locked, writes and Save do not wait for it:
// the values are kept (reads see them) and reach the file with the next write after the lock
// is gone.
TEST_F(PlayerPrefsTest, ALockedFileKeepsTheValuesAndWritesThemLater) {
    // IMMEDIATE bars other writers. In rollback-journal mode EXCLUSIVE bars readers too, and the
    // last entry takes a shared lock at its SELECT and holds it, which stops others from
    // committing.
    for (const char* lock :
         {"BEGIN IMMEDIATE", "BEGIN EXCLUSIVE", "BEGIN; SELECT count(*) FROM prefs"}) {
        SCOPED_TRACE(lock);
        // Puts the file back to SaveIndex 1 and no user, since the round before left 2 and
        // "guest".
        PlayerPrefs::SetInt("SaveIndex", 1);
        PlayerPrefs::DeleteKey("user");
        PlayerPrefs::Save();
        OtherConnection other(path);
        ASSERT_EQ(other.Exec(lock), SQLITE_OK);
        {
            LogCapture log;
            PlayerPrefs::SetInt("SaveIndex", 2);
            PlayerPrefs::SetString("user", "guest");
            PlayerPrefs::Save();
            EXPECT_EQ(PlayerPrefs::GetInt("SaveIndex"), 2);
            EXPECT_EQ(PlayerPrefs::GetString("user"), "guest");
            // The [0] is evaluated only when the expectation fails, that is, when there is a
            // message to show.
            EXPECT_TRUE(log.Messages(LogType::Error).empty()) << log.Messages(LogType::Error)[0];
            EXPECT_EQ(log.Messages(LogType::Warning).size(), 1u) << "one warning for the lock";
        }
        EXPECT_EQ(other.Value("SaveIndex"), "1");
        ASSERT_EQ(other.Exec("ROLLBACK"), SQLITE_OK);
        PlayerPrefs::SetInt("mute", 1);
        PlayerPrefs::Save();
        EXPECT_EQ(other.Value("SaveIndex"), "2");
        EXPECT_EQ(other.Value("user"), "guest");
        EXPECT_EQ(other.Value("mute"), "1");
    }
}

TEST_F(PlayerPrefsTest, DamagedFileIsMovedAsideAndSettingsStartEmpty) {
    struct Case {
        const char* what;
        void (*damage)(const std::string& path);
    };
    const Case cases[] = {
        {"not a database",
         [](const std::string& p) {
             File::WriteAllTextAtomic(p, std::string(4096, 'G') + "this is no database");
         }},
        {"damaged pages",
         [](const std::string& p) {
             WriteLargeDatabase(p);
             auto bytes = *File::ReadAllBytes(p);
             ASSERT_GT(bytes.size(), 8192u);
             // With SQLite's default page size this is the second page. The header in the first
             // stays whole, so the file still looks like a database and the damage has to be found
             // further in.
             std::fill(bytes.begin() + 4096, bytes.begin() + 8192, 0xA5);
             File::WriteAllBytesAtomic(p, bytes);
         }},
    };
    PlayerPrefs::Close();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir caseDir;
        const std::string file = caseDir / "prefs.sqlite";
        c.damage(file);
        // Read before Open moves the file, to compare it byte by byte with the .corrupt one.
        const auto original = File::ReadAllBytes(file);

        LogCapture cap;
        PlayerPrefs::Open(file);
        // The file with damaged pages did hold key1, so this shows the key is not salvaged.
        EXPECT_FALSE(PlayerPrefs::HasKey("key1"));
        PlayerPrefs::SetInt("fresh", 1);
        PlayerPrefs::Save();
        PlayerPrefs::Close();

        ASSERT_EQ(cap.Messages(LogType::Error).size(), 1u);
        EXPECT_NE(cap.Messages(LogType::Error)[0].find("moved it to '" + file + ".corrupt'"),
                  std::string::npos)
            << cap.Messages(LogType::Error)[0];
        EXPECT_EQ(File::ReadAllBytes(file + ".corrupt"), original);
        PlayerPrefs::Open(file);
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
        PlayerPrefs::Close();
    }
}

TEST_F(PlayerPrefsTest, OpensTheDataFolderDatabaseOnFirstUse) {
    PlayerPrefs::Close();
    TempDir data;
    Application::SetPersistentDataPath(data / "nested/data");
    // Nothing has called Open since the Close above: this write has to open the default database,
    // in folders that do not exist yet.
    PlayerPrefs::SetInt("isFirstStartPlayer", 1);
    PlayerPrefs::Save();
    EXPECT_EQ(PlayerPrefs::DefaultPath(), (data / "nested/data/prefs.sqlite").string());
    EXPECT_TRUE(File::Exists(PlayerPrefs::DefaultPath()));
    PlayerPrefs::Close();
    Application::SetPersistentDataPath("");
}

TEST_F(PlayerPrefsTest, UnopenableFileFallsBackToMemory) {
    PlayerPrefs::Close();
    File::WriteAllTextAtomic(dir / "file", "x");
    LogCapture cap;
    // A regular file stands where the path needs a folder, so the database cannot be created
    // there.
    PlayerPrefs::Open(dir / "file/prefs.sqlite");
    PlayerPrefs::SetString("user", "guest");
    EXPECT_EQ(PlayerPrefs::GetString("user"), "guest");
    EXPECT_EQ(cap.Messages(LogType::Error).size(), 1u);
}
