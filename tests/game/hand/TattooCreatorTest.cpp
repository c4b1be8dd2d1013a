/*
 * Checks tattoos by counting and sampling pixels of the skin texture that the hand's renderer
 * shows. The fixture puts a plain skin into a temporary resource folder, attaches a TattooCreator
 * with an opaque white sheet, and steps one frame so that the component starts. Every change of
 * tattoo, side or colour is redrawn from the plain skin, so the number of changed pixels is the
 * area of the current tattoo alone. The last test needs no scene and reads a damaged design
 * straight through the parser.
 */
#include "game/hand/HandScene.h"

#include "game/painting/TattooCreator.h"
#include "platform/io/Resources.h"
#include "platform/render/NullDevice.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace hand_test;

// Even channel values halve exactly, which keeps the expected half-strength blends free of
// rounding: black ink gives 90, 75, 60.
constexpr Color32 kSkin{180, 150, 120, 255};
constexpr int kSkinSize = 1024;

// The size is part of the id, so the tests can recognise the item in error messages and in the
// saved XML.
TattooItem Tattoo(std::int32_t size, std::int32_t cellX = 1, std::int32_t cellY = 2) {
    TattooItem item;
    item.idTatto = "tattoo_" + std::to_string(size);
    item.materialTextura = "TattooSheet";
    item.texOffsetX = cellX;
    item.texOffsetY = cellY;
    item.size = size;
    return item;
}

// The hand scene with the tattoo component on the scripts holder, a plain 1024² skin in the
// resource store and a 64² sheet (cells of 16, 8 in the half sheet) that is opaque white.
class TattooCreatorTest : public ::testing::Test {
protected:
    // The scene already exists when this body runs. The skin file, the search root and the sheet
    // must all be in place before the step at the end, which is the component's first frame.
    TattooCreatorTest() {
        const std::filesystem::path skinFile =
            resources_ / "Resources/Texture/Model/FemaleHand_diffuse.png";
        std::filesystem::create_directories(skinFile.parent_path());
        File::WriteAllBytesAtomic(skinFile.string(), Filled(kSkinSize, kSkin)->EncodeToPNG(1));
        Resources::AddSearchRoot(resources_.Path().string());
        tattoo_ = &GameObject::Find("ScriptsHolder")->AddComponent<TattooCreator>();
        tattoo_->texPattern = Filled(64, {255, 255, 255, 255});
        SC::tattooCreator = tattoo_;
        scene_.runtime.Step();
    }
    // The search roots are static; clearing them keeps later tests from looking in this fixture's
    // temporary folder.
    ~TattooCreatorTest() override { Resources::ClearSearchRoots(); }

    std::shared_ptr<Texture2D> Shown() const {
        return scene_.hand->GetComponent<Renderer>()->material()->mainTexture();
    }

    // Skin pixels that differ from the plain skin.
    int Inked() const {
        // Holding the shared pointer keeps the texture alive while its pixels are read.
        const std::shared_ptr<Texture2D> shown = Shown();
        int inked = 0;
        for (const Color32 p : PixelsOf(*shown)) {
            inked += p != kSkin ? 1 : 0;
        }
        return inked;
    }

    Color32 ShownAt(int x, int y) const { return Shown()->data()[x + y * kSkinSize]; }

    TempDir resources_;
    NullDevice device_;
    HandScene scene_{device_};
    TattooCreator* tattoo_ = nullptr;
};

TEST_F(TattooCreatorTest, FirstRunShowsThePlainSkinWithRedInkReady) {
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown(), tattoo_->newBlend);
    EXPECT_EQ(Inked(), 0);
    EXPECT_EQ(tattoo_->currentColor, Color::red());
    EXPECT_EQ(tattoo_->vecPattrenPosition, TattooCreator::kHandPositions);
    ASSERT_NE(tattoo_->texPatternHalf, nullptr);
    EXPECT_EQ(tattoo_->texPatternHalf->width(), 32);
}

TEST_F(TattooCreatorTest, SidesRedrawFromThePlainSkinSoBothThenLeftShowsItOnce) {
    tattoo_->SetPaternColor(Color::black());
    tattoo_->SetTattooItem(Tattoo(1));
    // A sheet cell is 16 pixels square and fully opaque, so exactly 256 skin pixels change.
    EXPECT_EQ(Inked(), 16 * 16);
    EXPECT_EQ(ShownAt(390, 440), (Color32{90, 75, 60, 255}));

    const std::shared_ptr<Texture2D> before = Shown();
    // Position 0 is left, 1 is right and 2 is both. The right side is mirrored across the skin's
    // width, so the sample at x 390 reappears at 1024 - 390 = 634.
    tattoo_->SetCurrenPatternPosition(2);
    EXPECT_EQ(Inked(), 2 * 16 * 16);
    EXPECT_EQ(ShownAt(kSkinSize - 390, 440), (Color32{90, 75, 60, 255}));
    EXPECT_EQ(SakaBase::sakaItem->tattooItem->position, 2);
    EXPECT_NE(Shown(), before); // one blended texture at a time, made afresh

    tattoo_->SetCurrenPatternPosition(0);
    // Back to 256 pixels from 512: the right-hand copy is gone because drawing starts from the
    // plain skin again.
    EXPECT_EQ(Inked(), 16 * 16);
    EXPECT_EQ(ShownAt(kSkinSize - 390, 440), kSkin);

    // Size 0 uses the half sheet at its own place.
    tattoo_->SetTattooItem(Tattoo(0));
    EXPECT_EQ(Inked(), 8 * 8);
    EXPECT_EQ(ShownAt(480, 580), (Color32{90, 75, 60, 255}));

    // The ink colour redraws with the record's cell.
    tattoo_->SetPaternColorOnFace(Color(0, 0, 1, 1));
    // Blue at half strength gives 120 / 2 + 255 / 2 = 187.5, stored as 187; red and green are
    // halved as with black.
    EXPECT_EQ(ShownAt(480, 580), (Color32{90, 75, 187, 255}));
    EXPECT_EQ(SakaBase::sakaItem->tattooItem->colorTattoo, Color(0, 0, 1, 1));
}

