/*
 * Checks the player's wallet, the ownership of shop items and the queue that delays settings
 * writes to the next frame. The state lives in static members of MyPlayer and Parser and, for
 * later starts, in PlayerPrefs. Set-up creates or loads the wallet; a purchase lowers the balance,
 * extends the list of owned ids and sets a key made of the item id and the user name. SetFreeItems
 * turns such keys into a price of 0 in the loaded catalogue. Purchases store through the queue, so
 * a frame must pass before their settings are read.
 */
#include "StorageFixture.h"

#include "game/storage/DoOnMainThread.h"
#include "platform/log/Debug.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"

#include <gmock/gmock.h>

namespace {

// Two priced items per category (the second of each) to be owned or not.
constexpr const char* kCatalogue = R"(<shop>
  <category name="LAKOVI">
    <LAKOVI id="lak_1" meshPoklopac="1" meshBocica="Amberlyn" type="regular" price="0" red="214" green="38" blue="70" alpha="255"/>
    <LAKOVI id="lak_2" meshPoklopac="6" meshBocica="Fenwick" type="glitter" price="50" red="250" green="200" blue="40" alpha="255"/>
    <LAKOVI id="lak_3" meshPoklopac="11" meshBocica="JuniperPolish_2" type="regular" price="100" red="30" green="60" blue="180" alpha="255"/>
  </category>
  <category name="CIRKONI">
    <CIRKONI id="cirkon_1" mesh="Rhinestone_Round" price="0" red="1" green="1" blue="1" alpha="1" red2="255" green2="255" blue2="255" alpha2="1"/>
    <CIRKONI id="cirkon_2" mesh="Rhinestone_Heart" price="20" red="200" green="30" blue="90" alpha="1" red2="255" green2="120" blue2="200" alpha2="0.5"/>
  </category>
  <category name="STICKERS">
    <STICKERS id="stiker_1" materialTextura="Stickers" texOffsetX="0" texOffsetY="0" price="0"/>
    <STICKERS id="stiker_2" materialTextura="Stickers" texOffsetX="1" texOffsetY="2" price="30"/>
  </category>
  <category name="PATERNS">
    <PATERNS id="patern_1" materialTextura="PatternSheet_0" texOffsetX="0" texOffsetY="0" price="0"/>
    <PATERNS id="patern_2" materialTextura="PatternSheet_0" texOffsetX="1" texOffsetY="1" price="40"/>
  </category>
  <category name="STENCIL">
    <STENCIL id="stencil_1" materialTextura="PatternStencil" texOffsetX="0" texOffsetY="1" price="0"/>
    <STENCIL id="stencil_2" materialTextura="PatternStencil" texOffsetX="1" texOffsetY="0" price="40"/>
  </category>
  <category name="TATTOO">
    <TATTOO id="patern_" materialTextura="null" texOffsetX="0" texOffsetY="0" size="0" price="0"/>
    <TATTOO id="tattoo_1" materialTextura="TattooSheet" texOffsetX="2" texOffsetY="1" size="1" price="60"/>
  </category>
  <category name="JEWELS">
    <JEWELS id="jewel_1" mesh="Ring_Solitaire" materialDragulj0="Ring_Gold" materialDragulj1="Ring_Gold" materialDragulj2="Ring_StoneClear" price="0">
      <CIRKONI mesh="Rhinestone_Round" red="255" green="255" blue="255" alpha="1" red2="255" green2="255" blue2="255" alpha2="1"/>
    </JEWELS>
    <JEWELS id="jewel_2" mesh="Ring_Halo" materialDragulj0="Ring_Silver" materialDragulj1="Ring_Silver" materialDragulj2="Ring_StoneClear" price="80">
      <CIRKONI mesh="Rhinestone_Heart" red="1" green="0.4" blue="0.7" alpha="1" red2="255" green2="255" blue2="255" alpha2="1"/>
    </JEWELS>
  </category>
</shop>)";

class MyPlayerTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        runtime_.CreateScene("Meni scena", 0);
        // The queue is static, but it is this component, stepped with the scene, that runs its
        // actions; without it the queued writes would stay pending.
        queue_ = &GameObject::Create("DoOnMainThread")->AddComponent<DoOnMainThread>();
    }

    // Set-up recognises the main menu by an object of this name; the scene's name alone is not
    // enough.
    void InMainMenu() { GameObject::Create("MENI prvi"); }

    // The queued settings writes happen in the next frame.
    void NextFrame() { runtime_.Step(); }

    Runtime runtime_;
    DoOnMainThread* queue_ = nullptr;
};

TEST_F(MyPlayerTest, FirstSetUpInTheMainMenuCreatesTheWallet) {
    InMainMenu();
    MyPlayer::SetPlayer();
    EXPECT_EQ(MyPlayer::myMoney, 1000);
    EXPECT_EQ(MyPlayer::myUser, "guest");
    EXPECT_EQ(MyPlayer::myDataUpdateParseList, "clear");
    // Read without a frame in between: the first set-up stores its values directly, not through
    // the queue.
    EXPECT_EQ(PlayerPrefs::GetInt("myMoney"), 1000);
    EXPECT_EQ(PlayerPrefs::GetInt("isFirstStartPlayer"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("user"), "guest");
    EXPECT_EQ(PlayerPrefs::GetString("dataUpdateParseguest"), "clear");
    EXPECT_EQ(PlayerPrefs::GetString("dataUpdate_guest"), "-");
}

TEST_F(MyPlayerTest, LaterSetUpsLoadTheWalletAndFreeOwnedItems) {
    // The catalogue has to be loaded before set-up, which changes prices in the items already
    // parsed.
    Parser::readXMLShopItems(kCatalogue);
    // This flag marks the wallet as existing, so set-up loads the 250 coins instead of granting
    // 1000.
    PlayerPrefs::SetInt("isFirstStartPlayer", 1);
    PlayerPrefs::SetInt("myMoney", 250);
    PlayerPrefs::SetString("user", "guest");
    PlayerPrefs::SetString("dataUpdateParseguest", "lak_2");
    PlayerPrefs::SetInt("lak_2_guest", 1);
    InMainMenu();
    LogCapture log;
    MyPlayer::SetPlayer();
    EXPECT_EQ(MyPlayer::myMoney, 250);
    // Index 1 is lak_2, listed at 50 and now free because it is owned; lak_3 at index 2 has no key
    // and keeps its 100.
    EXPECT_EQ((*Parser::GetCategoryShop<LakItem>("LAKOVI"))[1]->price, 0);
    EXPECT_EQ((*Parser::GetCategoryShop<LakItem>("LAKOVI"))[2]->price, 100);
    EXPECT_TRUE(log.Contains(
        LogType::Log, "START-------------------------------------------- !!!guest !!! lak_2"));
}

// The first-start flag must stay unset here. Were it written outside the menu, the next set-up
// would load a wallet that was never created.
TEST_F(MyPlayerTest, OutsideTheMainMenuSetUpDoesNothing) {
    MyPlayer::SetPlayer();
    EXPECT_EQ(MyPlayer::myMoney, 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("isFirstStartPlayer"));
    EXPECT_FALSE(PlayerPrefs::HasKey("myMoney"));
}

TEST_F(MyPlayerTest, PurchasesSpendCoinsAndRecordOwnership) {
    InMainMenu();
    MyPlayer::SetPlayer();
    // The rows share one wallet, so their order matters. A price of 1001 exceeds the 1000 coins
    // and a missing id is refused even at price 0. A then takes the balance to exactly 0, B is
    // still bought because it costs nothing, and C fails for one coin. The first purchase replaces
    // the word "clear" in the list; later ids are joined with '#'.
    const struct {
        std::optional<std::string> id;
        std::int32_t price;
        bool bought;
        std::int32_t balance;
        std::string list;
        bool owned;
    } cases[] = {
        {"A", 1001, false, 1000, "clear", false}, {std::nullopt, 0, false, 1000, "clear", false},
        {"A", 1000, true, 0, "A", true},          {"B", 0, true, 0, "A#B", true},
        {"C", 1, false, 0, "A#B", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Parser::buyItem(c.id, c.price), c.bought) << c.id.value_or("no id");
        NextFrame();
        EXPECT_EQ(MyPlayer::myMoney, c.balance);
        EXPECT_EQ(PlayerPrefs::GetInt("myMoney"), c.balance);
        EXPECT_EQ(MyPlayer::myDataUpdateParseList, c.list);
        EXPECT_EQ(PlayerPrefs::GetString("dataUpdateParseguest"), c.list);
        // Without an id there is no key to look up. After a refused purchase the key reads as 0.
        if (c.id) {
            EXPECT_EQ(PlayerPrefs::GetInt(*c.id + "_guest"), c.owned ? 1 : 0);
        }
    }
}

TEST_F(MyPlayerTest, FreeItemsNeverIncludeTattoos) {
    Parser::readXMLShopItems(kCatalogue);
    // The ownership keys end in the user name, so it must be set before SetFreeItems looks them
    // up.
    MyPlayer::myUser = "guest";
    for (const char* id :
         {"lak_3", "cirkon_2", "stiker_2", "patern_2", "stencil_2", "jewel_2", "tattoo_1"}) {
        PlayerPrefs::SetInt(std::string(id) + "_guest", 1);
    }
    Parser::SetFreeItems();
    EXPECT_EQ((*Parser::GetCategoryShop<LakItem>("LAKOVI"))[2]->price, 0);
    EXPECT_EQ((*Parser::GetCategoryShop<LakItem>("LAKOVI"))[1]->price, 50);
    EXPECT_EQ((*Parser::GetCategoryShop<CirkonItem>("CIRKONI"))[1]->price, 0);
    EXPECT_EQ((*Parser::GetCategoryShop<StikerItem>("STICKERS"))[1]->price, 0);
    EXPECT_EQ((*Parser::GetCategoryShop<PaternItem>("PATERNS"))[1]->price, 0);
    EXPECT_EQ((*Parser::GetCategoryShop<StencilItem>("STENCIL"))[1]->price, 0);
    EXPECT_EQ((*Parser::GetCategoryShop<JewelItem>("JEWELS"))[1]->price, 0);
    // tattoo_1 has its ownership key set like the others, yet keeps its price of 60.
    EXPECT_EQ((*Parser::GetCategoryShop<TattooItem>("TATTOO"))[1]->price, 60);
}

TEST_F(MyPlayerTest, TheInstallRewardOverwritesTheStoredBalanceWithoutSetUp) {
    PlayerPrefs::SetInt("myMoney", 5000);
    MyPlayer::AddMoney(300);
    EXPECT_EQ(PlayerPrefs::GetInt("myMoney"), 300);
}

TEST_F(MyPlayerTest, QueuedActionsRunInOrderInTheNextFrame) {
    std::vector<int> ran;
    DoOnMainThread::ExecuteOnMainThread.push([&] {
        ran.push_back(1);
        // The queue must accept a push from a running action. The new action goes behind the
        // waiting one, so the order is 1, 2, 3, and the same frame goes on until the queue is
        // empty.
        DoOnMainThread::ExecuteOnMainThread.push([&] { ran.push_back(3); });
    });
    DoOnMainThread::ExecuteOnMainThread.push([&] { ran.push_back(2); });
    EXPECT_TRUE(ran.empty());
    NextFrame();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(DoOnMainThread::ExecuteOnMainThread.empty());

    MyPlayer::myUser = "someone";
    MyPlayer::myDataUpdateAt = "2026";
    MyPlayer::SetMyUser();
    MyPlayer::SetMyDataUpdateAt();
    // Both setters have only queued their writes so far; the settings change with the next frame.
    EXPECT_FALSE(PlayerPrefs::HasKey("user"));
    NextFrame();
    EXPECT_EQ(PlayerPrefs::GetString("user"), "someone");
    EXPECT_EQ(PlayerPrefs::GetString("dataUpdate_someone"), "2026");
}

} // namespace
