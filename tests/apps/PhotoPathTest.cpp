#include "GameApp.h"
#include "support/TempDir.h"

#include "platform/io/File.h"
#include "platform/io/PngCodec.h"
#include "platform/log/Debug.h"

#include "ScenarioTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Points an environment variable elsewhere for the test's length.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The commands and the photo screen with buttons only (see the script), on the real GL device
// and the desktop host, whose pictures folder lies in a temporary home.
TEST(PhotoPathTest, APhotoTakenWithTheButtonsArrivesInThePicturesFolder) {
    if (std::string reason; !HeadlessGlAvailable(&reason)) {
        GTEST_SKIP() << "no headless OpenGL: " << reason;
    }
    LogCapture quiet;
    TempDir dir;
    const std::filesystem::path home = dir / "home";
    std::filesystem::create_directories(home / ".config");
    const ScopedEnv homeEnv("HOME", home.string());
    const ScopedEnv config("XDG_CONFIG_HOME", (home / ".config").string());
    const ScopedEnv state("XDG_STATE_HOME", (home / ".state").string());
    GameOptions o;
    o.headless = true;
    o.samples = 1; // the photo is checked for where it went and its size
    o.host = "desktop";
    o.scenario = ScenarioPath("photo_path.txt");
    o.scene = "Meni scena";
    o.outputDir = dir.Path().string();
    o.dataDir = (dir / "data").string();
    std::ostringstream out;
    std::ostringstream err;
    {
        GameApp app(o);
        ASSERT_EQ(app.Run(out, err), 0) << err.str();
    }

    std::vector<std::filesystem::path> pictures;
    for (const auto& entry :
         std::filesystem::directory_iterator(home / "Pictures" / "Nail Atelier")) {
        pictures.push_back(entry.path());
    }
    ASSERT_EQ(pictures.size(), 1u);
    const auto copied = File::ReadAllBytes(pictures[0].string());
    const auto taken = File::ReadAllBytes((dir / "data" / "SaveForShare.png").string());
    ASSERT_TRUE(copied && taken);
    EXPECT_EQ(*copied, *taken) << "the pictures folder holds the photo the screen took";
    const auto photo = DecodePng(*copied);
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->width, 720); // the centred square of a 1280 x 720 screen
    EXPECT_EQ(photo->height, 720);
}

} // namespace
