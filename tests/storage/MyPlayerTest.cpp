/*
 * Tests how the wallet, the list of owned items and the shop prices pass between static fields and
 * PlayerPrefs. SetPlayer acts only when the main menu's marker object exists; it then stores
 * starting values or loads saved ones, depending on a first-start flag. Purchases and the user
 * setters are followed by a stepped frame before their stored values are checked, because settings
 * writes go through the DoOnMainThread queue. Shop items have to be read in before a test can
 * check their prices.
 */
#include "StorageFixture.h"

#include "platform/log/Debug.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/GameObject.h"
#include "storage/DoOnMainThread.h"

#include <gmock/gmock.h>

namespace {

class MyPlayerTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        // The scene comes first, so that the queue's object has a scene to live in and its
        // component runs when the runtime steps.
        runtime_.CreateScene("Meni scena", 0);
        queue_ = &GameObject::Create("DoOnMainThread")->AddComponent<DoOnMainThread>();
    }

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
    // No frame has passed since SetPlayer, so the first set-up has to store its values at once and
    // not through the queue.
    EXPECT_EQ(PlayerPrefs::GetInt("myMoney"), 1000);
    EXPECT_EQ(PlayerPrefs::GetInt("isFirstStartPlayer"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("user"), "guest");
    // The user's name is part of the key, so each user has a separate list.
    EXPECT_EQ(PlayerPrefs::GetString("dataUpdateParseguest"), "clear");
    EXPECT_EQ(PlayerPrefs::GetString("dataUpdate_guest"), "-");
}

TEST_F(MyPlayerTest, LaterSetUpsLoadTheWalletAndFreeOwnedItems) {
    // Set-up lowers prices on items that are already loaded, so the shop has to be read first.
    Parser::readXMLShopItems();
    // Selects the loading path; without the flag the set-up would start a new wallet with 1000
    // coins instead of keeping 250.
    PlayerPrefs::SetInt("isFirstStartPlayer", 1);
    PlayerPrefs::SetInt("myMoney", 250);
    PlayerPrefs::SetString("user", "guest");
    PlayerPrefs::SetString("dataUpdateParseguest", "lak_2");
    PlayerPrefs::SetInt("lak_2_guest", 1);
    InMainMenu();
    LogCapture log;
    MyPlayer::SetPlayer();
    EXPECT_EQ(MyPlayer::myMoney, 250);
    // lak_2 is owned and becomes free, while its neighbour keeps its price of 100.
    EXPECT_EQ((*Parser::GetCategoryShop<LakItem>("LAKOVI"))[1]->price, 0);
    EXPECT_EQ((*Parser::GetCategoryShop<LakItem>("LAKOVI"))[2]->price, 100);
    EXPECT_TRUE(log.Contains(
        LogType::Log, "START-------------------------------------------- !!!guest !!! lak_2"));
}

TEST_F(MyPlayerTest, OutsideTheMainMenuSetUpDoesNothing) {
    MyPlayer::SetPlayer();
    EXPECT_EQ(MyPlayer::myMoney, 0);
    // Looks for the keys themselves, because a missing integer reads as 0 and would look like a
    // stored zero.
    EXPECT_FALSE(PlayerPrefs::HasKey("isFirstStartPlayer"));
    EXPECT_FALSE(PlayerPrefs::HasKey("myMoney"));
}

TEST_F(MyPlayerTest, PurchasesSpendCoinsAndRecordOwnership) {
    InMainMenu();
    MyPlayer::SetPlayer();
    // The rows share one wallet and depend on their order. From 1000 coins, 1001 is refused and
    // exactly 1000 is accepted; at a balance of 0 a free item still succeeds, but a price of 1
    // fails. A missing id is refused even at price 0. The first purchase replaces "clear", and
    // later ones are joined with '#'.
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
        if (c.id) {
            EXPECT_EQ(PlayerPrefs::GetInt(*c.id + "_guest"), c.owned ? 1 : 0);
        }
    }
}

TEST_F(MyPlayerTest, FreeItemsNeverIncludeTattoos) {
    Parser::readXMLShopItems();
    // Set by hand because SetPlayer isn't called here; the ownership keys below end in this name.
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
    EXPECT_EQ((*Parser::GetCategoryShop<TattooItem>("TATTOO"))[1]->price, 60);
}

TEST_F(MyPlayerTest, TheInstallRewardOverwritesTheStoredBalanceWithoutSetUp) {
    PlayerPrefs::SetInt("myMoney", 5000);
    // No set-up has loaded the stored 5000, so the reward is added to a balance of 0 and 300 is
    // written.
    MyPlayer::AddMoney(300);
    EXPECT_EQ(PlayerPrefs::GetInt("myMoney"), 300);
}

TEST_F(MyPlayerTest, QueuedActionsRunInOrderInTheNextFrame) {
    std::vector<int> ran;
    // The first action queues another while the queue is being emptied. It lands behind the second
    // action but still runs in the same frame, so the queue drains until it is empty, and an
    // action that kept requeueing itself would hold up the frame for good.
    DoOnMainThread::ExecuteOnMainThread.push([&] {
        ran.push_back(1);
        DoOnMainThread::ExecuteOnMainThread.push([&] { ran.push_back(3); });
    });
    DoOnMainThread::ExecuteOnMainThread.push([&] { ran.push_back(2); });
    EXPECT_TRUE(ran.empty());
    NextFrame();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(DoOnMainThread::ExecuteOnMainThread.empty());

    MyPlayer::myUser = "someone";
    MyPlayer::myDataUpdateAt = "2026";
    // The setters only queue their writes, so the "user" key must be absent until the next frame.
    MyPlayer::SetMyUser();
    MyPlayer::SetMyDataUpdateAt();
    EXPECT_FALSE(PlayerPrefs::HasKey("user"));
    NextFrame();
    EXPECT_EQ(PlayerPrefs::GetString("user"), "someone");
    EXPECT_EQ(PlayerPrefs::GetString("dataUpdate_someone"), "2026");
}

} // namespace
