/*
 * Loads the shop catalogue, either the packaged one or short XML built in the test, and checks
 * what the parser leaves behind. Each load fills the static map Parser::dicCategoryShop, which the
 * tests read back as category names, as a variant, or as a list of one record type. A load starts
 * from an empty map, so one test can load several texts in turn. Faults are seen through a
 * LogCapture, which has to exist before the load whose messages it should hold.
 */
#include "StorageFixture.h"

#include "platform/log/Debug.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class ParserShopTest : public StorageTest {
protected:
    static std::string Catalogue(const std::string& categories) {
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?><shop>" + categories + "</shop>";
    }
    // Nothing is escaped here, so the name must be valid attribute text and the items must already
    // be XML.
    static std::string Category(const std::string& name, const std::string& items) {
        return "<category name=\"" + name + "\">" + items + "</category>";
    }
    // Dereferences the map, so a load has to come first. The names keep the map's iteration order,
    // which the callers compare exactly.
    static std::vector<std::string> Categories() {
        std::vector<std::string> names;
        for (const auto& [name, list] : *Parser::dicCategoryShop) {
            names.push_back(name);
        }
        return names;
    }
};

// A complete polish item, reused wherever a test needs one that loads. Green is 128 so that
// scaling shows: 128 / 255 is about 0.502, while 0 and 255 only give the end points.
constexpr const char* kPolish =
    R"(<LAKOVI id="lak_a" meshPoklopac="3" meshBocica="Amberlyn" type="regular" price="10" )"
    R"(red="255" green="128" blue="0" alpha="255"/>)";

TEST_F(ParserShopTest, ThePackagedCatalogueHasEveryCategory) {
    LogCapture log;
    Parser::readXMLShopItems();
    EXPECT_TRUE(log.Messages(LogType::Error).empty());
    EXPECT_THAT(Categories(), ElementsAre("CIRKONI", "JEWELS", "LAKOVI", "PATERNS", "STENCIL",
                                          "STICKERS", "TATTOO"));
    // Each category holds a list of its own record type, so the untyped lookup returns a variant
    // and the generic lambda takes whichever list is inside.
    for (const std::string& name : Categories()) {
        const std::optional<ShopCategory> list = Parser::GetCategoryShop(name);
        ASSERT_TRUE(list);
        std::visit([&](const auto& items) { EXPECT_GE(items->size(), 2u) << name; }, *list);
    }
    const auto polishes = Parser::GetCategoryShop<LakItem>("LAKOVI");
    EXPECT_EQ(polishes->front()->type, "regular");
}

