#include "DevScene.h"
#include "DevNailView.h"
#include "GameApp.h"
#include "ScenarioRunner.h"
#include "ScenarioScript.h"
#include "support/TempDir.h"

#include "painting/Farbanje.h"
#include "platform/log/Debug.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

#include <string>

namespace {

GameOptions NullOptions(const TempDir& dir) {
    GameOptions o;
    o.headless = true;
    o.nullDevice = true;
    o.dataDir = (dir / "data").string();
    o.outputDir = dir.Path().string();
    return o;
}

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
    ScenarioRunner runner([&app] { app.Step(1.0f / 60.0f); }, app.pointer(), app.renderer());
    // Quad 2 covers screen x 540 ... 740, y 200 ... 400.
    const ScenarioResult r = runner.Run(ScenarioScript::Parse("wait\ndrag 580 300 700 320 10"));
    ASSERT_TRUE(r.ok) << r.message;

    auto* view = GameObject::Find("ScriptsHolder")->GetComponent<DevNailView>();
    auto* painter = GameObject::Find("ScriptsHolder")->GetComponent<Farbanje>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(view->chosenNail(), 2);
    ASSERT_EQ(painter->listTexture.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const int painted = PaintedPixels(*painter->listTexture[static_cast<std::size_t>(i)]);
        if (i == 2) {
            EXPECT_GT(painted, 1000);
        } else {
            EXPECT_EQ(painted, 0);
        }
    }
    // The quad shows its nail's painting texture.
    auto* surface = GameObject::Find("3MiddleEdgeNAIL_OBJ/holderNew/NailSurface");
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->GetComponent<Renderer>()->material()->mainTexture(),
              painter->listTexture[2]);
}

TEST(DevSceneTest, ScenesAreChosenByNameOrPosition) {
    struct Case {
        std::string scene;
        bool starts;
    };
    for (const Case& c : {Case{"", true}, Case{"DevScene", true}, Case{"0", true}, Case{"1", false},
                          Case{"Meni", false}}) {
        SCOPED_TRACE(c.scene);
        LogCapture quiet;
        TempDir dir;
        GameOptions o = NullOptions(dir);
        o.scene = c.scene;
        GameApp app(o);
        std::string error;
        EXPECT_EQ(app.Start(&error), c.starts) << error;
        if (!c.starts) {
            EXPECT_EQ(error, "no scene '" + c.scene + "'; the scenes are DevScene (0)");
        }
    }
}

} // namespace