TEST_F(TattooCreatorTest, ASizeWithoutASkinPlaceShowsThePlainSkinAndLogs) {
    // Drawn first so that the first bad size has ink to remove; a size without a place must not
    // leave the old tattoo showing.
    tattoo_->SetTattooItem(Tattoo(1));
    for (const std::int32_t size : {2, 5, -1}) {
        scene_.log.Clear();
        tattoo_->SetTattooItem(Tattoo(size));
        EXPECT_EQ(Inked(), 0) << size;
        EXPECT_TRUE(HasPrefix(scene_.log, LogType::Error,
                              "TattooCreator: tattoo 'tattoo_" + std::to_string(size) +
                                  "' has size " + std::to_string(size)))
            << size;
    }
    // A side that does not exist changes nothing.
    tattoo_->SetTattooItem(Tattoo(1));
    tattoo_->SetCurrenPatternPosition(3);
    EXPECT_EQ(tattoo_->currentPosition, TattooCreator::PatternPosition::Levo);
    EXPECT_EQ(Inked(), 16 * 16);
}

TEST_F(TattooCreatorTest, TheTuningHookMovesSizeOneOnTheNextFrame) {
    tattoo_->SetTattooItem(Tattoo(1));
    tattoo_->testX = 100;
    tattoo_->testY = 200;
    // The new place takes effect only when this flag is seen in the next frame, which also clears
    // it.
    tattoo_->isParameterChanged = true;
    scene_.runtime.Step();
    EXPECT_FALSE(tattoo_->isParameterChanged);
    // SetBaseTex draws the tuning cell (testTexX, testTexY) at the new place.
    EXPECT_EQ(Inked(), 16 * 16);
    EXPECT_NE(ShownAt(100, 200), kSkin);
    EXPECT_EQ(ShownAt(390, 440), kSkin);
}

TEST_F(TattooCreatorTest, ASavedDesignReopensWithItsTattooOnTheSkin) {
    tattoo_->SetPaternColor(Color(0, 0, 1, 1));
    // Cell, side and colour all differ from the values used elsewhere or by default, so a field
    // lost on the way through the file would be noticed.
    tattoo_->SetTattooItem(Tattoo(1, 2, 3));
    tattoo_->SetCurrenPatternPosition(1);
    scene_.RunSave();
    const auto text = File::ReadAllText(scene_.Data("Save/XML/SakaSave2.xml"));
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("<tattooItem id=\"tattoo_1\""), std::string::npos);

    // Take the tattoo off, then reopen the saved design.
    tattoo_->SetTattooItem(TattooItem{});
    ASSERT_EQ(Inked(), 0);
    ASSERT_TRUE(Parser::listSaveItem && !Parser::listSaveItem->empty());
    scene_.hand->LoadDesign(Parser::listSaveItem->back());

    const TattooItem& reopened = *SakaBase::sakaItem->tattooItem;
    EXPECT_EQ(reopened.idTatto, "tattoo_1");
    EXPECT_EQ(reopened.texOffsetX, 2);
    EXPECT_EQ(reopened.texOffsetY, 3);
    EXPECT_EQ(reopened.position, 1);
    EXPECT_EQ(tattoo_->currentPosition, TattooCreator::PatternPosition::Desno);
    EXPECT_EQ(Inked(), 16 * 16);
    EXPECT_EQ(ShownAt(kSkinSize - 390, 440), (Color32{90, 75, 187, 255}));
}

// The size is not a number, so only the tattoo is dropped; skin colour and nails are still read.
// The design keeps a tattoo item, which can be dereferenced, whose materialTextura is the text
// "null".
TEST(TattooDesignFile, ADamagedTattooElementCostsOnlyTheTattoo) {
    LogCapture log;
    const std::shared_ptr<SakaItem> read = Parser::ReadXMLsakaDesign(
        R"(<saka bojaKozeIndex="3" noktiShape="New2" isNailModel="1"><nokatItem/>)"
        R"(<tattooItem id="t" materialTextura="TattooSheet" size="x"/></saka>)");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->bojaKozeIndex, 3);
    EXPECT_EQ(read->listNokti.size(), 1u);
    EXPECT_EQ(read->tattooItem->materialTextura, "null");
    EXPECT_TRUE(HasPrefix(log, LogType::Error, "ReadXMLsakaDesign: the tattoo is left out"));
}

} // namespace
