/*
 * Checks the plain data records of the game core: what a copy carries over, what a partial
 * assignment leaves alone, what a fresh record holds and what clearing a nail drops. The records
 * are built in memory and compared field by field, with no scene or runtime. Both copy tests start
 * from a catalogue entry with an id and expect a placed record with the same look and price but no
 * id.
 */
#include "game/core/CirkonItem.h"
#include "game/core/NokatItem.h"
#include "game/core/SakaItem.h"
#include "game/core/SaveItem.h"
#include "game/core/StikerItem.h"
#include "game/core/TattooItem.h"
#include "platform/render/Texture2D.h"

#include <gtest/gtest.h>

#include <memory>

TEST(RecordsTest, CirkonCopyIsIndependentAndHasNoId) {
    auto catalogue = std::make_shared<CirkonItem>();
    catalogue->idCirkon = "cirkon_3";
    catalogue->mesh = "Cirkon_Round";
    catalogue->price = 40;
    catalogue->baseColor = Color(0.1f, 0.2f, 0.3f, 1.0f);
    catalogue->refractionColor = Color(0.4f, 0.5f, 0.6f, 1.0f);
    // The three vectors hold 1 to 9 without a repeat, so a copy that mixes up position, scale and
    // rotation fails.
    catalogue->localPosition = {1, 2, 3};
    catalogue->localScale = {4, 5, 6};
    catalogue->localRotation = {7, 8, 9};

    const std::shared_ptr<CirkonItem> placed = catalogue->GetCopy();
    EXPECT_FALSE(placed->idCirkon.has_value());
    EXPECT_EQ(placed->mesh, catalogue->mesh);
    EXPECT_EQ(placed->price, 40);
    EXPECT_EQ(placed->baseColor, catalogue->baseColor);
    EXPECT_EQ(placed->refractionColor, catalogue->refractionColor);
    EXPECT_EQ(placed->localPosition, catalogue->localPosition);
    EXPECT_EQ(placed->localScale, catalogue->localScale);
    EXPECT_EQ(placed->localRotation, catalogue->localRotation);

    // Writing to the copy must leave the catalogue untouched, so the expected values below are
    // spelled out again instead of being read from either record.
    placed->baseColor = Color::red();
    placed->refractionColor = Color::white();
    placed->localPosition = Vector3::zero();
    EXPECT_EQ(catalogue->baseColor, Color(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(catalogue->refractionColor, Color(0.4f, 0.5f, 0.6f, 1.0f));
    EXPECT_EQ(catalogue->localPosition, (Vector3{1, 2, 3}));
}

TEST(RecordsTest, StikerCopyTakesTheCellAndTransformButNoId) {
    StikerItem catalogue;
    catalogue.idStiker = "stiker_1";
    catalogue.materialTextura = "Stikeri01";
    // The column and row differ, 2 and 3, so a copy that swaps them is caught.
    catalogue.texOffsetX = 2;
    catalogue.texOffsetY = 3;
    catalogue.price = 15;
    catalogue.localPosition = {1, 0, 0};
    catalogue.localScale = {2, 2, 2};
    catalogue.localRotation = {0, 0, 45};

    const auto placed = catalogue.GetCopy();
    EXPECT_FALSE(placed->idStiker.has_value());
    EXPECT_EQ(placed->materialTextura, "Stikeri01");
    EXPECT_EQ(placed->texOffsetX, 2);
    EXPECT_EQ(placed->texOffsetY, 3);
    EXPECT_EQ(placed->price, 15);
    EXPECT_EQ(placed->localPosition, catalogue.localPosition);
    EXPECT_EQ(placed->localScale, catalogue.localScale);
    EXPECT_EQ(placed->localRotation, catalogue.localRotation);
}

TEST(RecordsTest, SetItemNoColorKeepsInkAndSlot) {
    TattooItem skin;
    skin.colorTattoo = Color::red();
    skin.position = 2;

    TattooItem catalogue;
    // Colour and slot differ from the skin's red and 2, so an overwrite of either would show.
    catalogue.colorTattoo = Color::white();
    catalogue.position = 5;
    catalogue.idTatto = "tattoo_7";
    catalogue.price = 30;
    catalogue.materialTextura = "Tattoo01";
    catalogue.texOffsetX = 1;
    catalogue.texOffsetY = 4;
    catalogue.size = 3;

    skin.SetItemNoColor(catalogue);
    EXPECT_EQ(skin.colorTattoo, Color::red());
    EXPECT_EQ(skin.position, 2);
    EXPECT_EQ(skin.idTatto, "tattoo_7");
    EXPECT_EQ(skin.price, 30);
    EXPECT_EQ(skin.materialTextura, "Tattoo01");
    EXPECT_EQ(skin.texOffsetX, 1);
    EXPECT_EQ(skin.texOffsetY, 4);
    EXPECT_EQ(skin.size, 3);
}

TEST(RecordsTest, DefaultsOfTheDesignRecords) {
    // The unset id and texture are the texts "0" and "null", so a check for an empty string does
    // not recognise a fresh tattoo.
    const TattooItem tattoo;
    EXPECT_EQ(tattoo.colorTattoo, Color(0, 0, 0, 1));
    EXPECT_EQ(tattoo.idTatto, "0");
    EXPECT_EQ(tattoo.materialTextura, "null");

    const SaveItem save;
    EXPECT_FALSE(save.date.hasDate());
    EXPECT_TRUE(save.isNailModel);
    EXPECT_FALSE(save.userName.has_value());
    // A date at midnight still counts as set, although its hour, minute and second are all 0.
    EXPECT_TRUE((DateTime{2024, 5, 1, 0, 0, 0}).hasDate());

    // Each hand gets its own tattoo record.
    const SakaItem a;
    const SakaItem b;
    ASSERT_NE(a.tattooItem, nullptr);
    EXPECT_NE(a.tattooItem, b.tattooItem);
    EXPECT_EQ(a.noktiShape, "");
}

TEST(RecordsTest, NokatClearKeepsIndexAndJewel) {
    NokatItem nail(3);
    auto ring = std::make_shared<JewelItem>();
    nail.jewel = ring;
    // The size of the textures does not matter; they only have to be non-null for the null checks
    // after Clear to mean something.
    nail.texFarbanje = std::make_shared<Texture2D>(2, 2);
    nail.texMaskaSljokice = std::make_shared<Texture2D>(1, 1);
    nail.listCirkoni.push_back(std::make_shared<CirkonItem>());
    nail.listStikeri.push_back(std::make_shared<StikerItem>());

    nail.Clear();
    EXPECT_EQ(nail.indexNokat, 3);
    EXPECT_EQ(nail.jewel, ring);
    EXPECT_TRUE(nail.listCirkoni.empty());
    EXPECT_TRUE(nail.listStikeri.empty());
    EXPECT_EQ(nail.texFarbanje, nullptr);
    EXPECT_EQ(nail.texMaskaSljokice, nullptr);
}
