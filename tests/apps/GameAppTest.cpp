#include "GameApp.h"
#include "DevKeys.h"
#include "support/TempDir.h"

#include "game/core/GameState.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/io/Application.h"
#include "platform/io/File.h"
#include "platform/io/PngCodec.h"
#include "platform/log/Debug.h"
#include "platform/ui/TextEngine.h"
#include "platform/ui/UiRenderer.h"

#include "ScenarioTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// A headless run makes the text engine, the interface renderer and a silent audio engine its
// current ones, and takes all of them away again when it ends, so nothing outlives the app.
TEST(GameAppTest, HeadlessRunOwnsSilentEnginesAndReleasesThem) {
    LogCapture quiet;
    TempDir dir;
    GameOptions o;
    o.headless = true;
    o.nullDevice = true;
    o.dataDir = (dir / "data").string();
    {
        GameApp app(o);
        std::string error;
        ASSERT_TRUE(app.Start(&error)) << error;
        ASSERT_NE(app.uiRenderer(), nullptr);
        ASSERT_NE(app.audio(), nullptr);
        EXPECT_NE(TextEngine::Current(), nullptr);
        EXPECT_EQ(AudioEngine::Current(), app.audio());
        auto* silent = dynamic_cast<NullAudioDevice*>(app.audioDevice());
        ASSERT_NE(silent, nullptr);
        EXPECT_TRUE(silent->attached());
        app.Step(1.0f / 60.0f);
        app.Step(1.0f / 60.0f);
    }
    EXPECT_EQ(TextEngine::Current(), nullptr);
    EXPECT_EQ(AudioEngine::Current(), nullptr);
    EXPECT_TRUE(quiet.Messages(LogType::Error).empty());
}

// Undrawn frames still draw the frames the game reads back: a save made while every frame is
// undrawn takes the same thumbnail as one made next while every frame is drawn (both of the
// unchanged design), not the empty picture of a frame nobody drew.
TEST(GameAppTest, UndrawnFramesStillDrawAThumbnailBeingTaken) {
    if (std::string reason; !HeadlessGlAvailable(&reason)) {
        GTEST_SKIP() << "no headless OpenGL: " << reason;
    }
    LogCapture quiet;
    TempDir dir;
    GameOptions o;
    o.headless = true;
    o.samples = 1;
    o.width = 320;
    o.height = 180;
    o.scene = "FARBANJE scena";
    o.model = "hand";
    o.mode = "SkinColor";
    o.dataDir = (dir / "data").string();
    struct ResetAfter {
        ~ResetAfter() { GameState::Reset(); }
    } reset;
    GameApp app(o);
    std::string error;
    ASSERT_TRUE(app.Start(&error)) << error;
    for (int i = 0; i < 60; ++i) {
        app.StepUndrawn(1.0f / 60.0f);
    }
    // Saves, stepping as asked until the thumbnail is written; its pixels.
    const auto save = [&](const std::string& file, bool drawn) -> std::optional<PngImage> {
        const std::string path = Application::persistentDataPath() + "/" + file;
        if (!DevKeys::SaveDesign()) {
            return std::nullopt;
        }
        for (int i = 0; i < 120 && !File::Exists(path); ++i) {
            drawn ? app.Step(1.0f / 60.0f) : app.StepUndrawn(1.0f / 60.0f);
        }
        const auto bytes = File::ReadAllBytes(path);
        return bytes ? DecodePng(*bytes) : std::nullopt;
    };
    // The undrawn save first: its thumbnail texture has not been drawn into before.
    const auto undrawn = save("thumbScreenShoot2.png", false);
    const auto drawn = save("thumbScreenShoot3.png", true);
    ASSERT_TRUE(drawn && undrawn);
    ASSERT_EQ(undrawn->pixels.size(), drawn->pixels.size());
    int differing = 0;
    for (std::size_t i = 0; i < drawn->pixels.size(); ++i) {
        differing += Near(drawn->pixels[i], undrawn->pixels[i], 4) ? 0 : 1;
    }
    // Two saves in a row differ in a few pixels of the model's edge, drawn or not.
    EXPECT_LT(differing, static_cast<int>(drawn->pixels.size() / 100));
    EXPECT_NE(drawn->pixels.front(), drawn->pixels[drawn->pixels.size() / 2])
        << "the thumbnail shows the model over the backdrop";
}

} // namespace
