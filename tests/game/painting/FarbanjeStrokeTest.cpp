/*
 * Drives the painter through simulated pointer input and checks what a stroke leaves behind:
 * texels, logged stamping calls, stored positions and the undo history. The fixture has already
 * chosen nail 0 and the large disc brush when a test body starts. Press, MoveTo and Release each
 * run a frame, so the next check sees their result. StampCalls reads list lengths from log lines,
 * so its LogCapture has to exist before the input it is to count. A second fixture adds collider
 * targets away from the five nails, for surfaces on which the painter must find no point to paint.
 */
#include "PaintingScene.h"

#include <gtest/gtest.h>

namespace painting_test {
namespace {

using FarbanjeStrokeTest = PaintingScene;

// The middle of the dab, not of the 512-pixel nail. A disc of radius 40 fits around it without
// touching an edge, and both coordinates are even, so halving them gives an exact glitter texel.
constexpr MyPoint kCentre{200, 240};

TEST_F(FarbanjeStrokeTest, PressOnANailPaintsAFullRadiusDab) {
    LogCapture cap;
    Press(kCentre);
    EXPECT_EQ(painter->poludimenzija, 40);
    EXPECT_EQ(PaintAt(kCentre), Color32(255, 0, 0, 255));
    EXPECT_EQ(PaintAt({kCentre.x + 39, kCentre.y}).r, 255);
    // 41 is one pixel past the radius of 40, so this texel must keep its blank value.
    EXPECT_EQ(PaintAt({kCentre.x + 41, kCentre.y}), kBlankPaint);
    EXPECT_EQ(GlitterAt(kCentre.x / 2, kCentre.y / 2), Color32(0, 0, 0, 255));
    // A press hands over five copies of its point in one call, hence a single entry of 5 rather
    // than five entries.
    EXPECT_EQ(StampCalls(cap), std::vector<int>{5});
    EXPECT_TRUE(painter->isDrawSomething);
    // The one entry is the snapshot taken when the nail was chosen; the stroke's own step is added
    // on release.
    EXPECT_EQ(painter->listUndo.size(), 1u) << "a press records no undo step";
    Release();
    EXPECT_EQ(painter->listUndo.size(), 2u);
    EXPECT_TRUE(painter->undoButtonsShown());
}

// The painter stamps into the nail's textures themselves and leaves only what it stamped to be
// uploaded: a dab, then a step of the stroke, each its own rectangle.
TEST_F(FarbanjeStrokeTest, OnlyTheStampedRectanglesAreLeftToUpload) {
    // Compares the pixel storage itself, not its contents: the painter's buffer and the texture
    // must be the same memory.
    EXPECT_EQ(painter->arrayFarbe.GetArray(), Paint().SharedPixels());
    EXPECT_EQ(painter->arrayFarbeMaskaSljokice.GetArray(), Glitter().SharedPixels());
    // Resets the dirty area left by the set-up, so that the next rectangle belongs to the press
    // alone.
    Paint().MarkUploaded();
    Glitter().MarkUploaded();
    Press(kCentre);
    // The dab reaches 40 pixels to each side: 200 - 40 = 160, 240 - 40 = 200 and 2 * 40 + 1 = 81.
    // The glitter texture has half the size, so its centre is (100, 120), its reach 20 and its
    // side 41.
    EXPECT_EQ(Paint().dirtyRect(), (PixelRect{160, 200, 81, 81}));
    EXPECT_EQ(Glitter().dirtyRect(), (PixelRect{80, 100, 41, 41}));
    Paint().MarkUploaded();
    Glitter().MarkUploaded();
    MoveTo(MyPoint{kCentre.x + 16, kCentre.y});
    // With a spacing of 8 the 16-pixel move stamps at 208 and 216 and not again at 200. The
    // columns run from 208 - 40 = 168 to 216 + 40 = 256, which makes 89.
    EXPECT_EQ(Paint().dirtyRect(), (PixelRect{168, 200, 89, 81}));
    EXPECT_EQ(Glitter().dirtyRect(), (PixelRect{84, 100, 45, 41}));
}

TEST_F(FarbanjeStrokeTest, RepeatedStampsAddCoverageAndKeepTheColour) {
    UseFaintSpray(100);
    // Starting off the nail avoids the five copies of a press, so the arrival on the nail below is
    // a single stamp of alpha 100.
    Press(OffNail());
    EXPECT_EQ(PaintAt(kCentre), kBlankPaint);
    MoveTo(kCentre);
    EXPECT_EQ(PaintAt(kCentre), Color32(255, 0, 0, 100));
    Frame();
    EXPECT_EQ(PaintAt(kCentre), Color32(255, 0, 0, 100))
        << "the held spray stamps every second frame";
    Frame();
    EXPECT_EQ(PaintAt(kCentre), Color32(255, 0, 0, 200));
    Frame();
    Frame();
    EXPECT_EQ(PaintAt(kCentre), Color32(255, 0, 0, 255)) << "300 is clamped";
}

TEST_F(FarbanjeStrokeTest, PartialCoverageMixesByCoverage) {
    // Written into nail 1's listed texture before the nail is chosen, because choosing makes that
    // texture the one being painted.
    SetTexel(*painter->listTexture[1], kCentre.x, kCentre.y, {0, 0, 255, 128});
    ChooseNail(1);
    // Old and new coverage are both 128, so the two colours weigh the same; integer division turns
    // 32640 / 256 = 127.5 into 127.
    UseFaintSpray(128);
    Press(OffNail());
    MoveTo(kCentre);
    // (128 * 255 + 128 * 0) / 256 and (128 * 0 + 128 * 255) / 256, coverage 256 clamped.
    EXPECT_EQ(PaintAt(kCentre), Color32(127, 0, 127, 255));
}

TEST_F(FarbanjeStrokeTest, GlitterRisesWithTheGlitterFinishAndFallsWithAnother) {
    // A 3 x 1 brush: offsets -1, 0 and 1 all land on glitter column 100 / 2 = 50.
    UseTexturedBrush(BrushRow({10, 10, 10}), 1);
    const MyPoint p{100, 100};
    Tap(p);
    EXPECT_EQ(GlitterAt(50, 50), Color32(0, 0, 0, 150)) << "5 copies x 3 pixels x alpha 10";
    // Column 49 staying blank shows that the offset is halved apart from the centre: -1 / 2 is 0
    // in integers, while 99 / 2 would be 49.
    EXPECT_EQ(GlitterAt(49, 50), kBlankGlitter);
    EXPECT_EQ(GlitterAt(51, 50), kBlankGlitter);
    // Each painting column receives only its own brush pixel, 5 copies x alpha 10 = 50, while the
    // one glitter texel above gathers all three.
    for (int x : {99, 100, 101}) {
        EXPECT_EQ(PaintAt({x, 100}).a, 50) << x;
    }
    // With another finish the same coverage is taken off the glitter, 150 - 150 = 0, and the texel
    // turns from black to white. The tap after that has nothing left to take and must not wrap
    // below 0.
    painter->lakType = "regular";
    Tap(p);
    EXPECT_EQ(GlitterAt(50, 50), Color32(255, 255, 255, 0));
    Tap(p);
    EXPECT_EQ(GlitterAt(50, 50), Color32(255, 255, 255, 0)) << "glitter stops at 0";
}

TEST_F(FarbanjeStrokeTest, TransparentMaskPixelsTouchNeitherPaintNorGlitter) {
    // A value that none of the blends here produces, so even a blend with alpha 0 that rewrote the
    // colour would show.
    const Color32 marked{9, 9, 9, 9};
    SetTexel(*painter->listTexture[0], 98, 100, marked);
    SetTexel(*painter->listTextureMaskaSljokice[0], 49, 50, marked);
    // Choosing the nail again makes the marked texels part of the state that the painter and its
    // history start from.
    ChooseNail(0);
    // Offsets -2 and 2 are transparent; they would map to painting columns 98 and 102 and
    // glitter columns 49 and 51.
    UseTexturedBrush(BrushRow({0, 10, 10, 10, 0}), 1);
    Tap(MyPoint{100, 100});
    EXPECT_EQ(PaintAt({98, 100}), marked);
    EXPECT_EQ(PaintAt({102, 100}), kBlankPaint);
    EXPECT_EQ(GlitterAt(49, 50), marked);
    EXPECT_EQ(GlitterAt(51, 50), kBlankGlitter);
    EXPECT_EQ(GlitterAt(50, 50).a, 150);
}

TEST_F(FarbanjeStrokeTest, SegmentsAreFilledAtASpacingOfTheRadius) {
    struct Case {
        const char* brush;
        void (*preset)(FarbanjeManager&);
        int positions; // for a segment of 100 texture pixels
    };
    // The counts are whole spacings that fit in 100 pixels: 100 / 8 = 12.5 gives 12, 100 / 2.625 =
    // 38.1 gives 38, and the spray fits 3.
    const Case cases[] = {
        {"large", [](FarbanjeManager& m) { m.GetLargeBrush(); }, 12},   // spacing 40 / 5 = 8
        {"medium", [](FarbanjeManager& m) { m.GetMediumBrush(); }, 38}, // spacing 21 / 8 = 2.625
        {"spray", [](FarbanjeManager& m) { m.GetSprejCetkicu(); }, 3},  // spacing 100 / 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.brush);
        c.preset(*manager);
        LogCapture cap;
        Press(MyPoint{150, 200});
        MoveTo(MyPoint{250, 200});
        // Ends the stroke so that the next brush starts without a previous point. A disc brush may
        // log a tail here, which is why the check picks entry 1, the move, and not the last entry.
        Release();
        EXPECT_EQ(StampCalls(cap).at(1), c.positions);
    }
}

TEST_F(FarbanjeStrokeTest, AStartOnColumnZeroCountsAsNoPreviousPoint) {
    LogCapture cap;
    Press(MyPoint{0, 200});
    MoveTo(MyPoint{100, 200});
    // With a previous point the 100-pixel move would log 12 positions at a spacing of 8. The row
    // is 200, so column 0 alone is enough for the start to count as missing.
    EXPECT_EQ(StampCalls(cap), (std::vector<int>{5, 1}));
    EXPECT_EQ(PaintAt({50, 200}), kBlankPaint) << "nothing was filled in between";
}

TEST_F(FarbanjeStrokeTest, SmallPointerMovesAccumulateUntilTheyPassTheThreshold) {
    // 1080 / 200 = 5 screen pixels.
    const Vector2 start = ScreenOf(kCentre);
    LogCapture cap;
    Press(start);
    MoveTo(start + Vector2(3, 0));
    // Distance is measured from the last accepted position, not from the previous frame: 3 and
    // then 2 more make 5, which equals the threshold but does not pass it.
    MoveTo(start + Vector2(5, 0));
    EXPECT_EQ(painter->prethodnaPozicija, Vector3(start));
    EXPECT_EQ(StampCalls(cap), std::vector<int>{5});
    MoveTo(start + Vector2(6, 0));
    EXPECT_EQ(painter->prethodnaPozicija, Vector3(start + Vector2(6, 0)));
    // Six pixels pass the threshold yet are less than one spacing of 8; the move still stamps
    // once.
    EXPECT_EQ(StampCalls(cap), (std::vector<int>{5, 1}));
}

TEST_F(FarbanjeStrokeTest, TexturedBrushStampsWholeImagesApart) {
    UseTexturedBrush(painter->teksturaCetkice, 1); // the 64-pixel default brush image
    struct Case {
        int move;
        std::vector<int> calls;
        MyPoint lastStamp;
    };
    // 64 * 1.15 = 73.6 texture pixels.
    const Case cases[] = {{73, {5}, {100, 200}}, {74, {5, 5}, {174, 200}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        LogCapture cap;
        Press(MyPoint{100, 200});
        EXPECT_EQ(painter->dimenzijeCetkice.x, 64);
        MoveTo(MyPoint{100 + c.move, 200});
        // A textured brush places five copies per stamp on a move too, while a move that is too
        // short makes no call at all.
        EXPECT_EQ(StampCalls(cap), c.calls);
        // The old position stays at the last stamp, not at the pointer, so a short move keeps
        // counting towards the next image.
        EXPECT_EQ(painter->texPozicijaOld, c.lastStamp);
        Release();
    }
    // Column 194 is out of reach of the first image, which ends about 32 pixels right of 100.
    // White instead of the painter's red shows that the image is not tinted.
    EXPECT_EQ(PaintAt({174 + 20, 200}), Color32(255, 255, 255, 255));
    // Column 142 would lie only under an image stamped at 173.
    EXPECT_EQ(PaintAt({142, 200}), kBlankPaint) << "the 73-pixel move left no image";
}

TEST_F(FarbanjeStrokeTest, ReleaseExtendsADiscStrokeAlongItsLastStep) {
    struct Case {
        MyPoint from;
        MyPoint to;  // a 40-pixel last step
        int reached; // screen pixels the tail reaches beyond `to`
        int tailStamps;
    };
    const Case cases[] = {
        {{100, 200}, {140, 200}, 16, 2}, // the whole tail lies on the nail: 16 / 8 positions
        {{460, 200}, {500, 200}, 11, 1}, // 512 - 1 - 500: the first point on the nail inwards
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to.x);
        LogCapture cap;
        Press(c.from);
        MoveTo(c.to);
        Release();
        // The first 5 is the press's copies; the second is the 40-pixel move, 40 / 8 = 5
        // positions. The tail follows the same spacing, so 16 pixels give 2 stamps and 11 give 1.
        EXPECT_EQ(StampCalls(cap), (std::vector<int>{5, 5, c.tailStamps}));
        EXPECT_EQ(painter->prethodnaPozicija,
                  Vector3(ScreenOf(c.to) + Vector2(static_cast<float>(c.reached), 0)));
        // Column and row 0 stand for no previous point, so the next stroke cannot be joined to
        // this one.
        EXPECT_EQ(painter->texPozicijaOld, MyPoint(0, 0));
    }
}

TEST_F(FarbanjeStrokeTest, ADiscTapGetsNoTailFromAnEarlierStroke) {
    // A spray stroke ends without a tail, keeping its last step; the disc tap after it must
    // not extend along that old step.
    manager->GetSprejCetkicu();
    Press(MyPoint{100, 200});
    MoveTo(MyPoint{140, 200});
    Release();
    manager->GetLargeBrush();
    // Created after the spray stroke, so that the list holds the disc tap only.
    LogCapture cap;
    Tap(MyPoint{300, 300});
    EXPECT_EQ(StampCalls(cap), std::vector<int>{5});
    // Column 345 is outside the tap's radius of 40 but inside what a 16-pixel tail to the right
    // would cover, 316 + 40 = 356.
    EXPECT_EQ(PaintAt({300 + 45, 300}), kBlankPaint);
}

TEST_F(FarbanjeStrokeTest, AStrokeFromOffTheNailGrowsFromTheSmallRadius) {
    Press(OffNail());
    EXPECT_EQ(painter->poludimenzija, 4);
    // One stamping call per move step: at radius 4 the radius grows every 50 / 4 = 12th call
    // by 4, at radius 8 every 50 / 8 = 6th call after that.
    std::vector<int> radii;
    // Ten pixels per step are more than the threshold of 5 screen pixels, so no step is swallowed.
    for (int step = 1; step <= 19; ++step) {
        MoveTo(MyPoint{20 + 10 * step, 200});
        radii.push_back(painter->poludimenzija);
    }
    // The index is one less than the number of the call: the 12th call brings radius 8 and the
    // 19th brings 12.
    EXPECT_EQ(radii[10], 4);
    EXPECT_EQ(radii[11], 8);
    EXPECT_EQ(radii[17], 8);
    EXPECT_EQ(radii[18], 12);
    // The side of the mask is 2 * 12 + 1 = 25.
    EXPECT_EQ(painter->dimenzijeCetkice.x, 25) << "the mask follows the radius";
}

TEST_F(FarbanjeStrokeTest, PressesOnTheInterfaceAndOtherModesPaintNothing) {
    const std::vector<Color32> blank = PixelsOf(Paint());
    GlobalVariables::clickedOnGUI = true;
    Press(kCentre);
    MoveTo(MyPoint{kCentre.x + 50, kCentre.y});
    Release();
    // Cleared before the second half, so that only the mode can be what keeps the tap from
    // painting.
    GlobalVariables::clickedOnGUI = false;
    GlobalVariables::nailMode = GlobalEnum::NailMode::Ombre;
    Tap(kCentre);
    EXPECT_TRUE(PixelsOf(Paint()) == blank);
    EXPECT_EQ(painter->listUndo.size(), 1u);
    EXPECT_FALSE(painter->undoButtonsShown());
}

TEST_F(FarbanjeStrokeTest, StencilModeRecordsAnUndoStepPerTapOnANail) {
    GlobalVariables::nailMode = GlobalEnum::NailMode::Stencil;
    Tap(kCentre);
    EXPECT_EQ(painter->listUndo.size(), 2u);
    EXPECT_TRUE(painter->undoButtonsShown());
    Tap(OffNail());
    EXPECT_EQ(painter->listUndo.size(), 2u);
}

TEST_F(FarbanjeStrokeTest, StencilStampsRepeatAroundTheNail) {
    // What the stencil placer asks for: a 4 x 4 stencil (reach 2), scaleTex 2 x pattern scale 1
    // copies, stamped at column 1 so its left column continues at the right edge.
    PixelArray stencil;
    // Sixteen pixels in rows of four, all the same opaque blue.
    stencil.SetArray(4, MakePixelBuffer(16, {0, 0, 255, 255}));
    painter->scaleTex = 2;
    const MyPoint at[] = {{1, 300}};
    painter->NamestiListuBojaZaTexturu(at, 1, false, true, painter->arrayFarbe, 2, {}, stencil,
                                       false, &painter->arrayFarbeMaskaSljokice, 1);
    painter->UpdateBaseTexture(false);
    // Reach 2 around column 1 covers -1 to 2, and -1 wraps to 511. The second copy lies 512 / 2 =
    // 256 columns further, on 255 to 258. Row 298 is the stencil's first row, 300 - 2.
    for (int x : {511, 0, 1, 2, 255, 256, 257, 258}) {
        EXPECT_EQ(PaintAt({x, 298}), Color32(0, 0, 255, 255)) << x;
    }
    // The direct neighbours of both copies, which fix their width at four columns.
    for (int x : {3, 254, 259, 510}) {
        EXPECT_EQ(PaintAt({x, 298}), kBlankPaint) << x;
    }
    EXPECT_EQ(painter->cetMaxLevo, 2);
    EXPECT_EQ(painter->cetMaxGore, 2);
}

TEST_F(FarbanjeStrokeTest, LeavingTheNailBreaksTheStroke) {
    LogCapture cap;
    Press(MyPoint{100, 200});
    MoveTo(OffNail());
    // The old point is dropped as soon as the pointer leaves the nail, not when it comes back.
    EXPECT_EQ(painter->texPozicijaOld, MyPoint(0, 0));
    MoveTo(MyPoint{300, 200});
    // The new segment starts afresh instead of filling 200 pixels back to the old point.
    EXPECT_EQ(StampCalls(cap), (std::vector<int>{5, 1}));
    EXPECT_EQ(PaintAt({200, 200}), kBlankPaint);
}

TEST_F(FarbanjeStrokeTest, StrokesAlongTheTextureEdgesStayInside) {
    LogCapture cap;
    Press(MyPoint{0, 0});
    // Points on column 0 count as no previous point, so segments leaving them are not filled and
    // their corners rely on their own stamps. Passing through (1, 1) instead of (0, 0) gives the
    // last segment a real start.
    for (MyPoint p :
         {MyPoint{0, 511}, MyPoint{511, 511}, MyPoint{511, 0}, MyPoint{1, 1}, MyPoint{255, 0}}) {
        MoveTo(p);
    }
    Release();
    EXPECT_TRUE(cap.Messages(LogType::Error).empty());
    EXPECT_TRUE(cap.Messages(LogType::Warning).empty());
    for (MyPoint corner : {MyPoint{0, 0}, MyPoint{0, 511}, MyPoint{511, 511}, MyPoint{511, 0}}) {
        EXPECT_EQ(PaintAt(corner).r, 255) << corner.x << ", " << corner.y;
        EXPECT_GT(PaintAt(corner).a, 0);
    }
    // The last glitter texel: painting pixel 511 halves to 255.
    EXPECT_EQ(GlitterAt(255, 255).a, 255);
}

TEST_F(FarbanjeStrokeTest, DiscRadiusAtItsBounds) {
    painter->SetParametarskuCetkicu(1);
    Tap(kCentre);
    // 2 * 1 + 1 = 3, the smallest mask with a centre and a rim.
    EXPECT_EQ(painter->dimenzijeCetkice.x, 3);
    EXPECT_EQ(PaintAt(kCentre), Color32(255, 0, 0, 255));
    EXPECT_EQ(PaintAt({kCentre.x + 2, kCentre.y}), kBlankPaint);
    // Below the contract: the mask and the spacing treat the radius as 1 instead of failing.
    LogCapture cap;
    painter->SetParametarskuCetkicu(0);
    Press(MyPoint{100, 100});
    // The move makes the painter use the spacing, which it derives from the radius; a radius taken
    // as 0 would give a spacing of 0.
    MoveTo(MyPoint{150, 100});
    Release();
    EXPECT_FALSE(cap.Messages(LogType::Warning).empty());
    EXPECT_EQ(PaintAt({100, 100}).r, 255);
}

// Colliders on the nail layer that are not a painted nail surface.
class FarbanjeHitTest : public PaintingScene {
protected:
    // Builds the same nail, holder and surface chain as the scene's hand nails, with parts of the
    // surface left out. The nail object keeps its own renderer and material in each case, so only
    // the surface can be the cause of a failure. The material flag matters only when there is a
    // renderer.
    GameObject* AddTarget(const std::string& name, float x, bool meshCollider, bool renderer,
                          bool material) {
        GameObject* nail = GameObject::Create(name);
        nail->transform().SetPosition({x, 0, 0});
        nail->AddComponent<MeshRenderer>().SetSharedMaterial(nailMaterial);
        GameObject* holder = GameObject::Create("holderNew", &nail->transform());
        GameObject* surface = GameObject::Create("NailSurface", &holder->transform());
        surface->SetLayer(kNailLayer);
        surface->AddComponent<MeshFilter>().sharedMesh = NailQuad();
        if (renderer) {
            surface->AddComponent<MeshRenderer>().SetSharedMaterial(material ? nailMaterial
                                                                             : nullptr);
        }
        if (meshCollider) {
            surface->AddComponent<MeshCollider>();
        } else {
            // As wide and high as the nail quad, so the same ray hits it.
            surface->AddComponent<BoxCollider>().size = {2 * kNailHalf, 2 * kNailHalf, 1};
        }
        return nail;
    }
};

TEST_F(FarbanjeHitTest, SurfacesWithoutMeshColliderRendererOrMaterialAreNotPainted) {
    struct Case {
        const char* name;
        bool meshCollider;
        bool renderer;
        bool material;
    };
    const Case cases[] = {{"box collider", false, true, true},
                          {"no renderer", true, false, false},
                          {"no material", true, true, false}};
    // Well clear of the five nails, the last of which stands at 4000.
    float x = 10000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* nail = AddTarget(c.name, x, c.meshCollider, c.renderer, c.material);
        // The view reaches 540 units to each side, and the next target's edge is 1000 - 256 = 744
        // away, so one target is in view at a time.
        camera->transform().SetPosition({x, 0, -10});
        x += kNailSpacing;
        // Looking elsewhere does not choose a nail: the current painting is still that of nail 0,
        // and it must stay as it is.
        const std::vector<Color32> before = PixelsOf(Paint());
        LogCapture cap;
        Press(kCentre);
        MoveTo(MyPoint{kCentre.x + 30, kCentre.y});
        Release();
        EXPECT_TRUE(PixelsOf(Paint()) == before);
        EXPECT_TRUE(StampCalls(cap).empty());
        EXPECT_EQ(painter->rendererTrenutnogNokta.get(), nail->GetComponent<Renderer>())
            << "the nail is remembered even when the surface fails";
        EXPECT_FALSE(painter->PronadjiTackuSudara(Vector3(ScreenOf(kCentre))));
    }
}

TEST_F(FarbanjeHitTest, AFootNailSitsOneLevelAboveItsCollider) {
    GameObject* toe = GameObject::Create("Leg_Toe_Thumb02_R");
    toe->transform().SetPosition({20000, 0, 0});
    GameObject* nail = GameObject::Create("Mesh", &toe->transform());
    nail->AddComponent<MeshRenderer>().SetSharedMaterial(nailMaterial);
    GameObject* surface = GameObject::Create("Surface", &nail->transform());
    surface->SetLayer(kNailLayer);
    surface->AddComponent<MeshFilter>().sharedMesh = NailQuad();
    surface->AddComponent<MeshRenderer>().SetSharedMaterial(nailMaterial);
    surface->AddComponent<MeshCollider>();
    // Selects the foot's layout, in which the nail is the direct parent of the surface; with the
    // hand's layout the search would end one level too high, at the toe.
    GlobalVariables::isModelNail = false;
    camera->transform().SetPosition({20000, 0, -10});
    ASSERT_TRUE(painter->PronadjiTackuSudara(Vector3(ScreenOf({30, 40}))));
    EXPECT_EQ(painter->texPozicija, MyPoint(30, 40));
    EXPECT_EQ(painter->rendererTrenutnogNokta.get(), nail->GetComponent<Renderer>());
}

TEST_F(FarbanjeStrokeTest, TheCameraFollowsTheModel) {
    EXPECT_EQ(painter->kamera.get(), camera);
    GameObject* footCamera = GameObject::Create("FootCamera");
    Camera& foot = footCamera->AddComponent<Camera>();
    GlobalVariables::isModelNail = false;
    Farbanje* footPainter = nullptr;
    {
        // Awake waits for the end of this scope. The painter picks its camera then, so both
        // cameras and the model flag must be set by that time.
        ActivationBatch batch;
        footPainter = &GameObject::Create("FootPainter")->AddComponent<Farbanje>();
        footPainter->kameraNail = camera;
        footPainter->kameraFoot = &foot;
    }
    EXPECT_EQ(footPainter->kamera.get(), &foot);
}

TEST_F(FarbanjeStrokeTest, AClosedInputGateStopsPainting) {
    Input::TurnOffUserInteraction();
    Press(kCentre);
    MoveTo(MyPoint{kCentre.x + 40, kCentre.y});
    Release();
    // The gate is shared by the whole process, so it is opened again once the input is over.
    Input::TurnOnUserInteraction();
    EXPECT_EQ(PaintAt(kCentre), kBlankPaint);
}

} // namespace
} // namespace painting_test
