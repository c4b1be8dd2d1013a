/*
 * Checks the parser's static state: what ClearAll resets between scenes, and which folder
 * GetDataPath picks. Because that state is static, the test first sets it and then looks at what
 * survived.
 */
#include "StorageFixture.h"

namespace {

class ParserStateTest : public StorageTest {};

// The placement tables keep their scene-object lists to themselves.
struct ParserProbe : Parser {
    using Parser::listFootObject;
    using Parser::listSakaObject;
};

TEST_F(ParserStateTest, ClearAllDropsTheSceneCachesAndResetsTheCameraState) {
    ParserProbe::listSakaObject.emplace(3);
    ParserProbe::listFootObject.emplace(2);
    Parser::listMeshPoklopci.emplace(11);
    Parser::dicMeshStaklo.emplace();
    Parser::dicMeshLak.emplace();
    // These three values differ from the ones ClearAll restores (-1, 1 and true), so a reset that
    // was left out would show.
    Parser::lastCirkonPresed = 4;
    Parser::lastPrstPresed = 3;
    Parser::isZoomOut = false;
    Parser::readXMLShopItems();
    Parser::listSaveItem.emplace(1);

    Parser::ClearAll();

    EXPECT_FALSE(ParserProbe::listSakaObject || ParserProbe::listFootObject ||
                 Parser::listMeshPoklopci || Parser::dicMeshStaklo || Parser::dicMeshLak);
    EXPECT_EQ(Parser::lastCirkonPresed, -1);
    EXPECT_EQ(Parser::lastPrstPresed, 1);
    EXPECT_TRUE(Parser::isZoomOut);
    // The catalogue and the index wait for the next scene start.
    EXPECT_TRUE(Parser::GetCategoryShop("LAKOVI"));
    EXPECT_EQ(Parser::listSaveItem->size(), 1u);
}

// Without an argument the path equals the one for false, the persistent folder; true selects
// Resources under the asset folder.
TEST_F(ParserStateTest, DataPathsAreThePersistentFolderOrTheResourcesBesideTheAssets) {
    EXPECT_EQ(Parser::GetDataPath(), data_.Path().string());
    EXPECT_EQ(Parser::GetDataPath(false), data_.Path().string());
    EXPECT_EQ(Parser::GetDataPath(true), std::string(NA_ASSET_DIR) + "/Resources");
}

} // namespace
