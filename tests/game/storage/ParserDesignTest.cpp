/*
 * Checks that a nail design survives the trip from SakaItem to XML text and back through Parser.
 * Builder functions make numbered stickers, stones, a ring and a five-nail design;
 * Parser::SaveXMLsakaDesign writes a design under the static Parser::saveIndex, and
 * Parser::ReadXMLsakaDesign turns the text into a new object that the ExpectSame functions compare
 * field by field. Some tests pin down the exact text, the number format, the colour scaling and
 * the hand or foot flag taken from GlobalVariables. Others feed in damaged text or make the write
 * fail, and expect a null result or an exception together with one logged error.
 */
#include "StorageFixture.h"

#include "ScopedLocale.h"
#include "platform/log/Debug.h"

#include <gmock/gmock.h>

#include <unistd.h>

namespace {

using ::testing::HasSubstr;

// The file keeps seven significant digits, so the samples are values that have at most seven;
// refraction channels are written scaled by 255, so any byte value k / 255 is exact there.
constexpr float kShort[] = {0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f, 1.0f};

// The number i spreads the values so that a swapped or lost sticker shows up in a comparison.
// Sticker 10, the first on nail 1 in Design, gets texture Stickers_1, texOffsetX 10 % 4 = 2, price
// 100 and x position 0.125 * 10 - 1.5 = -0.25. BadFilesGiveNothingAndOneClearError searches the
// saved text for these very values, so a change to the formulas must be carried over there.
std::shared_ptr<StikerItem> Sticker(int i) {
    auto s = std::make_shared<StikerItem>();
    s->materialTextura = "Stickers_" + std::to_string(i % 3);
    s->texOffsetX = i % 4;
    s->texOffsetY = -(i % 2);
    s->price = 10 * i;
    // The z value uses the full seven significant digits, and the 1e-5 in the scale below is small
    // enough to be written with an exponent.
    s->localPosition = {0.125f * i - 1.5f, 0.1f, -123.4567f};
    s->localScale = {0.75f, 1e-5f, 2.0f};
    s->localRotation = {12.5f * i, 359.9f, 0.0f};
    return s;
}

// The colours walk through kShort with i % 7, and the refraction red runs three places ahead of
// the base red, so the two channels differ within a stone. Stone 10 takes kShort[3] = 0.5 for the
// base and kShort[6] = 1 for the refraction.
std::shared_ptr<CirkonItem> Stone(int i) {
    auto c = std::make_shared<CirkonItem>();
    c->mesh = "Rhinestone_" + std::to_string(i);
    c->price = i;
    c->baseColor = {kShort[i % 7], 0.2f, 1.0f, 1.0f};
    c->refractionColor = {kShort[(i + 3) % 7], 0.5f, 0.3f, 0.25f};
    c->localPosition = {0.5f * i, -0.01f, 3.25f};
    c->localScale = {0.3f, 0.3f, 0.3f};
    c->localRotation = {0.0f, 90.0f, 1234567.0f};
    return c;
}

// A ring with a fixed mesh, price and materials; only the number of stones varies. Stone i indexes
// kShort directly, without a modulo, so stones must not exceed 7.
std::shared_ptr<JewelItem> Jewel(int stones) {
    auto j = std::make_shared<JewelItem>();
    j->mesh = "Ring_1";
    j->price = 80;
    j->materialDragulj0 = "Ring_Gold";
    j->materialDragulj1 = "Ring_Stone";
    j->materialDragulj2 = "Ring_Shine";
    for (int i = 0; i < stones; ++i) {
        auto stone = std::make_shared<CirkonItem>();
        stone->mesh = "Gem_" + std::to_string(i);
        stone->baseColor = {0.9f, kShort[i], 0.2f, 0.8f};
        // Ring stones store refraction red, green and blue as value times 255. Stone 0 has 200 /
        // 255 and is written as 200, and 0.6 becomes 153.
        stone->refractionColor = {(200.0f + i) / 255.0f, 0.6f, 1.0f, 0.5f};
        j->listCirkon.push_back(stone);
    }
    return j;
}

// Nail n holds stickers and stones numbered from n * 10, so nail 3 with two stickers gets 30 and
// 31. Numbers stay distinct between nails while each count is at most 10. The nails are numbered 1
// to 5 in list order, which is also how the reader numbers them, so a design built here can be
// compared directly with its read copy.
std::shared_ptr<SakaItem> Design(int stickers, int stones) {
    auto saka = std::make_shared<SakaItem>();
    saka->bojaKozeIndex = 4;
    saka->noktiShape = "New3";
    for (int n = 1; n <= 5; ++n) {
        auto nail = std::make_shared<NokatItem>(n);
        for (int i = 0; i < stickers; ++i) {
            nail->listStikeri.push_back(Sticker(n * 10 + i));
        }
        for (int i = 0; i < stones; ++i) {
            nail->listCirkoni.push_back(Stone(n * 10 + i));
        }
        // One nail has a ring and the other four have none, so a round trip covers both a filled
        // and a null jewel.
        if (n == 2) {
            nail->jewel = Jewel(3);
        }
        saka->listNokti.push_back(nail);
    }
    return saka;
}

// EXPECT rather than ASSERT lets one run report all the differing fields of a stone. The float
// values are compared exactly, which holds because the samples fit the digits that the file keeps.
void ExpectSameStone(const CirkonItem& a, const CirkonItem& b) {
    EXPECT_EQ(a.idCirkon, b.idCirkon);
    EXPECT_EQ(a.mesh, b.mesh);
    EXPECT_EQ(a.price, b.price);
    EXPECT_EQ(a.baseColor, b.baseColor);
    EXPECT_EQ(a.refractionColor, b.refractionColor);
    EXPECT_EQ(a.localPosition, b.localPosition);
    EXPECT_EQ(a.localScale, b.localScale);
    EXPECT_EQ(a.localRotation, b.localRotation);
}

// The size checks use ASSERT because the loops index both lists by the length of the first. A
// failed ASSERT returns from this function alone; the caller carries on with its next nail.
void ExpectSameNail(const NokatItem& a, const NokatItem& b) {
    EXPECT_EQ(a.indexNokat, b.indexNokat);
    ASSERT_EQ(a.listStikeri.size(), b.listStikeri.size());
    for (std::size_t i = 0; i < a.listStikeri.size(); ++i) {
        const StikerItem& x = *a.listStikeri[i];
        const StikerItem& y = *b.listStikeri[i];
        EXPECT_EQ(x.idStiker, y.idStiker);
        EXPECT_EQ(x.materialTextura, y.materialTextura);
        EXPECT_EQ(x.texOffsetX, y.texOffsetX);
        EXPECT_EQ(x.texOffsetY, y.texOffsetY);
        EXPECT_EQ(x.price, y.price);
        EXPECT_EQ(x.localPosition, y.localPosition);
        EXPECT_EQ(x.localScale, y.localScale);
        EXPECT_EQ(x.localRotation, y.localRotation);
    }
    ASSERT_EQ(a.listCirkoni.size(), b.listCirkoni.size());
    for (std::size_t i = 0; i < a.listCirkoni.size(); ++i) {
        ExpectSameStone(*a.listCirkoni[i], *b.listCirkoni[i]);
    }
    // Both rings must be present or both absent. Stopping here on a mismatch keeps the block below
    // from dereferencing a null b.jewel.
    ASSERT_EQ(a.jewel == nullptr, b.jewel == nullptr);
    if (a.jewel) {
        EXPECT_EQ(a.jewel->idJewel, b.jewel->idJewel);
        EXPECT_EQ(a.jewel->mesh, b.jewel->mesh);
        EXPECT_EQ(a.jewel->price, b.jewel->price);
        EXPECT_EQ(a.jewel->materialDragulj0, b.jewel->materialDragulj0);
        EXPECT_EQ(a.jewel->materialDragulj1, b.jewel->materialDragulj1);
        EXPECT_EQ(a.jewel->materialDragulj2, b.jewel->materialDragulj2);
        ASSERT_EQ(a.jewel->listCirkon.size(), b.jewel->listCirkon.size());
        for (std::size_t i = 0; i < a.jewel->listCirkon.size(); ++i) {
            ExpectSameStone(*a.jewel->listCirkon[i], *b.jewel->listCirkon[i]);
        }
    }
}

// Compares the skin index, the nail shape and the nails in order. The hand or foot flag is not
// part of the comparison; tests that care about it look at the text.
void ExpectSameDesign(const SakaItem& a, const SakaItem& b) {
    EXPECT_EQ(a.bojaKozeIndex, b.bojaKozeIndex);
    EXPECT_EQ(a.noktiShape, b.noktiShape);
    ASSERT_EQ(a.listNokti.size(), b.listNokti.size());
    for (std::size_t i = 0; i < a.listNokti.size(); ++i) {
        ExpectSameNail(*a.listNokti[i], *b.listNokti[i]);
    }
}

class ParserDesignTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        // The folders must be there before a test saves, since SaveXMLsakaDesign does not create
        // them and throws IoError when they are missing.
        MakeSaveFolders();
    }

    // Saves as design n and returns the file's text.
    std::string Save(const std::shared_ptr<SakaItem>& saka, std::int32_t n = 7) {
        // The writer takes its file number from this static and not from an argument, so it has to
        // be set before the call. It keeps its value afterwards, and a second Save with the same n
        // replaces the first file.
        Parser::saveIndex = n;
        Parser::SaveXMLsakaDesign(saka);
        return ReadData("Save/XML/SakaSave" + std::to_string(n) + ".xml");
    }
};

