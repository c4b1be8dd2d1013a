/*
 * Checks how a material stores shader properties: by name, apart for each kind of value, with a
 * main texture and a colour present from the start. The tests work on in-memory objects and read
 * values back through both the named accessors and the main-texture shortcuts. Reads of absent
 * properties run under a LogCapture, because an empty return value alone doesn't show that the
 * property was missing.
 */
#include "platform/render/Material.h"

#include "platform/log/Debug.h"
#include "platform/render/Texture2D.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(MaterialTest, NewMaterialHasAnEmptyWhiteMainTexture) {
    const Material m("Nail");
    EXPECT_EQ(m.shader, "Nail");
    EXPECT_EQ(m.renderQueue, 2000);
    EXPECT_TRUE(m.HasProperty("_MainTex"));
    EXPECT_TRUE(m.HasProperty("_Color"));
    // The property exists with no texture assigned, so HasProperty can't tell whether there is a
    // texture to draw.
    EXPECT_EQ(m.mainTexture(), nullptr);
    EXPECT_EQ(m.color(), Color::white());
    EXPECT_EQ(m.mainTextureOffset(), Vector2::zero());
    EXPECT_EQ(m.mainTextureScale(), Vector2::one());
}

TEST(MaterialTest, ValuesAreKeptPerNameAndKind) {
    Material m;
    auto glitter = std::make_shared<Texture2D>(4, 4);
    m.SetTexture("_MaskTex", glitter);
    m.SetTextureScale("_MaskTex", {2, 3});
    m.SetMainTextureOffset({0.5f, 0.25f});
    m.SetColor("_TintColor", Color(1, 0, 0, 1));
    m.SetFloat("_Shine", 0.75f);
    m.SetInt("_Mode", 3);

    EXPECT_EQ(m.GetTexture("_MaskTex"), glitter);
    EXPECT_EQ(m.GetTextureScale("_MaskTex"), Vector2(2, 3));
    // Setting the scale leaves the offset of the same texture at its default.
    EXPECT_EQ(m.GetTextureOffset("_MaskTex"), Vector2::zero());
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), Vector2(0.5f, 0.25f));
    EXPECT_EQ(m.GetColor("_TintColor"), Color(1, 0, 0, 1));
    EXPECT_EQ(m.color(), Color::white());
    EXPECT_FLOAT_EQ(m.GetFloat("_Shine"), 0.75f);
    EXPECT_EQ(m.GetInt("_Mode"), 3);
    EXPECT_TRUE(m.HasProperty("_Shine"));
    EXPECT_FALSE(m.HasProperty("_Bump"));
}

TEST(MaterialTest, ReadingAMissingPropertyLogsAndGivesEmptyValues) {
    const Material m;
    LogCapture cap;
    EXPECT_EQ(m.GetTexture("_Bump"), nullptr);
    EXPECT_EQ(m.GetColor("_Emission"), Color::clear());
    EXPECT_EQ(m.GetFloat("_Gloss"), 0.0f);
    // A missing scale reads as one, not zero, unlike the other fallbacks here.
    EXPECT_EQ(m.GetTextureScale("_Bump"), Vector2::one());
    EXPECT_TRUE(cap.Contains(LogType::Error, "Material doesn't have a texture property '_Bump'"));
    EXPECT_TRUE(cap.Contains(LogType::Error, "Material doesn't have a color property '_Emission'"));
    EXPECT_TRUE(cap.Contains(LogType::Error, "Material doesn't have a float property '_Gloss'"));
}

TEST(MaterialTest, CopyIsIndependentButSharesTextures) {
    Material original("Skin");
    original.name = "Skin";
    auto tex = std::make_shared<Texture2D>(2, 2);
    original.SetMainTexture(tex);
    Material copy(original);
    copy.SetColor(Color(0, 1, 0, 1));
    copy.SetMainTextureScale({4, 4});
    EXPECT_EQ(original.color(), Color::white());
    EXPECT_EQ(original.mainTextureScale(), Vector2::one());
    // Compares pointers: both materials hold the same Texture2D, so a change to its pixels shows
    // in both.
    EXPECT_EQ(copy.mainTexture(), tex);
    EXPECT_EQ(copy.shader, "Skin");
}

} // namespace
