#include "GameApp.h"
#include "UiGalleryProbe.h"
#include "support/TempDir.h"

#include "platform/io/File.h"
#include "platform/io/PngCodec.h"
#include "platform/log/Debug.h"
#include "platform/render/EglContext.h"
#include "platform/scene/GameObject.h"

#include "ScenarioTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

namespace {

// The gallery script on the real GL device: every widget answered the pointer as a finger
// would make it, and the picture shows the widgets in their colours and new states.
TEST(UiGalleryTest, PointerPlaysEveryWidgetAndThePictureShowsThem) {
    if (std::string reason; !HeadlessGlAvailable(&reason)) {
        GTEST_SKIP() << "no headless OpenGL: " << reason;
    }
    LogCapture quiet;
    TempDir dir;
    GameOptions o;
    o.headless = true;
    o.scene = "UiGallery";
    o.scenario = ScenarioPath("ui_gallery.txt");
    o.outputDir = dir.Path().string();
    o.dataDir = (dir / "data").string();
    std::ostringstream out;
    std::ostringstream err;
    GameApp app(o);
    ASSERT_EQ(app.Run(out, err), 0) << err.str();
    EXPECT_TRUE(quiet.Messages(LogType::Error).empty()) << quiet.Messages(LogType::Error)[0];

    GameObject* holder = GameObject::Find("Probe");
    ASSERT_NE(holder, nullptr);
    const UiGalleryProbe* probe = holder->GetComponent<UiGalleryProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->clicks, 2);
    EXPECT_TRUE(probe->toggleOn);
    // The handle went from x 90 to x 315 of its 300-pixel slide.
    EXPECT_NEAR(probe->sliderValue, 0.75f, 1e-3f);
    // The 200-pixel drag moves the content from where it became a drag (after its first
    // 20-pixel step) by 180 of the 250 pixels it can scroll; the item under the finger was not
    // clicked, the one tapped afterwards was.
    EXPECT_NEAR(probe->scrollPosition, 1.0f - 180.0f / 250.0f, 1e-3f);
    EXPECT_EQ(probe->itemClicks, 1);

    const auto bytes = File::ReadAllBytes((dir / "ui_gallery.png").string());
    ASSERT_TRUE(bytes);
    const auto image = DecodePng(*bytes);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 1280);
    ASSERT_EQ(image->height, 720);
    struct Case {
        int x, y;
        Color32 colour;
        const char* what;
    };
    const Case cases[] = {
        {640, 360, {31, 26, 41, 255}, "the camera's background between the widgets"},
        {130, 480, {51, 115, 230, 255}, "the button"},
        {145, 390, {26, 191, 77, 255}, "the check mark, shown once the toggle is on"},
        {200, 270, {242, 140, 38, 255}, "the slider's fill left of the handle"},
        {315, 270, {255, 255, 255, 255}, "the slider's handle where the drag left it"},
        {360, 270, {102, 102, 115, 255}, "the slider's track right of the handle"},
        {240, 140, {217, 77, 153, 255}, "the tinted image"},
        {860, 460, {64, 128, 179, 255}, "item 4 (item 1 before the scroll) in the scroll view"},
        {860, 560, {31, 26, 41, 255}, "the content above the view is masked"},
    };
    for (const Case& c : cases) {
        const Color32 got = image->pixels[static_cast<std::size_t>(c.x + c.y * image->width)];
        EXPECT_TRUE(Near(got, c.colour, 3)) << c.what << ": (" << c.x << ", " << c.y << ") is "
                                            << int(got.r) << " " << int(got.g) << " " << int(got.b);
    }
}

} // namespace
