/*
 * Checks how the development keys pick items, first through the two selection functions alone and
 * then in a running design scene. The fixture opens the hand in tattoo mode and finds the DevKeys
 * component; tests press a key or call its methods directly. Results are read from three places:
 * the current design's item, the texture on the hand and the captured log.
 */
#include "DevKeys.h"
#include "GameApp.h"
#include "support/TempDir.h"

#include "game/core/GameState.h"
#include "game/core/GlobalVariables.h"
#include "game/core/SC.h"
#include "game/hand/SakaBase.h"
#include "game/painting/TattooCreator.h"
#include "game/storage/Parser.h"
#include "platform/input/RawInput.h"
#include "platform/log/Debug.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace {

// Step also updates the position passed to it, so these calls build on one another: unset gives 0,
// then 1, 2 and back to 0.
TEST(DevKeysStep, WalksTheListAndWrapsAround) {
    std::optional<std::size_t> last;
    EXPECT_EQ(DevKeys::Step(last, 3), 0u);
    EXPECT_EQ(DevKeys::Step(last, 3), 1u);
    EXPECT_EQ(DevKeys::Step(last, 3), 2u);
    EXPECT_EQ(DevKeys::Step(last, 3), 0u);
    // An empty list has no index to offer, so the answer is empty rather than 0.
    EXPECT_EQ(DevKeys::Step(last, 0), std::nullopt);
    last = 7; // a list that shrank
    // A position past the end still wraps by remainder: (7 + 1) % 3 is 2.
    EXPECT_EQ(DevKeys::Step(last, 3), 2u);
}

// A free finger wins whatever came last: with slots 0 and 2 taken and 2 last, the answer is 1.
// With all four taken, the slot after the last is reused, so 3 wraps to 0 and 1 gives 2; with no
// last slot it starts at 0.
TEST(DevKeysRingSlot, FirstFreeFingerElseTheOneAfterTheLast) {
    struct Case {
        std::array<bool, 4> wearing;
        std::optional<std::size_t> last;
        std::size_t expected;
    };
    const Case cases[] = {
        {{false, false, false, false}, std::nullopt, 0},
        {{true, false, false, false}, 0, 1},
        {{true, false, true, false}, 2, 1},
        {{true, true, true, true}, 3, 0},
        {{true, true, true, true}, 1, 2},
        {{true, true, true, true}, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DevKeys::NextRingSlot(c.wearing, c.last), c.expected);
    }
}

// The design scene with the hand, headless without pixels, and its development keys.
class DevKeysItemsTest : public ::testing::Test {
protected:
    // Fatal assertions can't be used in a constructor, so a failed start is only recorded here and
    // keys_ may stay null. Each test asserts it before use.
    DevKeysItemsTest() {
        GameOptions o;
        o.headless = true;
        o.nullDevice = true;
        o.dataDir = (dir_ / "data").string();
        o.outputDir = dir_.Path().string();
        o.scene = "FARBANJE scena";
        o.model = "hand";
        o.mode = "Tattoo";
        app_ = std::make_unique<GameApp>(o);
        std::string error;
        EXPECT_TRUE(app_->Start(&error)) << error;
        Frames(3);
        GameObject* object = GameObject::Find("DevKeys");
        keys_ = object != nullptr ? object->GetComponent<DevKeys>() : nullptr;
    }
    ~DevKeysItemsTest() override {
        // The app goes first, so that its objects no longer use the game state when that is reset.
        app_.reset();
        GameState::Reset();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            app_->Step(1.0f / 60.0f);
        }
    }

    // Reads the texture the hand shows at this moment, so call it again after each change.
    std::shared_ptr<Texture2D> Skin() const {
        GameObject* hand = GameObject::Find("femaleHand");
        return hand->GetComponent<Renderer>()->material()->mainTexture();
    }

    LogCapture log_;
    TempDir dir_;
    std::unique_ptr<GameApp> app_;
    DevKeys* keys_ = nullptr;
};