// Compares the whole file literally, so attribute order, indentation, line ends and number format
// are all fixed by this test. Nail 1 carries one of each kind of item and nail 2 is bare, which
// gives both the long and the self-closing element form.
TEST_F(ParserDesignTest, WritesElementsAttributesAndNumbersInTheFileOrder) {
    auto saka = std::make_shared<SakaItem>();
    saka->bojaKozeIndex = 3;
    saka->noktiShape = "New1";
    auto nail = std::make_shared<NokatItem>(1);
    auto sticker = std::make_shared<StikerItem>();
    sticker->materialTextura = "Stickers_1";
    sticker->texOffsetX = 1;
    sticker->texOffsetY = 2;
    sticker->price = 30;
    // Chosen for the number format: 1e-5 must appear as 1E-05, and 12345678 below, having eight
    // digits, is rounded to seven and appears as 1.234568E+07.
    sticker->localPosition = {0.5f, -0.25f, 1e-5f};
    sticker->localScale = {1, 1, 1};
    sticker->localRotation = {0, 0, 12345678};
    nail->listStikeri.push_back(sticker);
    auto stone = std::make_shared<CirkonItem>();
    stone->mesh = "Rhinestone_Round";
    stone->baseColor = {0.5f, 0.2f, 1, 1};
    // A stone lying directly on a nail keeps its refraction channels unscaled, so 0.5 is written
    // as 0.5. The ring stone in the same file is scaled: 200 / 255 becomes 200, 1 becomes 255,
    // while its alpha of 0.5 stays 0.5.
    stone->refractionColor = {1, 0, 0.5f, 0.75f};
    nail->listCirkoni.push_back(stone);
    nail->jewel = Jewel(1);
    saka->listNokti = {nail, std::make_shared<NokatItem>(2)};

    LogCapture log;
    const std::string text = Save(saka, 7);

    EXPECT_EQ(text,
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<saka bojaKozeIndex=\"3\" noktiShape=\"New1\" isNailModel=\"1\">\n"
              "  <nokatItem>\n"
              "    <stikerItem materialTextura=\"Stickers_1\" texOffsetX=\"1\" texOffsetY=\"2\" "
              "price=\"30\" localPositionX=\"0.5\" localPositionY=\"-0.25\" "
              "localPositionZ=\"1E-05\" localScaleX=\"1\" localScaleY=\"1\" localScaleZ=\"1\" "
              "localRotationX=\"0\" localRotationY=\"0\" localRotationZ=\"1.234568E+07\" />\n"
              "    <cirkonItem mesh=\"Rhinestone_Round\" price=\"0\" baseColorR=\"0.5\" "
              "baseColorG=\"0.2\" baseColorB=\"1\" baseColorA=\"1\" refractionColorR=\"1\" "
              "refractionColorG=\"0\" refractionColorB=\"0.5\" refractionColorA=\"0.75\" "
              "localPositionX=\"0\" localPositionY=\"0\" localPositionZ=\"0\" localScaleX=\"0\" "
              "localScaleY=\"0\" localScaleZ=\"0\" localRotationX=\"0\" localRotationY=\"0\" "
              "localRotationZ=\"0\" />\n"
              "    <jewelItem mesh=\"Ring_1\" price=\"80\" materialDragulj0=\"Ring_Gold\" "
              "materialDragulj1=\"Ring_Stone\" materialDragulj2=\"Ring_Shine\">\n"
              "      <CIRKONI mesh=\"Gem_0\" red=\"0.9\" green=\"0\" blue=\"0.2\" alpha=\"0.8\" "
              "red2=\"200\" green2=\"153\" blue2=\"255\" alpha2=\"0.5\" />\n"
              "    </jewelItem>\n"
              "  </nokatItem>\n"
              "  <nokatItem />\n"
              "</saka>\n");
    const std::string path = Data("Save/XML/SakaSave7.xml");
    // The list is compared as a whole, so the messages and their order are fixed too: the path
    // first, one line per nail about its ring, and the path again at the end.
    EXPECT_EQ(log.Messages(LogType::Log),
              (std::vector<std::string>{"filePath : " + path, "Save : tempNokat.jewel ==Ring_1",
                                        "Save : tempNokat.jewel == null", "Save : " + path}));
}

