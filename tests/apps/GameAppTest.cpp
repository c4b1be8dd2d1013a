#include "GameApp.h"
#include "support/TempDir.h"

#include "platform/audio/AudioEngine.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/log/Debug.h"
#include "platform/ui/TextEngine.h"
#include "platform/ui/UiRenderer.h"

#include <gtest/gtest.h>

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

} // namespace
