/*
 * Checks which folders Application reports and that opening a URL just queues it. A path set by
 * the program comes before the environment, and setting an empty path returns to the default.
 * These settings are static and stay between tests, so the tests clear them where they depend on
 * the default.
 */
#include "platform/io/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets or unsets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // Copied before Set runs, because changing the environment may invalidate the pointer
            // from getenv.
            old_ = old;
        }
        Set(value);
    }
    ~ScopedEnv() { Set(old_); }
    // A copy would put the old value back a second time, possibly over a newer one.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Set(const std::optional<std::string>& value) {
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    const char* name_;
    std::optional<std::string> old_;
};

} // namespace

TEST(ApplicationTest, DataFolderFollowsXdgRulesUnlessSet) {
    struct Case {
        std::optional<std::string> xdg;
        std::string expected;
    };
    // An empty or relative XDG_DATA_HOME counts as unset, so those rows fall back to the folder
    // under HOME.
    const Case cases[] = {
        {"/xdg/data", "/xdg/data/nail-atelier"},
        {std::nullopt, "/home/player/.local/share/nail-atelier"},
        {"", "/home/player/.local/share/nail-atelier"},
        {"relative/data", "/home/player/.local/share/nail-atelier"},
    };
    ScopedEnv home("HOME", "/home/player");
    Application::SetPersistentDataPath("");
    for (const auto& c : cases) {
        // Lives for one pass of the loop, so the variable is put back before the next row sets its
        // own value.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(Application::persistentDataPath(), c.expected) << c.xdg.value_or("(unset)");
    }

    ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
    Application::SetPersistentDataPath("/tmp/chosen");
    EXPECT_EQ(Application::persistentDataPath(), "/tmp/chosen");
    Application::SetPersistentDataPath("");
    EXPECT_EQ(Application::persistentDataPath(), "/xdg/data/nail-atelier");
}

TEST(ApplicationTest, AssetFoldersDeriveFromTheAssetsPath) {
    Application::SetAssetsPath("");
    const std::string byDefault = Application::assetsPath();
    // 7 is the length of "/assets", so this compares the end of the path and leaves the folder in
    // front of it open.
    EXPECT_EQ(byDefault.substr(byDefault.size() - 7), "/assets");

    Application::SetAssetsPath(NA_ASSET_DIR);
    EXPECT_EQ(Application::dataPath(), NA_ASSET_DIR);
    EXPECT_EQ(Application::streamingAssetsPath(), std::string(NA_ASSET_DIR) + "/StreamingAssets");
    Application::SetAssetsPath("");
    EXPECT_EQ(Application::assetsPath(), byDefault);
}

TEST(ApplicationTest, OpenUrlOnlyRecordsTheRequest) {
    // Taking the requests also empties the list, which drops what earlier code in this process may
    // have queued.
    Application::TakeURLRequests();
    Application::OpenURL("https://example.org/privacy");
    Application::OpenURL("mailto:help@example.org");
    EXPECT_EQ(Application::TakeURLRequests(),
              (std::vector<std::string>{"https://example.org/privacy", "mailto:help@example.org"}));
    EXPECT_TRUE(Application::TakeURLRequests().empty());
}