// The file holds no nail number. The reader has to derive indexNokat from the position of the
// element, counting from 1, and this test shows that empty elements count as well.
TEST_F(ParserDesignTest, FiveBareNailsReadBackNumberedOneToFive) {
    auto saka = std::make_shared<SakaItem>();
    for (int n = 1; n <= 5; ++n) {
        saka->listNokti.push_back(std::make_shared<NokatItem>(n));
    }
    const std::string text = Save(saka);
    EXPECT_THAT(text, HasSubstr("<saka bojaKozeIndex=\"0\" noktiShape=\"\" isNailModel=\"1\">\n"
                                "  <nokatItem />\n  <nokatItem />\n  <nokatItem />\n"
                                "  <nokatItem />\n  <nokatItem />\n</saka>"));
    const std::shared_ptr<SakaItem> read = Parser::ReadXMLsakaDesign(text);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->listNokti.size(), 5u);
    for (int n = 1; n <= 5; ++n) {
        const NokatItem& nail = *read->listNokti[n - 1];
        EXPECT_EQ(nail.indexNokat, n);
        EXPECT_TRUE(nail.listStikeri.empty() && nail.listCirkoni.empty());
        EXPECT_EQ(nail.jewel, nullptr);
    }
    // The saved text has no tattoo element, yet the reader still supplies a tattoo item with the
    // id "0", so callers can dereference it.
    EXPECT_EQ(read->tattooItem->idTatto, "0");
}

