/*
 * Tests the game's global settings helpers: turning a name into an enum value, the language list,
 * and finding textures and sprites by resource path. The resource tests write small real pictures
 * into a temporary folder that the fixture registers as a search root, then tell the pictures
 * apart by their width or by sprite position. Misses are checked through captured error logs as
 * well as the returned value.
 */
#include "game/core/GlobalVariables.h"

#include "game/core/GameState.h"

#include "platform/io/File.h"
#include "platform/io/Resources.h"
#include "platform/log/Debug.h"
#include "platform/render/ResourceTextures.h"
#include "platform/render/Texture2D.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using NailMode = GlobalEnum::NailMode;

TEST(GlobalEnumTest, LooksNamesUpExactlyInValueOrder) {
    struct Case {
        const char* name;
        std::int32_t value;
    };
    // The names from SkinColor to Tattoo map to 0 through 8. Anything else gives 9, and Jewel is
    // expected to take that same path, error included. The last three rows show that case,
    // emptiness and a trailing space all count as a mismatch.
    const Case cases[] = {
        {"SkinColor", 0}, {"NailShape", 1}, {"Ombre", 2},  {"Stencil", 3}, {"Brush", 4},
        {"Jewling", 5},   {"Sticker", 6},   {"Ring", 7},   {"Tattoo", 8},  {"Jewel", 9},
        {"brush", 9},     {"", 9},          {"Brush ", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture cap;
        EXPECT_EQ(GlobalEnum::GetEnumType<NailMode>(c.name), c.value);
        if (c.value < 9) {
            EXPECT_TRUE(cap.Entries().empty());
        } else {
            // The underscores around the name make stray spaces visible: "Brush " is logged as
            // "_Brush _".
            EXPECT_EQ(cap.Entries(),
                      (std::vector<LogEntry>{
                          {LogType::Error, "GetEnumType : _" + std::string(c.name) + "_"}}));
        }
    }
}

class GlobalVariablesTest : public ::testing::Test {
protected:
    void SetUp() override { Resources::AddSearchRoot(dir_.Path().string()); }
    // The search root and the texture cache belong to the process and not to the fixture, so
    // pictures of one test could otherwise be found by the next. This runs before dir_ is
    // destroyed.
    void TearDown() override {
        GameState::Reset();
        Resources::ClearSearchRoots();
        ResourceTextures::ClearCache();
    }

    // A picture under <root>/Resources/Texture/<name>.png, with an optional sprite list.
    void AddPicture(const std::string& name, int width, const std::string& sprites = "") {
        const auto base = dir_ / "Resources" / "Texture" / name;
        // A name may contain a subfolder, as in "Model/FemaleHand_diffuse", so the parent is taken
        // from the full path.
        File::CreateDirectory(base.parent_path().string());
        const Texture2D texture(width, width);
        File::WriteAllBytesAtomic(base.string() + ".png", texture.EncodeToPNG());
        if (!sprites.empty()) {
            File::WriteAllTextAtomic(base.string() + ".sprites.xml", sprites);
        }
    }

    TempDir dir_;
};

TEST_F(GlobalVariablesTest, SetNailModeKnownAndUnknownNames) {
    GlobalVariables::SetNailMode("Jewling");
    EXPECT_EQ(GlobalVariables::nailMode, NailMode::Jewling);

    LogCapture cap;
    GlobalVariables::SetNailMode("Jewel");
    // The cast is needed because 9 is compared as a number here, not as a named mode.
    EXPECT_EQ(static_cast<std::int32_t>(GlobalVariables::nailMode), 9);
    EXPECT_TRUE(cap.Contains(LogType::Error, "GetEnumType : _Jewel_"));
}

TEST_F(GlobalVariablesTest, AllLanguagesListsArabicFirstAndTenth) {
    const auto& langs = GlobalVariables::allLanguages;
    ASSERT_EQ(langs.size(), 20u);
    EXPECT_EQ(langs[0], "ar");
    EXPECT_EQ(langs[9], "ar");
    // The duplicate is intended by this test: 20 entries hold at most 19 different codes, so a
    // position cannot be recovered from a code.
    EXPECT_EQ(std::count(langs.begin(), langs.end(), "ar"), 2);
    EXPECT_EQ(langs[7], "eng");
    EXPECT_EQ(langs[19], "zh");
}

TEST_F(GlobalVariablesTest, ResourceTexturesComeFromTheTextureFolder) {
    AddPicture("Model/FemaleHand_diffuse", 4);
    AddPicture("Model/Foot01DiffuseMap", 8);

    EXPECT_EQ(GlobalVariables::GetResourceTexture("Missing"), nullptr);
    ASSERT_NE(GlobalVariables::GetResourceTexture("Model/FemaleHand_diffuse"), nullptr);

    GlobalVariables::isModelNail = true;
    ASSERT_NE(GlobalVariables::GetTextureSkin(), nullptr);
    // The hand picture was written 4 wide and the foot picture 8 wide, so the width shows which
    // file was chosen.
    EXPECT_EQ(GlobalVariables::GetTextureSkin()->width(), 4);
    GlobalVariables::isModelNail = false;
    ASSERT_NE(GlobalVariables::GetTextureSkin(), nullptr);
    EXPECT_EQ(GlobalVariables::GetTextureSkin()->width(), 8);
}

TEST_F(GlobalVariablesTest, SpriteByNameFindsTheFirstMatchOrLogs) {
    AddPicture("Sheet", 8,
               R"(<sprites><sprite name="a" x="0" y="0" w="4" h="4"/>)"
               R"(<sprite name="b" x="4" y="0" w="4" h="4"/>)"
               R"(<sprite name="b" x="0" y="4" w="4" h="4"/></sprites>)");

    const auto b = GlobalVariables::GetSpriteByNameFromResources("b", "Texture/Sheet");
    ASSERT_TRUE(b.has_value());
    // Two sprites are called "b", at (4, 0) and (0, 4). Getting (4, 0) means the earlier one in
    // the list won.
    EXPECT_EQ(b->rect.x, 4.0f);
    EXPECT_EQ(b->rect.y, 0.0f);

    struct Case {
        const char* name;
        const char* path;
    };
    // An unlisted name, the literal text "null" and a path without a picture end the same way: no
    // sprite and the same error text.
    const Case misses[] = {
        {"c", "Texture/Sheet"}, {"null", "Texture/Sheet"}, {"a", "Texture/None"}};
    for (const Case& c : misses) {
        SCOPED_TRACE(c.name);
        LogCapture cap;
        EXPECT_FALSE(GlobalVariables::GetSpriteByNameFromResources(c.name, c.path).has_value());
        EXPECT_TRUE(cap.Contains(LogType::Error, std::string("Ne postoji Sprite sa imenom: ") +
                                                     c.name + " , u tex : " + c.path));
    }
}

} // namespace
