/*
 * Checks the undo history of the painter: what becomes a step, how many steps are kept, and what
 * clearing, resetting, copying and choosing a nail do to them. Paint and glitter have parallel
 * lists of snapshots. Choosing a nail starts them with its present state and each stroke adds one
 * at its end, so a history of n snapshots can go back n - 1 times. The tests compare whole copies
 * of both textures taken between strokes. The later tests cover the painter's first run and the
 * delayed re-reading of its painting buffer.
 */
#include "PaintingScene.h"

#include <gtest/gtest.h>

namespace painting_test {
namespace {

// A copy of both textures of a nail, so it stays as it was while painting goes on; two states are
// equal only if paint and glitter both match.
struct NailState {
    std::vector<Color32> paint;
    std::vector<Color32> glitter;
    bool operator==(const NailState&) const = default;
};

class UndoScene : public PaintingScene {
protected:
    NailState Current() const { return {PixelsOf(Paint()), PixelsOf(Glitter())}; }
    // Reads the list entry, while Current() reads the texture being painted. The two are different
    // objects after ResetTexture until a nail is chosen again.
    NailState OfNail(int i) const {
        return {PixelsOf(*painter->listTexture[static_cast<std::size_t>(i)]),
                PixelsOf(*painter->listTextureMaskaSljokice[static_cast<std::size_t>(i)])};
    }
    // A dab somewhere new on the current nail: one stroke, one undo step.
    void Stroke(int k) { Tap(MyPoint{60 + 70 * (k % 6), 80 + 90 * (k / 6)}); }
    static NailState Blank() {
        return {std::vector<Color32>(512 * 512, kBlankPaint),
                std::vector<Color32>(256 * 256, kBlankGlitter)};
    }
};

TEST_F(UndoScene, FiveSnapshotsLeaveFourStepsToUndo) {
    std::vector<NailState> after;
    // The dabs lie 70 pixels apart, from column 60 to 410. Neighbours overlap at radius 40, but
    // each one still covers new pixels, so no two states in a row are equal.
    for (int k = 0; k < 6; ++k) {
        Stroke(k);
        after.push_back(Current());
    }
    // The base and six strokes make seven snapshots; with five kept, the base and the first stroke
    // are gone and the list holds after[1] to after[5].
    EXPECT_EQ(painter->listUndo.size(), 5u) << "the base snapshot was dropped";
    EXPECT_EQ(painter->listUndoMaskaSljokice.size(), 5u);
    for (int undo = 1; undo <= 4; ++undo) {
        painter->UndoAction();
        // The first undo drops after[5] and shows after[4]; the fourth shows after[1], the oldest
        // one kept.
        EXPECT_TRUE(Current() == after[static_cast<std::size_t>(5 - undo)]) << "undo " << undo;
        EXPECT_EQ(painter->undoButtonsShown(), undo < 4);
    }
    EXPECT_EQ(painter->listUndo.size(), 1u);
    painter->UndoAction();
    EXPECT_TRUE(Current() == after[1]) << "the last snapshot is applied again, not removed";
    EXPECT_EQ(painter->listUndo.size(), 1u);
    // The buffers follow the restored textures: the next stroke paints on the restored state.
    EXPECT_TRUE(*painter->arrayFarbe.GetArray() == after[1].paint);
}

// Clicks shorter than a frame: the press and the release arrive in the same frame. Each that
// paints is one undo step; one off the nail paints nothing and records nothing.
TEST_F(UndoScene, EveryOneFrameClickThatPaintsIsAnUndoStep) {
    // Both button events are set before the first frame runs, so the painter meets press and
    // release together. The second frame gives the click time to finish before the checks.
    const auto click = [this](Vector2 at) {
        RawInput::SetPointerPosition(at);
        RawInput::PressButton(0);
        RawInput::ReleaseButton(0);
        Frame();
        Frame();
    };
    std::vector<NailState> states = {Current()};
    for (int k = 0; k < 3; ++k) {
        // Columns 100, 220 and 340 are 120 apart, more than the 81 pixels of a dab, so the clicks
        // do not overlap.
        click(ScreenOf(MyPoint{100 + 120 * k, 250}));
        EXPECT_FALSE(Current() == states.back()) << "click " << k << " paints";
        states.push_back(Current());
        // The base snapshot plus k + 1 clicks.
        EXPECT_EQ(painter->listUndo.size(), static_cast<std::size_t>(k + 2));
    }
    click(OffNail());
    EXPECT_EQ(painter->listUndo.size(), 4u);
    EXPECT_TRUE(painter->undoButtonsShown());
    for (int undo = 1; undo <= 3; ++undo) {
        painter->UndoAction();
        EXPECT_TRUE(Current() == states[static_cast<std::size_t>(3 - undo)]) << "undo " << undo;
    }
    EXPECT_FALSE(painter->undoButtonsShown());
}

// A release and the next press in the same frame: the first stroke ends with its own step
// before the second begins.
TEST_F(UndoScene, AReleaseAndAPressInOneFrameKeepBothSteps) {
    // Halfway along the first stroke, and far from the second point, so each point is painted by
    // one stroke only.
    const MyPoint first{150, 100};
    const MyPoint second{300, 350};
    Press(MyPoint{100, 100});
    MoveTo(MyPoint{200, 100});
    // The pointer is already at the second point when the frame runs, so the first stroke must be
    // closed before that position is used for painting.
    RawInput::ReleaseButton(0);
    RawInput::SetPointerPosition(ScreenOf(second));
    RawInput::PressButton(0);
    Frame();
    ASSERT_EQ(painter->listUndo.size(), 2u) << "the first stroke has its step";
    // Refers to the entry inside the list, so it is read only before the next release adds another
    // snapshot.
    const TextureSnapshot& step = painter->listUndo.back();
    const auto at = [&step](MyPoint p) {
        return step.pixels[static_cast<std::size_t>(p.x + p.y * step.width)];
    };
    EXPECT_NE(at(first), kBlankPaint);
    EXPECT_EQ(at(second), kBlankPaint);
    EXPECT_NE(PaintAt(second), kBlankPaint) << "the second press painted its dab";
    Release();
    EXPECT_EQ(painter->listUndo.size(), 3u);
    painter->UndoAction();
    EXPECT_EQ(PaintAt(second), kBlankPaint);
    EXPECT_NE(PaintAt(first), kBlankPaint);
}

TEST_F(UndoScene, UndoOfOneStrokeRestoresTheChosenNail) {
    const NailState chosen = Current();
    Press(MyPoint{200, 200});
    MoveTo(MyPoint{260, 230});
    Release();
    EXPECT_TRUE(painter->undoButtonsShown());
    // Kept to compare identity: undo has to put the old pixels into the texture the nail already
    // shows, not replace the object.
    Texture2D* shown = painter->teksturaFarbe.get();
    painter->UndoAction();
    EXPECT_TRUE(Current() == chosen);
    EXPECT_FALSE(painter->undoButtonsShown());
    EXPECT_EQ(painter->teksturaFarbe.get(), shown) << "the nail keeps its texture object";
}

TEST_F(UndoScene, ClearThenUndoLeavesTheNailBlank) {
    Stroke(0);
    Stroke(1);
    painter->Clear();
    EXPECT_TRUE(Current() == Blank());
    // Clearing restarts the history from the blank state, so the strokes before it cannot be
    // brought back.
    EXPECT_EQ(painter->listUndo.size(), 1u);
    EXPECT_FALSE(painter->undoButtonsShown());
    painter->UndoAction();
    EXPECT_TRUE(Current() == Blank());
}

TEST_F(UndoScene, ChoosingANailRestartsTheHistory) {
    ChooseNail(2);
    Stroke(0);
    Stroke(1);
    const NailState nail3 = Current();
    ChooseNail(0);
    Stroke(2);
    painter->UndoAction();
    // The first undo already reaches the chosen state; this one only applies the remaining
    // snapshot again. Neither may reach back into the strokes on nail 3.
    painter->UndoAction();
    EXPECT_TRUE(Current() == Blank()) << "nail 1 as it was when chosen";
    EXPECT_TRUE(OfNail(2) == nail3) << "nail 3 keeps its strokes";
    EXPECT_EQ(painter->teksturaFarbe, painter->listTexture[0]);
}

TEST_F(UndoScene, ResetAllGivesEveryNailAFreshBlankTexture) {
    ChooseNail(3);
    Stroke(0);
    // Holding the old texture keeps it alive, so a new one cannot get the same address and pass
    // for it.
    const std::shared_ptr<Texture2D> painted = painter->listTexture[3];
    painter->Clear();
    painter->ResetTexture();
    ASSERT_EQ(painter->listTexture.size(), 5u);
    ASSERT_EQ(painter->listTextureMaskaSljokice.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(OfNail(i) == Blank()) << i;
    }
    EXPECT_NE(painter->listTexture[3], painted);
    // One blank texture shared by several nails would show a stroke on all of them.
    EXPECT_NE(painter->listTexture[0], painter->listTexture[1]);
    EXPECT_EQ(painter->listUndo.size(), 1u);
    EXPECT_TRUE(painter->listUndo.back().pixels == Blank().paint);
    // Until a nail is chosen again, strokes go on into the old texture object of the current nail.
    Stroke(1);
    EXPECT_EQ(painter->teksturaFarbe, painted);
    EXPECT_TRUE(OfNail(3) == Blank());
}

TEST_F(UndoScene, CopyDizajnCopiesOnlyBetweenValidEntries) {
    Stroke(0);
    const NailState nail1 = OfNail(0);
    const std::shared_ptr<Texture2D> before = painter->listTexture[4];
    // With five entries the last index is 4, so first the target and then the source is out of
    // range.
    painter->CopyDizajn(0, 5);
    painter->CopyDizajn(-1, 4);
    EXPECT_EQ(painter->listTexture[4], before);
    painter->CopyDizajn(0, 4);
    EXPECT_TRUE(OfNail(4) == nail1);
    EXPECT_NE(painter->listTexture[4], painter->listTexture[0]) << "a copy, not a share";
    EXPECT_NE(painter->listTextureMaskaSljokice[4], painter->listTextureMaskaSljokice[0]);
}

TEST_F(UndoScene, UndoWithEmptyHistoriesChangesNothing) {
    Stroke(0);
    const NailState painted = Current();
    // Both lists are emptied because they run in parallel, one paint snapshot for each glitter
    // snapshot.
    painter->listUndo.Clear();
    painter->listUndoMaskaSljokice.Clear();
    painter->UndoAction();
    EXPECT_TRUE(Current() == painted);
    EXPECT_TRUE(painter->listUndo.empty());
}

TEST_F(UndoScene, ChoosingAnUnknownNailIsRefused) {
    LogCapture cap;
    painter->SetNokatZaFrabanje(5);
    painter->SetNokatZaFrabanje(-1);
    // Each refused index logs an error, and the current nail and its history stay as they were.
    EXPECT_EQ(cap.Messages(LogType::Error).size(), 2u);
    EXPECT_EQ(painter->teksturaFarbe, painter->listTexture[0]);
    EXPECT_EQ(painter->listUndo.size(), 1u);
}

TEST_F(UndoScene, FirstRunGivesEachNailItsOwnBlankTextures) {
    ASSERT_EQ(painter->listTexture.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(OfNail(i) == Blank());
        // The first run happens in the fixture's constructor, so its log lines are in setupLog; a
        // capture made here would be too late.
        EXPECT_TRUE(
            setupLog.Contains(LogType::Log, "Parser.getSakaObject(" + std::to_string(i) + "+1) " +
                                                kHandNailNames[static_cast<std::size_t>(i)]));
        // Compares each pair once: five different objects, not one blank texture listed five
        // times.
        for (int j = 0; j < i; ++j) {
            EXPECT_NE(painter->listTexture[static_cast<std::size_t>(i)],
                      painter->listTexture[static_cast<std::size_t>(j)]);
        }
    }
    EXPECT_EQ(painter->dimenzijeFarbe, MyPoint(512, 512));
    EXPECT_EQ(painter->poludimenzijaMax, 40);
    EXPECT_TRUE(PixelsOf(*painter->teksturaFarbeClear) == Blank().paint);
}

TEST_F(UndoScene, OpeningASavedDesignLeavesTheListsToTheHand) {
    // Set before the new painter wakes, so that its first run finds a saved design and leaves its
    // texture lists empty.
    Parser::saveItemPressed = std::make_shared<SaveItem>();
    Farbanje* reopened = nullptr;
    {
        ActivationBatch batch;
        reopened = &GameObject::Create("Reopened")->AddComponent<Farbanje>();
        reopened->kameraNail = camera;
        reopened->teksturaFarbe = FilledTexture(512, kBlankPaint);
        reopened->teksturaFarbeMaskaSljokice = FilledTexture(256, kBlankGlitter);
    }
    Frame();
    EXPECT_TRUE(reopened->listTexture.empty());
    EXPECT_TRUE(reopened->teksturaFarbeClear);
    EXPECT_EQ(reopened->dimenzijeFarbe, MyPoint(512, 512));
    LogCapture cap;
    reopened->LoadTextureFromHand();
    EXPECT_TRUE(cap.Contains(LogType::Log, "LoadTextureFromHand"));
}

TEST_F(UndoScene, RefreshReReadsThePaintingBufferAFrameLater) {
    Stroke(0);
    const NailState painted = Current();
    painter->SetTeksturaCetkicu(2, nullptr);
    // Stroke(0) covers columns 20 to 100 and rows 40 to 120, so (5, 5) is blank in the painting
    // and green only in the buffer. The refresh must discard it.
    painter->arrayFarbe.SetColor(5, 5, {0, 255, 0, 255}); // never uploaded
    Frame();
    EXPECT_EQ(painter->arrayFarbe.GetColor(5, 5), kBlankPaint);
    EXPECT_TRUE(Current() == painted);
    Frame();
}

TEST_F(UndoScene, RefreshNeverCarriesOneNailOntoAnother) {
    Stroke(0);
    painter->SetTeksturaCetkicu(2, nullptr);
    // The refresh asked for on nail 0 is still pending here. If it used what it saw then, the
    // stroke of nail 0 would end up on nail 2.
    ChooseNail(2);
    Frame();
    Frame();
    EXPECT_TRUE(OfNail(2) == Blank());
    // The buffer is checked as well as the texture, since the next stroke would paint on whatever
    // it holds.
    EXPECT_TRUE(*painter->arrayFarbe.GetArray() == Blank().paint);
}

TEST_F(UndoScene, UntintedBrushImagesNeedNoRefresh) {
    painter->SetTeksturaCetkicu(1, BrushSprite(64));
    painter->arrayFarbe.SetColor(5, 5, {0, 255, 0, 255});
    Frame();
    // The buffer-only texel survives the frame, which shows that this kind of brush change does
    // not re-read the painting.
    EXPECT_EQ(painter->arrayFarbe.GetColor(5, 5), Color32(0, 255, 0, 255));
}

} // namespace
} // namespace painting_test