TEST_F(ParserDesignTest, AFootDesignHasNoNailShape) {
    // Whether a design is a hand or a foot comes from this global at the time of saving, not from
    // the SakaItem. The shape New3 is still written to the file; it is the reader that drops it on
    // seeing isNailModel 0, while the skin index 4 is kept.
    GlobalVariables::isModelNail = false;
    const std::string text = Save(Design(1, 1));
    EXPECT_THAT(text, HasSubstr("noktiShape=\"New3\" isNailModel=\"0\""));
    const std::shared_ptr<SakaItem> read = Parser::ReadXMLsakaDesign(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->noktiShape, "");
    EXPECT_EQ(read->bojaKozeIndex, 4);
}

// Four stones per nail are enough to use all seven kShort values: stones 10 to 13 take entries 3
// to 6, and 20 to 23 take 6, 0, 1 and 2.
TEST_F(ParserDesignTest, RoundTripKeepsEveryField) {
    const std::shared_ptr<SakaItem> design = Design(3, 4);
    const std::shared_ptr<SakaItem> read = Parser::ReadXMLsakaDesign(Save(design));
    ASSERT_TRUE(read);
    ExpectSameDesign(*design, *read);
}

TEST_F(ParserDesignTest, ADecimalCommaLocaleWritesAndReadsTheSameBytes) {
    const std::shared_ptr<SakaItem> design = Design(3, 4);
    const std::string written = Save(design);
    // The first save runs before the locale changes and so gives the reference text. From here to
    // the end of the test a decimal comma is in force where the locale is installed; a writer or
    // reader that followed it would produce or expect 0,25 instead of 0.25.
    ScopedLocale locale;
    if (!locale.active()) {
        GTEST_SKIP() << "no de_DE or fr_FR locale installed";
    }
    EXPECT_EQ(Save(design), written);
    const std::shared_ptr<SakaItem> read = Parser::ReadXMLsakaDesign(written);
    ASSERT_TRUE(read);
    ExpectSameDesign(*design, *read);
}