// All four polish channels are divided by 255, so alpha="255" becomes 1. Stones differ: their
// alpha is taken as written.
TEST_F(ParserShopTest, PolishChannelsIncludingAlphaAreBytes) {
    Parser::readXMLShopItems(Catalogue(Category("LAKOVI", kPolish)));
    const auto polishes = Parser::GetCategoryShop<LakItem>("LAKOVI");
    ASSERT_TRUE(polishes);
    ASSERT_EQ(polishes->size(), 1u);
    const LakItem& lak = *polishes->front();
    EXPECT_EQ(lak.idLak, "lak_a");
    EXPECT_EQ(lak.meshPoklopac, "3");
    EXPECT_EQ(lak.meshBocica, "Amberlyn");
    EXPECT_EQ(lak.type, "regular");
    EXPECT_EQ(lak.price, 10);
    EXPECT_EQ(lak.mainColor, Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
}

// Only the base colour switches scale. With red below 2, its red, green and blue are kept as
// written, so red 1.99 leaves green at 7; from 2 on, all three are divided by 255, so red 2
// becomes 2 / 255. The refraction colour is divided whatever its red is: red2 0.5 becomes 0.5 /
// 255. Neither alpha is scaled.
TEST_F(ParserShopTest, StoneColoursFollowTheRedBelowTwoRule) {
    const struct {
        const char* base;
        const char* refraction;
        Color expectedBase;
        Color expectedRefraction;
    } cases[] = {
        {R"(red="0.5" green="0.2" blue="1" alpha="1")",
         R"(red2="255" green2="51" blue2="0" alpha2="0.5")",
         {0.5f, 0.2f, 1.0f, 1.0f},
         {1.0f, 51.0f / 255.0f, 0.0f, 0.5f}},
        {R"(red="200" green="100" blue="50" alpha="1")",
         R"(red2="0.5" green2="0" blue2="255" alpha2="1")",
         {200.0f / 255.0f, 100.0f / 255.0f, 50.0f / 255.0f, 1.0f},
         {0.5f / 255.0f, 0.0f, 1.0f, 1.0f}},
        {R"(red="1.99" green="7" blue="0" alpha="0.25")",
         R"(red2="0" green2="0" blue2="0" alpha2="0")",
         {1.99f, 7.0f, 0.0f, 0.25f},
         {0.0f, 0.0f, 0.0f, 0.0f}},
        {R"(red="2" green="255" blue="0" alpha="0.25")",
         R"(red2="0" green2="0" blue2="0" alpha2="0")",
         {2.0f / 255.0f, 1.0f, 0.0f, 0.25f},
         {0.0f, 0.0f, 0.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        const std::string stone = std::string(R"(<CIRKONI id="c" mesh="m" price="5" )") + c.base +
                                  " " + c.refraction + "/>";
        Parser::readXMLShopItems(Catalogue(Category("CIRKONI", stone)));
        const auto stones = Parser::GetCategoryShop<CirkonItem>("CIRKONI");
        ASSERT_TRUE(stones && stones->size() == 1) << c.base;
        EXPECT_EQ(stones->front()->baseColor, c.expectedBase) << c.base;
        EXPECT_EQ(stones->front()->refractionColor, c.expectedRefraction) << c.refraction;
        // The element carries no scale attribute, and a missing scale reads as zero rather than
        // failing the load.
        EXPECT_EQ(stones->front()->localScale, Vector3::zero());
    }
}

TEST_F(ParserShopTest, OwnedIdsAreFreeExceptTattoos) {
    // The preference key is the item id itself; the value 1 marks the item as owned.
    PlayerPrefs::SetInt("owned", 1);
    // The owned sticker leaves out its price, which is accepted because ownership sets it to 0; an
    // unowned sticker without a price is a fault. The tattoo shares the id but keeps its 60.
    const std::string text = Catalogue(
        Category(
            "STICKERS",
            R"(<STICKERS id="owned" materialTextura="S" texOffsetX="1" texOffsetY="2"/>)"
            R"(<STICKERS id="other" materialTextura="S" texOffsetX="0" texOffsetY="0" price="7"/>)") +
        Category("TATTOO", R"(<TATTOO id="owned" materialTextura="T" texOffsetX="0" )"
                           R"(texOffsetY="1" size="3" price="60"/>)"));
    LogCapture log;
    Parser::readXMLShopItems(text);
    EXPECT_TRUE(log.Messages(LogType::Error).empty());
    const auto stickers = Parser::GetCategoryShop<StikerItem>("STICKERS");
    ASSERT_TRUE(stickers && stickers->size() == 2);
    EXPECT_EQ((*stickers)[0]->price, 0);
    EXPECT_EQ((*stickers)[0]->texOffsetY, 2);
    EXPECT_EQ((*stickers)[1]->price, 7);
    const auto tattoos = Parser::GetCategoryShop<TattooItem>("TATTOO");
    ASSERT_TRUE(tattoos && tattoos->size() == 1);
    EXPECT_EQ(tattoos->front()->price, 60);
    EXPECT_EQ(tattoos->front()->size, 3);
    // The tattoo element names no colour, so this is the record's default.
    EXPECT_EQ(tattoos->front()->colorTattoo, Color::black());
}

TEST_F(ParserShopTest, ItemsComeFromEveryCategoryElementAndUnknownNamesAreIgnored) {
    const std::string second = R"(<LAKOVI id="lak_b" meshPoklopac="1" meshBocica="Islay" )"
                               R"(type="glitter" price="1" red="0" green="0" blue="0" alpha="0"/>)";
    // The second polish sits inside BRUSHES, yet it lands in the LAKOVI list: items are gathered
    // by element name across all category elements. BRUSHES itself gets no map entry.
    Parser::readXMLShopItems(Catalogue(Category("LAKOVI", kPolish) + Category("BRUSHES", second)));
    EXPECT_THAT(Categories(), ElementsAre("LAKOVI"));
    EXPECT_FALSE(Parser::GetCategoryShop("BRUSHES"));
    const auto polishes = Parser::GetCategoryShop<LakItem>("LAKOVI");
    ASSERT_TRUE(polishes && polishes->size() == 2);
    EXPECT_EQ((*polishes)[1]->idLak, "lak_b");
    // Asking for the wrong record type gives nothing rather than a wrong cast.
    EXPECT_FALSE(Parser::GetCategoryShop<StikerItem>("LAKOVI"));
}

TEST_F(ParserShopTest, PatternAndStencilColoursReachEveryHolder) {
    Parser::readXMLShopItems();
    const auto patterns = Parser::GetCategoryShop<PaternItem>("PATERNS");
    const auto stencils = Parser::GetCategoryShop<StencilItem>("STENCIL");
    ASSERT_TRUE(patterns && stencils);
    // A second owner taken before the colour change. It turns red later only because the setter
    // changes the shared item in place; replacing the items would leave this one black.
    const std::shared_ptr<PaternItem> heldPattern = patterns->front();
    EXPECT_EQ(heldPattern->mainColor, Color::black());
    Parser::SetListPaternColor(Color::red());
    Parser::SetListStencilColor(Color(0, 1, 0, 1));
    for (const auto& item : *patterns) {
        EXPECT_EQ(item->mainColor, Color::red());
    }
    for (const auto& item : *stencils) {
        EXPECT_EQ(item->mainColor, Color(0, 1, 0, 1));
    }
    EXPECT_EQ(heldPattern->mainColor, Color::red());
}

// A stone nested in a jewel loads without id or price, leaving an empty optional and 0, and the
// jewel keeps its own price of 80.
TEST_F(ParserShopTest, JewelStonesHaveNeitherIdNorPrice) {
    const std::string stone = R"(<CIRKONI mesh="g" red="0.5" green="0.5" blue="0.5" alpha="1" )"
                              R"(red2="255" green2="255" blue2="255" alpha2="1"/>)";
    Parser::readXMLShopItems(Catalogue(Category(
        "JEWELS", R"(<JEWELS id="j" mesh="Ring_1" materialDragulj0="a" materialDragulj1="b" )"
                  R"(materialDragulj2="c" price="80">)" +
                      stone + stone + stone + "</JEWELS>")));
    const auto jewels = Parser::GetCategoryShop<JewelItem>("JEWELS");
    ASSERT_TRUE(jewels && jewels->size() == 1);
    const JewelItem& jewel = *jewels->front();
    EXPECT_EQ(jewel.price, 80);
    EXPECT_EQ(jewel.materialDragulj2, "c");
    ASSERT_EQ(jewel.listCirkon.size(), 3u);
    for (const auto& s : jewel.listCirkon) {
        EXPECT_EQ(s->idCirkon, std::nullopt);
        EXPECT_EQ(s->price, 0);
        EXPECT_EQ(s->mesh, "g");
    }
}

// The whole text is parsed before any category is read, so broken XML keeps nothing even after a
// complete category. In well-formed text, reading stops at the first fault: finished categories
// stay, and the one being read is dropped whole, including its good items.
TEST_F(ParserShopTest, FaultsAbortTheLoadKeepingEarlierCategories) {
    const std::string polish = Category("LAKOVI", kPolish);
    const std::string junk(10 * 1024 * 1024, '\x9c');
    std::string deep;
    // These elements are never closed, so the text fails as malformed XML and not on the nesting
    // limit.
    for (int i = 0; i < 5000; ++i) {
        deep += "<category name=\"CIRKONI\">";
    }
    // The malformed case cuts inside the first item: the declaration and root take 44 characters
    // and the category tag 24, so character 80 is the opening quote of the id. Item numbers in the
    // messages count from 1. A category without items still gets an entry, as TATTOO shows, and a
    // repeated one leaves the first in place.
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string> kept;
        std::string error;
    } cases[] = {
        {"empty file", "", {}, "not well-formed XML at offset 0: No document element found"},
        {"malformed", Catalogue(polish).substr(0, 80), {}, "not well-formed XML"},
        {"junk", junk, {}, "not well-formed XML"},
        {"deep nesting", "<shop>" + polish + deep, {}, "not well-formed XML"},
        {"no name",
         Catalogue(polish + "<category/>" + Category("CIRKONI", "")),
         {"LAKOVI"},
         "<category> has no attribute \"name\""},
        {"missing attribute",
         Catalogue(polish + Category("STICKERS", R"(<STICKERS id="s" materialTextura="S" )"
                                                 R"(texOffsetX="0" texOffsetY="0"/>)")),
         {"LAKOVI"},
         "item 1 of \"STICKERS\": <STICKERS> has no attribute \"price\""},
        {"not a number",
         Catalogue(Category("LAKOVI", std::string(kPolish) +
                                          R"(<LAKOVI id="b" meshPoklopac="1" meshBocica="x" )"
                                          R"(type="regular" price="1" red="12,5" green="0" )"
                                          R"(blue="0" alpha="0"/>)")),
         {},
         "item 2 of \"LAKOVI\": <LAKOVI> attribute \"red\" is not a number: \"12,5\""},
        {"integer offset with a fraction",
         Catalogue(Category("PATERNS", R"(<PATERNS id="p" materialTextura="P" texOffsetX="1.5" )"
                                       R"(texOffsetY="0" price="0"/>)")),
         {},
         "item 1 of \"PATERNS\": <PATERNS> attribute \"texOffsetX\" is not an integer: \"1.5\""},
        {"duplicated category",
         Catalogue(polish + Category("TATTOO", "") + polish),
         {"LAKOVI", "TATTOO"},
         "category \"LAKOVI\" is listed twice"},
    };
    for (const auto& c : cases) {
        // A new capture per case, so the count of one error covers this load alone.
        LogCapture log;
        Parser::readXMLShopItems(c.text);
        EXPECT_EQ(Categories(), c.kept) << c.what;
        const std::vector<std::string> errors = log.Messages(LogType::Error);
        // Stops here on a wrong count, since the next check indexes the first message.
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_THAT(errors[0], HasSubstr("readXMLShopItems: " + c.error)) << c.what;
    }
}

// Unlike the unclosed nesting above, this text is well-formed, so only the limit of 64 levels can
// refuse it. The complete LAKOVI category ahead of the deep part is not kept either.
TEST_F(ParserShopTest, NestingFarBeyondTheGameIsRefused) {
    std::string deep = "<shop>" + Category("LAKOVI", kPolish);
    for (int i = 0; i < 5000; ++i) {
        deep += "<x>";
    }
    for (int i = 0; i < 5000; ++i) {
        deep += "</x>";
    }
    deep += "</shop>";
    LogCapture log;
    Parser::readXMLShopItems(deep);
    EXPECT_TRUE(log.Contains(LogType::Error,
                             "readXMLShopItems: elements are nested deeper than 64 levels"));
    EXPECT_TRUE(Parser::dicCategoryShop->empty());
}

TEST_F(ParserShopTest, AMissingCatalogueLeavesAnEmptyMap) {
    TempDir noAssets;
    Application::SetAssetsPath(noAssets.Path().string());
    // Loading from text needs no asset file. It fills the map first, so the failed load below has
    // to empty it and not merely leave it untouched.
    Parser::readXMLShopItems(Catalogue(Category("LAKOVI", kPolish)));
    // Created after the first load, so it records only the one that finds no catalogue.
    LogCapture log;
    Parser::readXMLShopItems();
    EXPECT_TRUE(
        log.Contains(LogType::Error, "readXMLShopItems: the catalogue \"XML/Shop\" is missing"));
    EXPECT_FALSE(Parser::GetCategoryShop("LAKOVI"));
}

// Without a LAKOVI category the call throws std::runtime_error; one polish is enough for it to
// succeed, with no other category loaded.
TEST_F(ParserShopTest, FirstItemsNeedAPolish) {
    Parser::readXMLShopItems(Catalogue(Category("STICKERS", "")));
    EXPECT_THROW(Parser::SetFirstItemsFromDictionary(), std::runtime_error);
    Parser::readXMLShopItems(Catalogue(Category("LAKOVI", kPolish)));
    EXPECT_NO_THROW(Parser::SetFirstItemsFromDictionary());
}

} // namespace