TEST_F(DevKeysItemsTest, TattooKeyStepsThroughTheCatalogueOntoTheSkin) {
    ASSERT_NE(keys_, nullptr);
    ASSERT_TRUE(SC::tattooCreator);
    const auto tattoos = Parser::GetCategoryShop<TattooItem>("TATTOO");
    // Item 0 is "no tattoo", so more than two items are needed for the key press and at least one
    // further step.
    ASSERT_TRUE(tattoos && tattoos->size() > 2);
    const std::shared_ptr<Texture2D> plain = GlobalVariables::GetTextureSkin();

    // The key itself: the design starts with "no tattoo", so the first press shows item 1.
    RawInput::PressKey(DevKeys::kKeyTattoo);
    // The press needs a frame to be noticed, and the release gets its own so the key is no longer
    // down afterwards.
    Frames(1);
    RawInput::ReleaseKey(DevKeys::kKeyTattoo);
    Frames(1);
    EXPECT_EQ(SakaBase::sakaItem->tattooItem->idTatto, (*tattoos)[1]->idTatto);
    ASSERT_EQ(Skin(), SC::tattooCreator->newBlend);
    // Both copies take 1024 by 1024 pixels, so the skin and the blended texture must be at least
    // that large.
    const std::vector<Color32> shown(Skin()->data(), Skin()->data() + 1024 * 1024);
    const std::vector<Color32> skin(plain->data(), plain->data() + 1024 * 1024);
    EXPECT_NE(shown, skin);

    // After the last tattoo comes "no tattoo" again: the plain skin.
    for (std::size_t i = 2; i < tattoos->size(); ++i) {
        // The key press already chose item 1, so the loop starts at 2. With four items it makes
        // two steps, and the call after it wraps to item 0.
        ASSERT_TRUE(keys_->NextTattoo());
        EXPECT_EQ(SakaBase::sakaItem->tattooItem->idTatto, (*tattoos)[i]->idTatto);
    }
    ASSERT_TRUE(keys_->NextTattoo());
    EXPECT_EQ(SakaBase::sakaItem->tattooItem->materialTextura, "null");
    // Compares pixels instead of pointers, so it doesn't matter which texture object shows the
    // plain skin.
    EXPECT_EQ(std::vector<Color32>(Skin()->data(), Skin()->data() + 1024 * 1024), skin);
}

TEST_F(DevKeysItemsTest, PolishStencilAndPatternKeysFindTheirItemsAndSayWhatIsMissing) {
    ASSERT_NE(keys_, nullptr);
    // Stencils only in the stencil mode.
    EXPECT_FALSE(keys_->NextStencil());
    EXPECT_TRUE(
        log_.Contains(LogType::Warning, "DevKeys: stencils are chosen in the stencil mode"));
    GlobalVariables::SetNailMode("Stencil");
    // The result is not checked; the log shows which item was reached, and the missing error that
    // its sprite was found.
    keys_->NextStencil();
    EXPECT_TRUE(log_.Contains(LogType::Log, "DevKeys: STENCIL 0"));
    EXPECT_FALSE(log_.Contains(LogType::Error, "Ne postoji Sprite sa imenom: Stencil_0 , u tex : "
                                               "Texture/PatternStencil"));

    // The design starts with the first polish, so the key goes on to the second.
    keys_->NextPolish();
    EXPECT_TRUE(log_.Contains(LogType::Log, "DevKeys: LAKOVI 1"));
    keys_->NextPattern();
    // Unlike the polish, no pattern is chosen at the start, so the first step lands on 0.
    EXPECT_TRUE(log_.Contains(LogType::Log, "DevKeys: PATERNS 0"));
    EXPECT_FALSE(log_.Contains(LogType::Error, "DevKeys: no pattern sheet PatternSheet_0"));
}

} // namespace
