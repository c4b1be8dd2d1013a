/*
 * Drives the brush settings of a painter through the manager's presets and through the painter's
 * own setters, inside a scene fixture. A preset changes fields and raises a rebuild flag; the mask
 * itself is built on the next frame in a painting mode, which also clears the flag. The tests
 * therefore check the fields first, run Frame, and then read the mask, its size and its centre.
 * Further tests call the mask construction directly to pin down which kind of brush wins, and
 * follow a sprite's pixels into the brush image.
 */
#include "PaintingScene.h"

#include <gtest/gtest.h>

namespace painting_test {
namespace {

using FarbanjeBrushTest = PaintingScene;

// Reads the painter's current mask without a range check, so the index has to fit the brush built
// last.
Color32 MaskPixel(const Farbanje& painter, std::int32_t index) {
    return (*painter.arrayCetkice.GetArray())[static_cast<std::size_t>(index)];
}

TEST_F(FarbanjeBrushTest, DiscPresetsSetTheBrushAndHighlightTheirButton) {
    struct Case {
        const char* name;
        void (*preset)(FarbanjeManager&);
        std::int32_t radius;
        std::int32_t growStep;
        int button;
        std::int32_t maskSize;
        std::int32_t centre;
    };
    // Large must stay the final entry, because the checks after the loop read the mask that it
    // leaves behind. Buttons are numbered 0 for large, 1 for medium and 2 for small, and mask
    // sizes are 2 * radius + 1.
    const Case cases[] = {
        {"small", [](FarbanjeManager& m) { m.GetSmallBrush(); }, 7, 1, 2, 15, 112},
        {"medium", [](FarbanjeManager& m) { m.GetMediumBrush(); }, 21, 2, 1, 43, 21 * 43 + 21},
        {"large", [](FarbanjeManager& m) { m.GetLargeBrush(); }, 40, 4, 0, 81, 3280},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Turned on first, so the check below proves that the preset switches the spray off.
        painter->sprejCetkica = true;
        c.preset(*manager);
        EXPECT_EQ(painter->poludimenzija, c.radius);
        EXPECT_EQ(painter->poludimenzijaMax, c.radius);
        EXPECT_EQ(painter->suzenjeNaPocetku, c.growStep);
        EXPECT_FALSE(painter->sprejCetkica);
        EXPECT_TRUE(painter->parametarskaCetkica);
        EXPECT_EQ(painter->intenzitetAlfe, 255);
        // The preset merely asks for a rebuild. Until a frame has run, the painter still holds the
        // mask of the previous brush.
        EXPECT_TRUE(painter->promenjeniParametri);
        EXPECT_EQ(manager->highlightedButton(), brushButtons[static_cast<std::size_t>(c.button)]);
        Frame(); // the preset takes effect on the next painting frame
        EXPECT_FALSE(painter->promenjeniParametri);
        EXPECT_EQ(painter->dimenzijeCetkice, MyPoint(c.maskSize, c.maskSize));
        EXPECT_EQ(painter->cetIndexCentra, c.centre);
        EXPECT_EQ(MaskPixel(*painter, c.centre), Color32(255, 0, 0, 255));
    }
    // Large brush: t = 0.5 twenty pixels right of the centre, and transparent corners.
    EXPECT_EQ(MaskPixel(*painter, 3280 + 20).a, 204);
    // Pixel 0 and pixel 81 * 81 - 1 are opposite corners, which lie outside the disc.
    EXPECT_EQ(MaskPixel(*painter, 0).a, 0);
    EXPECT_EQ(MaskPixel(*painter, 81 * 81 - 1).a, 0);
}

TEST_F(FarbanjeBrushTest, TheLargeDiscIsTheDefault) {
    // No preset has been called here: these are the values after the fixture's setup, whose mask
    // of 2 * 40 + 1 = 81 pixels is already built.
    EXPECT_EQ(painter->poludimenzija, 40);
    EXPECT_TRUE(painter->parametarskaCetkica);
    EXPECT_EQ(manager->highlightedButton(), brushButtons[0]);
    EXPECT_EQ(painter->dimenzijeCetkice.x, 81);
}

TEST_F(FarbanjeBrushTest, SprayPresetKeepsTheDiscRadiusForLater) {
    manager->GetSmallBrush();
    manager->GetSprejCetkicu();
    EXPECT_EQ(painter->poludimenzija, 100);
    // The spray changes the working radius to 100 but leaves the maximum and the grow step of the
    // small disc, 7 and 1, so that the disc can be taken up again.
    EXPECT_EQ(painter->poludimenzijaMax, 7);
    EXPECT_EQ(painter->suzenjeNaPocetku, 1);
    EXPECT_TRUE(painter->sprejCetkica);
    EXPECT_FALSE(painter->parametarskaCetkica);
    EXPECT_EQ(manager->highlightedButton(), brushButtons[3]);
    Frame();
    EXPECT_EQ(painter->dimenzijeCetkice, MyPoint(201, 201));
    EXPECT_EQ(MaskPixel(*painter, 100 * 201 + 100 + 36).a, 71); // t = 0.36
}

TEST_F(FarbanjeBrushTest, PresetsWaitForAPaintingFrame) {
    // In this mode a frame does not rebuild the brush: the request stays pending and the mask
    // keeps the 81 pixels of the default.
    GlobalVariables::nailMode = GlobalEnum::NailMode::Ombre;
    manager->GetSmallBrush();
    Frame();
    EXPECT_TRUE(painter->promenjeniParametri);
    EXPECT_EQ(painter->dimenzijeCetkice.x, 81);
    // The pending request survives the change of mode, and the first frame in a painting mode
    // serves it: 2 * 7 + 1 = 15.
    GlobalVariables::nailMode = GlobalEnum::NailMode::Stencil;
    Frame();
    EXPECT_EQ(painter->dimenzijeCetkice.x, 15);
}

TEST_F(FarbanjeBrushTest, PointBrushPresetsChooseTheTintedTexturedBrush) {
    struct Case {
        void (*preset)(FarbanjeManager&);
        std::int32_t scale;
        const char* line;
        std::int32_t maskSize;
    };
    // The default brush image is 64 pixels wide and is reduced by the scale: 64 / 1, 64 / 2 and 64
    // / 4.
    const Case cases[] = {
        {[](FarbanjeManager& m) { m.GetPointBrushFull(); }, 1, "GetPointBrushFull()", 64},
        {[](FarbanjeManager& m) { m.GetPointBrushHalf(); }, 2, "GetPointBrushHalf()", 32},
        {[](FarbanjeManager& m) { m.GetPointBrushQuater(); }, 4, "GetPointBrushQuater()", 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // An odd starting value, so the 255 checked below has to come from the preset.
        painter->intenzitetAlfe = 3;
        LogCapture cap;
        c.preset(*manager);
        EXPECT_TRUE(painter->teksturaSaBojenjem);
        EXPECT_TRUE(painter->promenjeniParametri);
        EXPECT_FALSE(painter->parametarskaCetkica);
        EXPECT_FALSE(painter->sprejCetkica);
        EXPECT_EQ(painter->scaleTex, c.scale);
        EXPECT_EQ(painter->intenzitetAlfe, 255);
        EXPECT_TRUE(cap.Contains(LogType::Log, "SetTeksturaCetkicu " + std::to_string(c.scale)));
        EXPECT_TRUE(cap.Contains(LogType::Log, c.line));
        // The highlight is still the one of the default large disc; these presets do not move it.
        EXPECT_EQ(manager->highlightedButton(), brushButtons[0]) << "no button is highlighted";
        Frame();
        EXPECT_EQ(painter->dimenzijeCetkice, MyPoint(c.maskSize, c.maskSize));
    }
}

TEST_F(FarbanjeBrushTest, PresetsWithoutAPainterOnlyLog) {
    // The presets look the painter up through this pointer, while the fixture keeps its own, so
    // the untouched painter can still be inspected.
    SC::farbanje = nullptr;
    LogCapture cap;
    manager->GetMediumBrush();
    manager->GetPointBrushHalf();
    // One error for each of the two presets.
    EXPECT_EQ(cap.Messages(LogType::Error).size(), 2u);
    EXPECT_EQ(painter->poludimenzija, 40);
    // The medium button lights up even though no painter took the brush, so the highlight does not
    // depend on one.
    EXPECT_EQ(manager->highlightedButton(), brushButtons[1]);
}

TEST_F(FarbanjeBrushTest, SetCetkicuPicksTheConstruction) {
    painter->teksturaCetkice = FilledTexture(128, {10, 20, 30, 40});
    // Equal to the size passed for the disc cases, whose masks are 2 * 6 + 1 = 13 wide.
    painter->poludimenzija = 6;
    struct Case {
        const char* name;
        bool spray;
        bool isParametarska;
        bool isModePattern;
        std::int32_t sizeIn;
        std::int32_t sizeOut;
        std::int32_t maskWidth;
    };
    // Spray and disc come before the pattern, and the textured brush is what remains when no flag
    // is set. The size is an in-out argument: the stencil replaces the 3 by its reach of 64, and
    // the others hand it back unchanged.
    const Case cases[] = {
        {"disc", false, true, false, 6, 6, 13},
        {"disc wins over the pattern", false, true, true, 6, 6, 13},
        {"spray wins over the pattern", true, false, true, 9, 9, 19},
        {"stencil", false, false, true, 3, 64, 128},
        {"textured", false, false, false, 3, 3, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        painter->sprejCetkica = c.spray;
        // Halves the textured mask to 64 pixels but not the stencil, which stays at 128 because it
        // has a scale of its own.
        painter->scaleTex = 2;
        std::int32_t size = c.sizeIn;
        PixelArray mask;
        painter->SetCetkicu(mask, size, {}, c.isParametarska, c.isModePattern);
        EXPECT_EQ(size, c.sizeOut);
        EXPECT_EQ(mask.n(), c.maskWidth);
    }
    // The stencil reaches (128 / P) / 2 around its centre and keeps the brush sizes.
    Farbanje::scaleTexPatterrn = 4;
    painter->sprejCetkica = false;
    const MyPoint sizesBefore = painter->dimenzijeCetkice;
    // Starts at 0, so the reach of (128 / 4) / 2 = 16 can only come from the call.
    std::int32_t size = 0;
    PixelArray mask;
    painter->SetCetkicu(mask, size, {}, false, true);
    EXPECT_EQ(size, 16);
    EXPECT_EQ(mask.n(), 32);
    EXPECT_EQ(painter->dimenzijeCetkice, sizesBefore);
    // The brush red with alpha 40 of the image pixel; its colour (10, 20, 30) is not used.
    EXPECT_EQ((*mask.GetArray())[0], Color32(255, 0, 0, 40));
}

TEST_F(FarbanjeBrushTest, PointStampCutsItsCellFromTheAtlas) {
    auto atlas = FilledTexture(1024, {0, 0, 0, 0});
    SetTexel(*atlas, 128 * 3, 128 * (7 - 2), {1, 2, 3, 250}); // first pixel of cell (2, 3)
    painter->teksturaCetkice = atlas;
    painter->isTackastaPecat = true;
    // stikerX selects the row from the top and stikerY the column, which is why the texel above
    // lies at x = 128 * 3 = 384 and y = 128 * (7 - 2) = 640.
    painter->stikerX = 2;
    painter->stikerY = 3;
    painter->scaleTex = 1;
    // Without the tint the texel arrives unchanged; otherwise its dark colour would be multiplied
    // by the polish.
    painter->teksturaSaBojenjem = false;
    painter->parametarskaCetkica = false;
    // Called directly, so the mask is there at once, with no rebuild flag and no frame.
    painter->UcitajCetkicu();
    EXPECT_EQ(painter->dimenzijeCetkice, MyPoint(127, 127));
    EXPECT_EQ(painter->cetIndexCentra, 127 * 127 / 2);
    EXPECT_EQ(MaskPixel(*painter, 0), Color32(1, 2, 3, 250));
}

TEST_F(FarbanjeBrushTest, BrushSettersFollowTheirRules) {
    struct Case {
        std::int32_t radius;
        std::int32_t growStep;
    };
    // The grow step is a tenth of the radius, rounded to the nearest whole number with halves
    // going up: 15 gives 2, 4 gives 0 and 40 gives 4.
    for (const Case& c : {Case{15, 2}, Case{4, 0}, Case{40, 4}}) {
        // Cleared on each pass, so the check below sees the effect of this one call.
        painter->promenjeniParametri = false;
        painter->SetBrush(c.radius);
        EXPECT_EQ(painter->poludimenzija, c.radius);
        EXPECT_EQ(painter->poludimenzijaMax, c.radius);
        EXPECT_EQ(painter->suzenjeNaPocetku, c.growStep);
        EXPECT_FALSE(painter->promenjeniParametri) << "the radius alone asks for no rebuild";
    }
    painter->SetBrush(Color32{1, 2, 3, 4});
    EXPECT_EQ(painter->bojaAlfe, Color32(1, 2, 3, 4));
    EXPECT_TRUE(painter->promenjeniParametri);
    const AnimationCurve flat{{0.0f, 0.5f}, {1.0f, 0.5f}};
    // 25 / 10 = 2.5 rounds up to 3. The flat curve returns 0.5 at 0, which tells it apart from a
    // falloff that starts at 1.
    painter->SetBrush(25, Color32{5, 6, 7, 8}, &flat);
    EXPECT_EQ(painter->suzenjeNaPocetku, 3);
    EXPECT_EQ(painter->bojaAlfe, Color32(5, 6, 7, 8));
    EXPECT_FLOAT_EQ(painter->fallofKriva.Evaluate(0.0f), 0.5f);
    painter->SetBrush(25, Color32{5, 6, 7, 8}, nullptr);
    EXPECT_FLOAT_EQ(painter->fallofKriva.Evaluate(0.0f), 0.5f) << "no curve keeps the curve";

    painter->SetSprejCetkicu();
    EXPECT_TRUE(painter->sprejCetkica);
    EXPECT_FALSE(painter->parametarskaCetkica);
    EXPECT_EQ(painter->poludimenzija, 100);
    // Still the 25 set before: the spray does not touch the maximum radius.
    EXPECT_EQ(painter->poludimenzijaMax, 25);
    painter->SetParametarskuCetkicu(33);
    EXPECT_FALSE(painter->sprejCetkica);
    EXPECT_TRUE(painter->parametarskaCetkica);
    EXPECT_EQ(painter->poludimenzijaMax, 33);
    // 33 / 10 = 3.3 rounds down to 3.
    EXPECT_EQ(painter->suzenjeNaPocetku, 3);
}

TEST_F(FarbanjeBrushTest, BrushImagesAreCopiedFromTheirSprite) {
    // The default image was copied at the first run, from (10, 10) of its sheet.
    ASSERT_TRUE(painter->teksturaCetkice);
    EXPECT_EQ(painter->teksturaCetkice->width(), 64);
    EXPECT_EQ(PixelOf(*painter->teksturaCetkice, 0, 0), Color32(255, 255, 255, 255));
    // The line lists x, y, width, height and the pixel count, 64 * 64 = 4096. It was written
    // during setup, so it is found in the fixture's own capture.
    EXPECT_TRUE(setupLog.Contains(LogType::Log, "10, 10, 64, 64, 4096"));

    // Fractional rects are rounded up; flags and the rebuild request stay as they were.
    auto sprite = BrushSprite(64);
    SetTexel(*sprite->texture, 11, 11, {7, 7, 7, 7});
    // 10.2 and 10.7 both become 11, 63.3 and 63.9 both become 64. The marked texel (11, 11) is
    // therefore the first pixel of the copy.
    sprite->rect = {10.2f, 10.7f, 63.3f, 63.9f};
    // Raised beforehand, so the check below shows that choosing an image switches the tint off.
    painter->teksturaSaBojenjem = true;
    painter->promenjeniParametri = false;
    LogCapture cap;
    painter->SetTeksturaCetkicu(1, sprite);
    EXPECT_TRUE(cap.Contains(LogType::Log, "11, 11, 64, 64, 4096"));
    EXPECT_FALSE(painter->teksturaSaBojenjem);
    EXPECT_FALSE(painter->promenjeniParametri);
    EXPECT_EQ(PixelOf(*painter->teksturaCetkice, 0, 0), Color32(7, 7, 7, 7));

    // The image texture keeps its first size: a picture of another size is refused.
    painter->SetTeksturaCetkicu(1, BrushSprite(32));
    EXPECT_EQ(painter->teksturaCetkice->width(), 64);
    EXPECT_EQ(PixelOf(*painter->teksturaCetkice, 0, 0), Color32(7, 7, 7, 7));
    // The capture is still the one opened for the fractional rect, so this asks for at least one
    // error since then.
    EXPECT_FALSE(cap.Messages(LogType::Error).empty());

    // A rect outside its sheet leaves the image as well.
    sprite->rect = {60, 60, 64, 64};
    painter->SetTeksturaCetkicu(1, sprite);
    // The marker 7 from the accepted copy is still there, so neither refused picture has
    // overwritten the image.
    EXPECT_EQ(PixelOf(*painter->teksturaCetkice, 0, 0), Color32(7, 7, 7, 7));
}

} // namespace
} // namespace painting_test
