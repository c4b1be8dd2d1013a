/*
 * Checks how the host settings file is found and parsed, and how its reward setting becomes a
 * stored preference. The first two tests write real files into a temporary folder and read them
 * back, either by path or through XDG variables that ScopedEnv redirects. The fixture tests skip
 * the file, hand a HostSettings straight to a DesktopHost and look at the preference after
 * TakeMessages. The preferences are reached through static calls, so the fixture opens them before
 * a host runs and closes them afterwards.
 */
#include "platform/host/HostSettings.h"
#include "platform/host/DesktopHost.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/log/Debug.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

namespace fs = std::filesystem;

namespace {

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// Sets an environment variable for the test's length.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        // The old value is copied into a string because the pointer from getenv may no longer be
        // valid once setenv has run. A variable that was unset leaves old_ empty, and the
        // destructor then unsets it again.
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(HostSettingsTest, ReadsTheInstallRewardFlagAndSkipsWhatItDoesNotKnow) {
    struct Case {
        const char* text;
        bool installReward;
        std::size_t warnings;
    };
    // A repeated key takes its last value without a warning, so 1 followed by 0 gives false. The
    // last row holds an unknown key and a known key without a value, which makes two warnings.
    const Case cases[] = {
        {"install-reward = 1\n", true, 0},
        {"  install-reward=yes  # the shop's build\n", true, 0},
        {"# nothing set\n\n", false, 0},
        {"install-reward = 1\ninstall-reward = 0\n", false, 0},
        {"install-reward = maybe\n", false, 1},
        {"coins = 5000\ninstall-reward\n", false, 2},
    };
    TempDir dir;
    for (const Case& c : cases) {
        Write(dir / "host.conf", c.text);
        LogCapture log;
        bool found = false;
        const HostSettings settings = HostSettings::Read((dir / "host.conf").string(), &found);
        EXPECT_TRUE(found);
        EXPECT_EQ(settings.installReward, c.installReward) << c.text;
        EXPECT_EQ(log.Messages(LogType::Warning).size(), c.warnings) << c.text;
    }
    // Starts as true so the check below proves that Read clears it for a missing file.
    bool found = true;
    EXPECT_FALSE(HostSettings::Read((dir / "missing.conf").string(), &found).installReward);
    EXPECT_FALSE(found);
}

TEST(HostSettingsTest, TheUsersFileComesBeforeThePackagersAndRelativeFoldersAreIgnored) {
    TempDir dir;
    const ScopedEnv user("XDG_CONFIG_HOME", (dir / "user").string());
    const ScopedEnv system("XDG_CONFIG_DIRS", "relative/dir:" + (dir / "vendor").string() + ":" +
                                                  (dir / "etc").string());
    EXPECT_EQ(HostSettings::SearchPath(),
              (std::vector<std::string>{(dir / "user/nail-atelier/host.conf").string(),
                                        (dir / "vendor/nail-atelier/host.conf").string(),
                                        (dir / "etc/nail-atelier/host.conf").string()}));
    // The user and vendor files don't exist yet, so Find has to pass over two candidates before it
    // reaches this one.
    Write(dir / "etc/nail-atelier/host.conf", "install-reward = 1\n");
    EXPECT_TRUE(HostSettings::Find().installReward);
    // The user's own file wins, even to switch the packager's reward off.
    Write(dir / "user/nail-atelier/host.conf", "install-reward = 0\n");
    EXPECT_FALSE(HostSettings::Find().installReward);
}

class InstallRewardTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::Open((dir / "prefs.sqlite").string()); }
    // TearDown runs before the member dir is destroyed, so the database is closed before its
    // folder goes.
    void TearDown() override { PlayerPrefs::Close(); }
    static HostSettings Offered(bool offered) {
        HostSettings settings;
        settings.installReward = offered;
        return settings;
    }
    TempDir dir;
};

TEST_F(InstallRewardTest, TheFirstRunOfAnInstallationFlagsTheRewardOnce) {
    DesktopHost({}, {}, Offered(true)).TakeMessages();
    EXPECT_EQ(PlayerPrefs::GetInt("DownLoadInstall"), 1);
    // The game paid it; the next runs leave the cleared flag alone.
    PlayerPrefs::SetInt("DownLoadInstall", 0);
    // A new host and a second call on the same host are both tried: the stored 0 must not be taken
    // for a first run.
    DesktopHost again({}, {}, Offered(true));
    again.TakeMessages();
    again.TakeMessages();
    EXPECT_EQ(PlayerPrefs::GetInt("DownLoadInstall"), 0);
}

TEST_F(InstallRewardTest, WithoutTheSettingNothingIsFlagged) {
    DesktopHost({}, {}, Offered(false)).TakeMessages();
    // HasKey tells an absent key from a stored 0.
    EXPECT_FALSE(PlayerPrefs::HasKey("DownLoadInstall"));
}

} // namespace
