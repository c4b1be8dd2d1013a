#include "DesignSceneFixture.h"

#include "DevKeys.h"
#include "game/core/LakItem.h"
#include "game/core/SC.h"
#include "game/core/StencilItem.h"
#include "game/painting/Farbanje.h"
#include "game/painting/FarbanjeManager.h"
#include "game/storage/Parser.h"
#include "platform/log/Debug.h"
#include "platform/math/Color32.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// Painted pixels whose colour is the polish's, give or take the blend's rounding.
int PolishPixels(const std::vector<Color32>& pixels, Color32 polish) {
    int n = 0;
    for (const Color32& p : pixels) {
        if (p.a > 200 && std::abs(p.r - polish.r) <= 2 && std::abs(p.g - polish.g) <= 2 &&
            std::abs(p.b - polish.b) <= 2) {
            ++n;
        }
    }
    return n;
}

} // namespace

// A stencil chosen with a polish, stamped twice on the middle nail, is saved with the design
// and comes back on that nail when the design is opened again.
TEST(StencilDesignTest, StampedRowsSurviveSaveAndReopen) {
    LogCapture quiet;
    DesignScene scene(true, 1280, 720, "Stencil");
    ASSERT_TRUE(scene.started());
    scene.Frames(40); // the stencil mask and its preview are built 0.3 s and 0.4 s after start
    const auto polishes = Parser::GetCategoryShop<LakItem>("LAKOVI");
    const auto stencils = Parser::GetCategoryShop<StencilItem>("STENCIL");
    ASSERT_TRUE(polishes && polishes->size() > 3);
    ASSERT_TRUE(stencils && !stencils->empty());
    const LakItem& polish = *(*polishes)[3];
    ASSERT_TRUE(SC::farbanjeManager && SC::farbanje);
    SC::farbanjeManager->SelectPolish(polish);
    SC::farbanje->SetPatternSpriteByName(stencils->front()->idStencil.value_or(""));
    scene.ZoomTo(3);

    Farbanje& painter = *SC::farbanje;
    ASSERT_EQ(painter.listTexture.size(), 5u);
    const Texture2D& nail = *painter.listTexture[2];
    const Color32 colour(polish.mainColor);
    const int before = PolishPixels(PixelsOf(nail), colour);
    const Vector2 middle(Screen::width() * 0.5f, Screen::height() * 0.5f);
    std::vector<int> counts;
    for (int tap = 0; tap < 2; ++tap) {
        scene.app().pointer().PointerDown(middle);
        scene.Frames(1);
        scene.app().pointer().PointerUp(middle);
        scene.Frames(2);
        counts.push_back(PolishPixels(PixelsOf(nail), colour));
    }
    EXPECT_GT(counts[0], before + 100) << "the first tap stamps the stencil in the polish colour";
    EXPECT_GT(counts[1], counts[0] + 100) << "the second tap stamps a new row";
    const std::vector<Color32> stamped = PixelsOf(nail);

    ASSERT_TRUE(DevKeys::SaveDesign());
    const std::string data = scene.dir().Path().string() + "/data";
    ASSERT_TRUE(scene.WaitForFile(data + "/thumbScreenShoot2.png"));
    ASSERT_TRUE(DevKeys::OpenNewestDesign());
    scene.Frames(30);
    ASSERT_TRUE(SC::farbanje);
    ASSERT_EQ(SC::farbanje->listTexture.size(), 5u);
    EXPECT_EQ(PixelsOf(*SC::farbanje->listTexture[2]), stamped);
}