// Writing multiplies ring refraction channels by 255 and reading divides them by 255. If either
// step were dropped, the error would grow with each cycle, so three cycles are compared with an
// untouched second copy of the design.
TEST_F(ParserDesignTest, JewelStonesSurviveRepeatedSaveAndReopen) {
    std::shared_ptr<SakaItem> design = Design(0, 0);
    const std::shared_ptr<SakaItem> original = Design(0, 0);
    for (int cycle = 0; cycle < 3; ++cycle) {
        design = Parser::ReadXMLsakaDesign(Save(design));
        // Stops before the next cycle, because saving a null design throws std::invalid_argument.
        ASSERT_TRUE(design);
    }
    ExpectSameDesign(*original, *design);
    // Any byte-valued refraction colour comes back exactly.
    auto jewelOnly = std::make_shared<SakaItem>();
    auto nail = std::make_shared<NokatItem>(1);
    // The ring starts without stones because Jewel can make at most seven; the loop adds 256 of
    // its own.
    nail->jewel = Jewel(0);
    for (int k = 0; k < 256; ++k) {
        auto stone = std::make_shared<CirkonItem>();
        stone->mesh = "g";
        // Red counts up, green counts down, and blue takes the same 256 values in a different
        // order, since 7 and 256 share no factor. For k = 40 the channels are 40, 215 and 280 %
        // 256 = 24.
        stone->refractionColor = {k / 255.0f, (255 - k) / 255.0f, (k * 7 % 256) / 255.0f, 1};
        nail->jewel->listCirkon.push_back(stone);
    }
    jewelOnly->listNokti.push_back(nail);
    const std::shared_ptr<SakaItem> read = Parser::ReadXMLsakaDesign(Save(jewelOnly));
    ASSERT_TRUE(read);
    ExpectSameDesign(*jewelOnly, *read);
}

