/*
 * Boots GameApp headless on the null device and checks scene choice, the configuration a scene
 * file gives, and painting by a drag. A test builds options over a temporary directory, calls
 * Start, then steps frames by hand or through a ScenarioRunner. It then reads the result back
 * through GameObject::Find, SceneManager and the SC references. Since the first scene loads only
 * after the first frame, scene objects can be looked up only once the app has stepped.
 */
#include "DevNailView.h"
#include "GameApp.h"
#include "ScenarioRunner.h"
#include "ScenarioScript.h"
#include "support/TempDir.h"

#include "game/core/SC.h"
#include "game/painting/Farbanje.h"
#include "game/painting/FarbanjeManager.h"
#include "platform/io/File.h"
#include "platform/log/Debug.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Both output paths lie inside dir, so the TempDir has to outlive the app. The tests declare it
// before the GameApp, which makes C++ destroy the app first.
GameOptions NullOptions(const TempDir& dir) {
    GameOptions o;
    o.headless = true;
    o.nullDevice = true;
    o.dataDir = (dir / "data").string();
    o.outputDir = dir.Path().string();
    o.scene = "DevScene";
    return o;
}

// Goes by alpha, not colour: an unpainted pixel is white with alpha 0, so any coverage above 0
// counts as paint.
int PaintedPixels(const Texture2D& tex) {
    int n = 0;
    for (int i = 0; i < tex.width() * tex.height(); ++i) {
        n += tex.data()[i].a > 0 ? 1 : 0;
    }
    return n;
}

// A drag over a quad paints that quad's nail and no other, through pointer, input gate, ray,
// collider, painter and nail texture, without any GL.
TEST(DevSceneTest, DragPaintsTheNailUnderThePointer) {
    LogCapture quiet;
    TempDir dir;
    GameApp app(NullOptions(dir));
    std::string error;
    ASSERT_TRUE(app.Start(&error)) << error;
    // The lambda advances the app one sixtieth of a second per call, and the runner feeds its drag
    // into the same app's pointer. The drag runs from (580, 300) to (700, 320), inside quad 2 over
    // its whole length, so paint on a neighbour would be an error.
    ScenarioRunner runner([&app] { app.Step(1.0f / 60.0f); }, app.pointer(), app.renderer());
    // Quad 2 covers screen x 540 ... 740, y 200 ... 400.
    const ScenarioResult r = runner.Run(ScenarioScript::Parse("wait\ndrag 580 300 700 320 10"));
    ASSERT_TRUE(r.ok) << r.message;

    auto* view = GameObject::Find("ScriptsHolder")->GetComponent<DevNailView>();
    auto* painter = GameObject::Find("ScriptsHolder")->GetComponent<Farbanje>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(view->chosenNail(), 2);
    // Fatal on a wrong size, because the loop below indexes 0 to 4 without a further check.
    ASSERT_EQ(painter->listTexture.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const int painted = PaintedPixels(*painter->listTexture[static_cast<std::size_t>(i)]);
        if (i == 2) {
            // A loose lower bound, so the test does not hang on the exact brush footprint; the
            // other nails must have exactly none.
            EXPECT_GT(painted, 1000);
        } else {
            EXPECT_EQ(painted, 0);
        }
    }
    // The quad shows its nail's painting texture.
    auto* surface = GameObject::Find("3MiddleEdgeNAIL_OBJ/holderNew/NailSurface");
    ASSERT_NE(surface, nullptr);
    // The object name counts nails from one and the list from zero, so "3MiddleEdgeNAIL_OBJ"
    // belongs to entry 2.
    EXPECT_EQ(surface->GetComponent<Renderer>()->material()->mainTexture(),
              painter->listTexture[2]);
}

TEST(DevSceneTest, ScenesAreChosenByNameOrPosition) {
    struct Case {
        std::string scene;
        bool starts;
    };
    // An empty name takes the default scene. A position has to be the whole string: "0x" and " 0"
    // fail although they contain a valid 0, and "4" is one past the last of the four scenes.
    for (const Case& c :
         {Case{"", true}, Case{"DevScene", true}, Case{"0", true}, Case{"UiGallery", true},
          Case{"3", true}, Case{"4", false}, Case{"Meni", false}, Case{"-1", false},
          Case{"0x", false}, Case{" 0", false}}) {
        SCOPED_TRACE(c.scene);
        LogCapture quiet;
        TempDir dir;
        GameOptions o = NullOptions(dir);
        o.scene = c.scene;
        GameApp app(o);
        std::string error;
        EXPECT_EQ(app.Start(&error), c.starts) << error;
        if (!c.starts) {
            // The message gives each scene with its position, so this also pins the order that the
            // numeric cases rely on.
            EXPECT_EQ(error, "no scene '" + c.scene +
                                 "'; the scenes are Meni scena (0), FARBANJE scena (1), "
                                 "DevScene (2), UiGallery (3)");
        }
    }
}

