#include "GameApp.h"
#include "support/TempDir.h"

#include "platform/io/File.h"
#include "platform/io/PngCodec.h"
#include "platform/log/Debug.h"
#include "platform/render/EglContext.h"

#include "ScenarioTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

namespace {

// The acceptance run: the paint scenario on the real GL device draws a stroke that shows in
// the screenshot in the brush colour, and leaves the rest of the nail unpainted.
TEST(PaintSmokeTest, StrokeShowsInTheScreenshotInTheBrushColour) {
    if (std::string reason; !HeadlessGlAvailable(&reason)) {
        GTEST_SKIP() << "no headless OpenGL: " << reason;
    }
    LogCapture quiet;
    TempDir dir;
    GameOptions o;
    o.headless = true;
    o.scenario = ScenarioPath("paint_smoke.txt");
    o.scene = "DevScene";
    o.outputDir = dir.Path().string();
    o.dataDir = (dir / "data").string();
    std::ostringstream out;
    std::ostringstream err;
    {
        GameApp app(o);
        ASSERT_EQ(app.Run(out, err), 0) << err.str();
    }
    const auto bytes = File::ReadAllBytes((dir / "paint_smoke.png").string());
    ASSERT_TRUE(bytes);
    const auto image = DecodePng(*bytes);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 1280);
    ASSERT_EQ(image->height, 720);
    auto at = [&](int x, int y) {
        return image->pixels[static_cast<std::size_t>(x + y * image->width)];
    };
    // The script drags from (100, 300) to (220, 300); the brush colour is (200, 30, 90).
    const Color32 brush{200, 30, 90, 255};
    for (int x = 100; x <= 220; x += 10) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(Near(at(x, 300), brush, 3))
            << int(at(x, 300).r) << " " << int(at(x, 300).g) << " " << int(at(x, 300).b);
    }
    // Off the stroke the nail is still blank (white), and the next nail is untouched.
    const Color32 blank{255, 255, 255, 255};
    EXPECT_TRUE(Near(at(160, 380), blank, 3));
    EXPECT_TRUE(Near(at(160, 220), blank, 3));
    EXPECT_TRUE(Near(at(400, 300), blank, 3));
}

} // namespace
