#include "GameApp.h"
#include "support/TempDir.h"

#include "platform/io/File.h"
#include "platform/io/PngCodec.h"
#include "platform/log/Debug.h"

#include "ScenarioTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

class WholePathTest : public ::testing::Test {
protected:
    TempDir dir;

    std::string Data(const std::string& name) const { return (dir / "data" / name).string(); }

    PngImage Picture(const char* name) const {
        const auto bytes = File::ReadAllBytes((dir / name).string());
        EXPECT_TRUE(bytes) << name;
        auto image = bytes ? DecodePng(*bytes) : std::nullopt;
        EXPECT_TRUE(image) << name;
        return image.value_or(PngImage{});
    }
};

Color32 At(const PngImage& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) {
        return {};
    }
    return image.pixels[static_cast<std::size_t>(x + y * image.width)];
}

// The names of the gallery's cards in the order the dump lists them (the content's children).
std::vector<std::string> Cards(const std::string& dumpFile) {
    std::vector<std::string> cards;
    const std::string text = File::ReadAllText(dumpFile).value_or("");
    const std::regex card(
        R"re("path": "[^"]*/Content/(Save_\d+)", "name": "[^"]*", "activeSelf": true)re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), card);
         it != std::sregex_iterator(); ++it) {
        cards.push_back((*it)[1].str());
    }
    return cards;
}

// Plays the whole game with buttons only (see the script), on the real GL device.
TEST_F(WholePathTest, ADesignPaintedWithTheMouseIsSavedReopenedAndDeleted) {
    if (std::string reason; !HeadlessGlAvailable(&reason)) {
        GTEST_SKIP() << "no headless OpenGL: " << reason;
    }
    LogCapture quiet;
    GameOptions o;
    o.headless = true;
    o.samples = 1; // both pictures compared come from this run
    o.scenario = ScenarioPath("whole_path.txt");
    o.scene = "Meni scena";
    o.outputDir = dir.Path().string();
    o.dataDir = (dir / "data").string();
    std::ostringstream out;
    std::ostringstream err;
    {
        GameApp app(o);
        ASSERT_EQ(app.Run(out, err), 0) << err.str();
    }

    // The new design (number 2, after the two built-in ones) is listed first.
    EXPECT_EQ(Cards((dir / "gallery.json").string()),
              (std::vector<std::string>{"Save_2", "Save_1", "Save_0"}));

    // Reopened, the thumb shows the stroke where it was painted, in the polish's red, and the
    // bare nail beside it.
    const PngImage painted = Picture("painted.png");
    const PngImage reopened = Picture("reopened_thumb.png");
    for (const auto& [x, y] : {std::pair{700, 375}, {690, 373}, {640, 360}}) {
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        const Color32 then = At(painted, x, y);
        const Color32 now = At(reopened, x, y);
        EXPECT_TRUE(Near(then, now, 12)) << int(now.r) << " " << int(now.g) << " " << int(now.b);
        EXPECT_GT(now.r, 150);
        EXPECT_LT(now.g, 100);
    }
    const Color32 bare = At(reopened, 650, 390);
    EXPECT_GT(bare.g, 150) << "the nail beside the stroke is bare";

    // Deleted after the question: its twelve files and its index entry are gone.
    std::vector<std::string> files{"thumbScreenShoot2.png", "Save/XML/SakaSave2.xml"};
    for (int k = 1; k <= 5; ++k) {
        files.push_back("Save/Textures/TexCrtanje" + std::to_string(k) + "_2.png");
        files.push_back("Save/Textures/TexMaskaSljokice" + std::to_string(k) + "_2.png");
    }
    for (const std::string& file : files) {
        EXPECT_FALSE(File::Exists(Data(file))) << file;
    }
    EXPECT_EQ(
        File::ReadAllText(Data("Save/XML/SavedItems.xml")).value_or("").find("indexName=\"2\""),
        std::string::npos);
}

} // namespace