// Three reading rules meet here. A cirkonItem takes both colours as they stand. A ring stone's
// base colour is kept when its channels lie in 0..1 and divided by 255 when they look like bytes,
// as with 200, 100, 50. Its refraction colour is divided by 255 in both samples, even for 0.5.
// Alpha is not divided in any of them.
TEST_F(ParserDesignTest, ReadsStoneColoursByTheirRules) {
    const std::string text =
        R"(<saka bojaKozeIndex="1" noktiShape="New2" isNailModel="1"><nokatItem>)"
        R"(<cirkonItem mesh="m" price="3" baseColorR="0.5" baseColorG="0.2" baseColorB="1" )"
        R"(baseColorA="1" refractionColorR="0.5" refractionColorG="0.2" refractionColorB="1" )"
        R"(refractionColorA="1" localPositionX="0" localPositionY="0" localPositionZ="0" )"
        R"(localScaleX="1" localScaleY="1" localScaleZ="1" localRotationX="0" )"
        R"(localRotationY="0" localRotationZ="0"/>)"
        R"(<jewelItem mesh="r" price="0" materialDragulj0="a" materialDragulj1="b" )"
        R"(materialDragulj2="c"><CIRKONI mesh="g" red="0.5" green="0.2" blue="1" alpha="1" )"
        R"(red2="0.5" green2="0.2" blue2="1" alpha2="1"/><CIRKONI mesh="h" red="200" )"
        R"(green="100" blue="50" alpha="1" red2="255" green2="0" blue2="51" alpha2="0.5"/>)"
        R"(</jewelItem></nokatItem></saka>)";
    const std::shared_ptr<SakaItem> read = Parser::ReadXMLsakaDesign(text);
    ASSERT_TRUE(read);
    const NokatItem& nail = *read->listNokti.at(0);
    EXPECT_EQ(nail.listCirkoni.at(0)->baseColor, Color(0.5f, 0.2f, 1, 1));
    EXPECT_EQ(nail.listCirkoni.at(0)->refractionColor, Color(0.5f, 0.2f, 1, 1));
    const auto& stones = nail.jewel->listCirkon;
    ASSERT_EQ(stones.size(), 2u);
    // Files written in the 0..1 range before the fix still read as they always did.
    EXPECT_EQ(stones[0]->baseColor, Color(0.5f, 0.2f, 1, 1));
    EXPECT_EQ(stones[0]->refractionColor, Color(0.5f / 255, 0.2f / 255, 1.0f / 255, 1));
    EXPECT_EQ(stones[1]->baseColor, Color(200.0f / 255, 100.0f / 255, 50.0f / 255, 1));
    EXPECT_EQ(stones[1]->refractionColor, Color(1, 0, 51.0f / 255, 0.5f));
    // The element carries no id, so the optional stays empty instead of getting a made-up value.
    EXPECT_EQ(stones[1]->idCirkon, std::nullopt);
}

// The root is called hand here and the design is still read, so the reader does not insist on
// saka. A nail has room for one ring, and a later jewelItem replaces an earlier one.
TEST_F(ParserDesignTest, TheLastOfSeveralRingsWins) {
    const std::string text =
        R"(<hand bojaKozeIndex="0" noktiShape="" isNailModel="0"><nokatItem>)"
        R"(<jewelItem mesh="first" price="0" materialDragulj0="a" materialDragulj1="b" )"
        R"(materialDragulj2="c"/><jewelItem mesh="second" price="5" materialDragulj0="a" )"
        R"(materialDragulj1="b" materialDragulj2="c"/></nokatItem></hand>)";
    const std::shared_ptr<SakaItem> read = Parser::ReadXMLsakaDesign(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->listNokti.at(0)->jewel->mesh, "second");
}

