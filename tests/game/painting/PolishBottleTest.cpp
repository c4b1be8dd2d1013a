/*
 * Checks what choosing a polish does to the bottles on screen and to the painter: meshes,
 * materials, the opening animation, the paint colour and the finish. Most tests take a ready scene
 * from BottleScene, call the manager and read the scene objects back. GlobalVariables::nailMode is
 * shared state that decides which bottle moves, so it is set before the show and hide calls. The
 * last two tests use other scenes, one without the bottle panels and one that really paints.
 */
#include "BottleScene.h"
#include "PaintingScene.h"

#include "platform/io/Application.h"
#include "platform/io/Resources.h"
#include "platform/render/ResourceMaterials.h"

#include <gtest/gtest.h>

namespace painting_test {
namespace {

// Two polishes; the first is the one the design scene starts with.
constexpr const char* kCatalogue = R"(<shop><category name="LAKOVI">
  <LAKOVI id="lak_1" meshPoklopac="7" meshBocica="Islay" type="regular" price="0"
          red="196" green="30" blue="58" alpha="255"/>
  <LAKOVI id="lak_2" meshPoklopac="2" meshBocica="Bellweth" type="glitter" price="0"
          red="20" green="200" blue="90" alpha="255"/>
</category></shop>)";

// Inheriting from the scene as well puts its members directly in reach of the test bodies, and
// each test gets a newly built scene because the framework creates one fixture per test.
class PolishBottleTest : public ::testing::Test, public BottleScene {
protected:
    // The bases are constructed before this body runs, so the scene already exists when the assets
    // path is set.
    PolishBottleTest() { Application::SetAssetsPath(NA_ASSET_DIR); }
    // The search roots are reached through static calls and would otherwise outlive the fixture.
    ~PolishBottleTest() override { Resources::ClearSearchRoots(); }
};

TEST_F(PolishBottleTest, TheDesignSceneStartsWithTheFirstPolish) {
    // The catalogue has to be parsed before the step, in which the managers pick up its first
    // entry.
    Parser::readXMLShopItems(kCatalogue);
    runtime.Step(); // the managers' first run
    const Color polish = Color32{196, 30, 58, 255};
    for (GameObject* button : brushButtons) {
        EXPECT_EQ(ColorOf(button), polish) << button->name;
    }
    EXPECT_EQ(painter->bojaAlfe, Color32(196, 30, 58, 255));
    EXPECT_EQ(painter->lakType, "regular");
    const auto lakRegular = Resources::Load<Material>("Material/Lak_regular");
    for (const Bottle* b : {&coloring, &ombre}) {
        // The mesh names are put together from the catalogue entry: the brand plus a suffix for
        // polish and glass, and the cap number after a fixed prefix.
        EXPECT_EQ(MeshName(b->polish), "IslayLak");
        EXPECT_EQ(MeshName(b->glass), "IslayStaklo");
        EXPECT_EQ(MeshName(b->cap), "poklopac_7");
        EXPECT_EQ(b->cap->GetComponent<MeshRenderer>()->sharedMaterial(),
                  Resources::Load<Material>("Material/juniperpoklopac_regular_11"));
        EXPECT_EQ(b->glass->GetComponent<MeshRenderer>()->sharedMaterial(), glassMaterial)
            << "the glass keeps its material";
    }
    EXPECT_EQ(ombre.polish->GetComponent<MeshRenderer>()->sharedMaterial(), lakRegular);
    // The shown bottle takes the colour in its own copy of the polish material.
    const auto tinted = coloring.polish->GetComponent<MeshRenderer>()->sharedMaterial();
    EXPECT_EQ(tinted->shader, lakRegular->shader);
    EXPECT_EQ(tinted->GetColor("_BaseColor"), polish);
    // Loading the material once more shows that the tint did not reach the shared asset, which the
    // ombre bottle still uses.
    EXPECT_NE(Resources::Load<Material>("Material/Lak_regular")->GetColor("_BaseColor"), polish);
}

TEST_F(PolishBottleTest, ShowAndHideMoveTheBottleOfTheCurrentMode) {
    struct Case {
        GlobalEnum::NailMode mode;
        Animator* opened;
        Animator* untouched;
    };
    // Ombre mode has its own bottle; Brush and Stencil share the colouring one.
    const Case cases[] = {{GlobalEnum::NailMode::Ombre, ombre.animator, coloring.animator},
                          {GlobalEnum::NailMode::Brush, coloring.animator, ombre.animator},
                          {GlobalEnum::NailMode::Stencil, coloring.animator, ombre.animator}};
    for (const Case& c : cases) {
        // Both flags go back to closed, so an open bottle can only come from the ShowBocica call
        // of this case.
        ombre.animator->SetBool("IsOpen", false);
        coloring.animator->SetBool("IsOpen", false);
        GlobalVariables::nailMode = c.mode;
        manager->ShowBocica();
        EXPECT_TRUE(c.opened->GetBool("IsOpen")) << static_cast<int>(c.mode);
        EXPECT_FALSE(c.untouched->GetBool("IsOpen")) << static_cast<int>(c.mode);
        manager->HideBocica();
        EXPECT_FALSE(c.opened->GetBool("IsOpen")) << static_cast<int>(c.mode);
    }
}

// Both calls must check for the component, since the bottle itself is still in the scene.
TEST_F(PolishBottleTest, ABottleWithoutAnAnimatorStaysPut) {
    Object::DestroyImmediate(coloring.animator);
    EXPECT_NO_THROW(manager->ShowBocica());
    EXPECT_NO_THROW(manager->HideBocica());
}

TEST_F(PolishBottleTest, ACapNumberOutsideTheRangeLeavesTheBottleWithoutACap) {
    // Zero, a number too large, a word and an empty text must all end the same way, so a text that
    // is no number may not throw. The polish mesh is still set, as a bad cap does not stop the
    // other parts.
    for (const char* capNumber : {"0", "12", "seven", ""}) {
        LakItem lak;
        lak.meshBocica = "Fenwick";
        lak.meshPoklopac = capNumber;
        // A new capture for each value ties the message to this cap number.
        LogCapture log;
        manager->ChangeMeshBocica(lak, nullptr, nullptr, nullptr, coloring.root);
        EXPECT_EQ(MeshName(coloring.cap), "(none)") << capNumber;
        EXPECT_EQ(MeshName(coloring.polish), "FenwickLak") << capNumber;
        EXPECT_TRUE(log.Contains(LogType::Log, "return ZERO")) << capNumber;
    }
}

TEST_F(PolishBottleTest, AnUnknownBrandDrawsNoGlassOrPolish) {
    LakItem lak;
    lak.meshBocica = "Nowhere";
    lak.meshPoklopac = "3";
    // Without the last argument the ombre bottle is the one that changes, as the checks below
    // show. Its cap is found by number alone, so an unknown brand does not affect it.
    manager->ChangeMeshBocica(lak, nullptr, nullptr, nullptr);
    EXPECT_EQ(MeshName(ombre.glass), "(none)");
    EXPECT_EQ(MeshName(ombre.polish), "(none)");
    EXPECT_EQ(MeshName(ombre.cap), "poklopac_3");
}

// A scene without the colouring and ombre panels: the polish still reaches the painter.
TEST(PolishWithoutPanelsTest, TheBottleCallsDoNothingAndThePainterTakesThePolish) {
    // The scene is built without the panels, and setupLog keeps what was logged during that setup.
    BottleScene scene(false);
    EXPECT_EQ(scene.manager->bocicaColoring.get(), nullptr);
    EXPECT_TRUE(scene.setupLog.Contains(LogType::Log, "FarbanjeManager: no bottle at "
                                                      "Canvas/ColoringMenu/Lak/HolderLak"));
    LakItem lak;
    lak.meshBocica = "Fenwick";
    lak.meshPoklopac = "1";
    scene.manager->ChangeMeshBocica(lak, nullptr, nullptr, nullptr);
    scene.manager->ShowBocica();
    scene.manager->ChangeColor({1, 2, 3, 255}, "glitter");
    EXPECT_EQ(scene.painter->bojaAlfe, Color32(1, 2, 3, 255));
    // With no bottle the getter returns null, which callers have to expect.
    EXPECT_EQ(scene.manager->GetBocicaObject(), nullptr);
}

using PolishFinishTest = PaintingScene;

// The finish decides what the brush does to the glitter mask under it.
TEST_F(PolishFinishTest, AFinishOtherThanGlitterWipesTheGlitterUnderTheBrush) {
    // The glitter mask has half the paint's resolution, so a tap at (100, 100) is looked up at
    // (50, 50).
    const MyPoint p{100, 100};
    manager->ChangeColor({0, 0, 255, 255}, "glitter");
    Tap(p);
    EXPECT_EQ(GlitterAt(50, 50).a, 255);
    EXPECT_EQ(PaintAt(p), Color32(0, 0, 255, 255)) << "the brush was rebuilt in the new colour";
    manager->ChangeColor({0, 255, 0, 255}, "regular");
    // The same point is tapped again, so the alpha of 0 below means that existing glitter was
    // removed, not merely that none was added.
    Tap(p);
    EXPECT_EQ(GlitterAt(50, 50).a, 0);
    EXPECT_EQ(PaintAt(p), Color32(0, 255, 0, 255));
}

} // namespace
} // namespace painting_test