// The painter, its brush presets and the nail view come configured from the scene file, which
// loads without a single complaint.
TEST(DevSceneTest, SceneFileConfiguresThePainter) {
    // Captures from before Start, so messages logged while the app starts and the scene loads are
    // included.
    LogCapture log;
    TempDir dir;
    GameApp app(NullOptions(dir));
    std::string error;
    ASSERT_TRUE(app.Start(&error)) << error;
    app.Step(1.0f / 60.0f); // the first scene loads after the first frame
    app.Step(1.0f / 60.0f); // and starts in the next
    // The streamed element [0] is evaluated only when the check fails, that is when the list has
    // an entry.
    EXPECT_TRUE(log.Messages(LogType::Error).empty()) << log.Messages(LogType::Error)[0];
    EXPECT_TRUE(log.Messages(LogType::Warning).empty()) << log.Messages(LogType::Warning)[0];
    ASSERT_NE(SceneManager::GetActiveScene(), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "DevScene");

    GameObject* holder = GameObject::Find("ScriptsHolder");
    ASSERT_NE(holder, nullptr);
    auto* painter = holder->GetComponent<Farbanje>();
    ASSERT_NE(painter, nullptr);
    // The global references have to lead to the components of this scene's own holder.
    EXPECT_EQ(SC::farbanje.get(), painter);
    EXPECT_EQ(SC::farbanjeManager.get(), holder->GetComponent<FarbanjeManager>());
    EXPECT_EQ(painter->kamera.get(), GameObject::Find("Main Camera")->GetComponent<Camera>());
    EXPECT_EQ(painter->bojaAlfe, Color32(200, 30, 90, 255));
    ASSERT_EQ(painter->listTexture.size(), 5u);
    ASSERT_EQ(painter->listTextureMaskaSljokice.size(), 5u);
    EXPECT_EQ(painter->listTexture[0]->width(), 512);
    EXPECT_EQ(painter->listTextureMaskaSljokice[0]->width(), 256);
    // Unpainted is white without coverage: the unlit quad shows the blank nail white.
    EXPECT_EQ(painter->listTexture[4]->data()[0], Color32(255, 255, 255, 0));
    EXPECT_EQ(holder->GetComponent<DevNailView>()->nails.size(), 5u);
}

// The build list holds the known scenes whose files exist, in the game's order.
TEST(DevSceneTest, BuildListHoldsTheScenesWhoseFilesExist) {
    struct Case {
        std::vector<std::string> files;
        std::string error;
    };
    TempDir assets;
    const std::string none = "no scene files in " + (assets / "Scenes").string();
    // Positions count only the scenes present: DevScene is 0 alone but 1 once "Meni scena" exists.
    // The last case writes its files in another order than it expects them listed.
    for (const Case& c : {Case{{}, none}, Case{{"DevScene"}, "DevScene (0)"},
                          Case{{"DevScene", "Meni scena"}, "Meni scena (0), DevScene (1)"},
                          Case{{"FARBANJE scena", "Meni scena", "DevScene"},
                               "Meni scena (0), FARBANJE scena (1), DevScene (2)"}}) {
        SCOPED_TRACE(c.error);
        // Clears the previous case's files, which would otherwise add up. On the first pass there
        // is nothing to remove, which remove_all accepts.
        std::filesystem::remove_all(assets / "Scenes");
        File::CreateDirectory((assets / "Scenes").string());
        for (const std::string& name : c.files) {
            File::WriteAllTextAtomic((assets / ("Scenes/" + name + ".xml")).string(),
                                     "<scene name=\"" + name + "\"/>");
        }
        LogCapture quiet;
        TempDir dir;
        GameOptions o = NullOptions(dir);
        o.assetsDir = assets.Path().string();
        // A name that matches no scene makes Start fail, and its error text is how the test reads
        // the build list.
        o.scene = "No such scene";
        GameApp app(o);
        std::string error;
        ASSERT_FALSE(app.Start(&error));
        EXPECT_EQ(error,
                  c.files.empty() ? none : "no scene 'No such scene'; the scenes are " + c.error);
    }
    // The first of the list is the default.
    LogCapture quiet;
    TempDir dir;
    GameOptions o = NullOptions(dir);
    // The files of the last loop case are still in assets, so three scenes are listed and "Meni
    // scena" comes first.
    o.assetsDir = assets.Path().string();
    o.scene.clear();
    GameApp app(o);
    std::string error;
    ASSERT_TRUE(app.Start(&error)) << error;
    app.Step(1.0f / 60.0f);
    ASSERT_NE(SceneManager::GetActiveScene(), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Meni scena");
}

} // namespace
