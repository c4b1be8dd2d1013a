#include "GameApp.h"
#include "support/TempDir.h"

#include "game/core/GameState.h"
#include "game/core/SC.h"
#include "game/menus/MenuManager.h"
#include "platform/io/File.h"
#include "platform/io/PngCodec.h"
#include "platform/log/Debug.h"
#include "platform/render/Camera.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"

#include "ScenarioTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// The photo on the real GL device at 1920 x 1080: the middle 1080 x 1080 of the frame as the
// scene alone draws it, except for the watermark over its lower middle; the interface (here the
// flash over the whole screen, and the photo screen's panels) is not in it.
TEST(PhotoCaptureTest, ThePhotoIsTheSceneSquareWithTheWatermarkAndNoInterface) {
    if (std::string reason; !HeadlessGlAvailable(&reason)) {
        GTEST_SKIP() << "no headless OpenGL: " << reason;
    }
    LogCapture quiet;
    TempDir dir;
    GameOptions o;
    o.headless = true;
    o.scene = "FARBANJE scena";
    o.model = "hand";
    o.mode = "SkinColor";
    o.width = 1920;
    o.height = 1080;
    o.outputDir = dir.Path().string();
    o.dataDir = (dir / "data").string();
    struct ResetAfter {
        ~ResetAfter() { GameState::Reset(); }
    } reset;
    GameApp app(o);
    std::string error;
    ASSERT_TRUE(app.Start(&error)) << error;
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            app.Step(1.0f / 60.0f);
        }
    };
    // Frames whose picture nothing reads, as a scenario's waits run them.
    const auto undrawn = [&](int n) {
        for (int i = 0; i < n; ++i) {
            app.StepUndrawn(1.0f / 60.0f);
        }
    };
    undrawn(90);
    MenuManager& menu = *SC::menuManager;
    menu.ShowPhotoScreen();
    undrawn(30);

    // The reference: the same frame drawn with every canvas off.
    std::vector<Canvas*> canvases = Canvas::rootCanvases();
    for (Canvas* c : canvases) {
        c->SetEnabled(false);
    }
    frames(1);
    Texture2D reference(1080, 1080, TextureFormat::RGB24);
    ASSERT_TRUE(
        SceneRenderer::Current()->ReadPixels(nullptr, {420, 0, 1080, 1080}, reference, 0, 0));
    for (Canvas* c : canvases) {
        c->SetEnabled(true);
    }
    frames(1);

    // The capture draws the frames it reads even when they are stepped undrawn.
    menu.CreatePhoto();
    for (int i = 0; i < 20 && menu.PhotoCaptureRunning(); ++i) {
        undrawn(1);
    }
    const auto bytes = File::ReadAllBytes(MenuManager::PhotoPath());
    ASSERT_TRUE(bytes);
    const auto photo = DecodePng(*bytes);
    ASSERT_TRUE(photo);
    ASSERT_EQ(photo->width, 1080);
    ASSERT_EQ(photo->height, 1080);

    const auto diff = [&](int x, int y) {
        const Color32 a = photo->pixels[static_cast<std::size_t>(x + y * 1080)];
        const Color32 b = reference.data()[x + y * 1080];
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    };
    // The watermark spans 40 % of the width, from 6 % above the bottom, a quarter as high.
    const auto inMark = [](int x, int y) { return x >= 300 && x < 780 && y >= 40 && y < 190; };
    int largestInMark = 0;
    long long outside = 0;
    int outsideCount = 0;
    for (int y = 0; y < 1080; y += 3) {
        for (int x = 0; x < 1080; x += 3) {
            if (inMark(x, y)) {
                largestInMark = std::max(largestInMark, diff(x, y));
            } else if (!(x >= 280 && x < 800 && y >= 20 && y < 210)) {
                outside += diff(x, y);
                ++outsideCount;
            }
        }
    }
    EXPECT_GT(largestInMark, 150);
    EXPECT_LT(static_cast<double>(outside) / outsideCount, 2.0);
}

} // namespace