TEST_F(ParserDesignTest, BadFilesGiveNothingAndOneClearError) {
    const std::string good = Save(Design(1, 1));
    std::string deep = "<saka bojaKozeIndex=\"0\" noktiShape=\"\" isNailModel=\"1\">";
    // Goes far beyond the 64 levels the reader accepts, so the input must be turned down with an
    // error and not exhaust the stack.
    for (int i = 0; i < 5000; ++i) {
        deep += "<nokatItem>";
    }
    for (int i = 0; i < 5000; ++i) {
        deep += "</nokatItem>";
    }
    deep += "</saka>";
    // Ten megabytes of x with every seventh byte overwritten. The step 7 shares no factor with
    // 251, so the written bytes run through all values from 0 to 250, beginning with a zero byte
    // at the very start.
    std::string junk(10 * 1024 * 1024, 'x');
    for (std::size_t i = 0; i < junk.size(); i += 7) {
        junk[i] = static_cast<char>(i % 251);
    }
    auto withoutTexture = Design(1, 0);
    // The writer leaves out the attribute of an absent string. The file saves without complaint,
    // and the gap is reported when it is read back.
    withoutTexture->listNokti[0]->listStikeri[0]->materialTextura.reset();
    const std::string noTexture = Save(withoutTexture, 8);
    // Works on a fresh copy of the good text and changes the first match only, which is sticker 10
    // of nail 1. If the searched text is missing, find gives npos and std::string::replace throws
    // std::out_of_range, so a case cannot silently test an undamaged file.
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const struct {
        const char* what;
        std::string text;
        std::string error;
    } cases[] = {
        {"empty file", "", "not well-formed XML at offset 0: No document element found"},
        {"truncated", good.substr(0, good.size() / 2), "not well-formed XML"},
        {"junk", junk, "not well-formed XML"},
        {"nested thousands deep", deep, "elements are nested deeper than 64 levels"},
        {"no skin colour", replace("bojaKozeIndex=\"4\"", ""),
         "<saka> has no attribute \"bojaKozeIndex\""},
        {"no model flag", replace("isNailModel=\"1\"", ""),
         "<saka> has no attribute \"isNailModel\""},
        {"sticker without price", replace("price=\"100\"", ""),
         "<stikerItem> has no attribute \"price\""},
        {"decimal comma", replace("localPositionX=\"-0.25\"", "localPositionX=\"-0,25\""),
         "<stikerItem> attribute \"localPositionX\" is not a number: \"-0,25\""},
        {"text offset", replace("texOffsetX=\"2\"", "texOffsetX=\"two\""),
         "<stikerItem> attribute \"texOffsetX\" is not an integer: \"two\""},
        {"absent string left out when saving", noTexture,
         "<stikerItem> has no attribute \"materialTextura\""},
    };
    for (const auto& c : cases) {
        // A new capture per case makes the count of one error apply to that case alone.
        LogCapture log;
        EXPECT_EQ(Parser::ReadXMLsakaDesign(c.text), nullptr) << c.what;
        const std::vector<std::string> errors = log.Messages(LogType::Error);
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_THAT(errors[0], HasSubstr("ReadXMLsakaDesign: " + c.error)) << c.what;
    }
}

TEST_F(ParserDesignTest, AFailedWriteThrowsLogsAndKeepsTheOldFile) {
    // Leaves a complete design 5 on disk, which the failed save below must not touch.
    const std::string old = Save(Design(0, 0), 5);

    {
        LogCapture log;
        Parser::saveIndex = 5;
        // The limit is too small for the larger design, so the write breaks off. It ends with this
        // block, before the old file is read back.
        const FileSizeLimit fullDisk(64);
        EXPECT_THROW(Parser::SaveXMLsakaDesign(Design(3, 3)), IoError);
        ASSERT_EQ(log.Messages(LogType::Error).size(), 1u);
        EXPECT_THAT(log.Messages(LogType::Error)[0], HasSubstr("SaveXMLsakaDesign: "));
    }
    EXPECT_EQ(ReadData("Save/XML/SakaSave5.xml"), old);

    // A missing folder.
    std::filesystem::remove_all(Data("Save"));
    LogCapture log;
    EXPECT_THROW(Parser::SaveXMLsakaDesign(Design(0, 0)), IoError);
    EXPECT_EQ(log.Messages(LogType::Error).size(), 1u);
    // A null design is a mistake by the caller and gets its own exception type, distinct from the
    // IoError for disk trouble.
    EXPECT_THROW(Parser::SaveXMLsakaDesign(nullptr), std::invalid_argument);
}

TEST_F(ParserDesignTest, AReadOnlyFolderKeepsTheOldFile) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "permissions do not stop root";
    }
    const std::string old = Save(Design(0, 0), 5);
    // Without write permission on the folder no new file can be created in it or renamed into
    // place, though the existing one stays readable.
    std::filesystem::permissions(Data("Save/XML"), std::filesystem::perms::owner_read |
                                                       std::filesystem::perms::owner_exec);
    Parser::saveIndex = 5;
    LogCapture log;
    EXPECT_THROW(Parser::SaveXMLsakaDesign(Design(2, 2)), IoError);
    // Restored before the remaining checks so that the folder can be cleaned up. EXPECT_THROW
    // above does not leave the test when it fails, so this line is reached either way.
    std::filesystem::permissions(Data("Save/XML"), std::filesystem::perms::owner_all);
    EXPECT_EQ(log.Messages(LogType::Error).size(), 1u);
    EXPECT_EQ(ReadData("Save/XML/SakaSave5.xml"), old);
}

} // namespace
