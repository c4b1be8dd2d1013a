/*
 * Checks what happens to gifts and notifications when the game resumes: the start and reward times
 * are stored, a pending install reward is paid into the wallet, and notifications go out through
 * the host. Most tests set up keys in PlayerPrefs, call Resume(), and read the keys back, so the
 * settings store is both input and result. The wallet loads only while the scene holds the "MENI
 * prvi" object, and the reward depends on that. Notifications are checked against a recording host
 * and, on a private session bus, against a real desktop service.
 */
#include "game/services/GiftLogic.h"
#include "game/core/GameComponents.h"
#include "game/core/GameState.h"
#include "game/storage/MyPlayer.h"
#include "game/storage/SaveDate.h"
#include "game/text/LanguageManager.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/RecordingHost.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/log/Debug.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"

#include "support/RecordingNotificationServer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The main menu (its "MENI prvi" card lets the wallet load) with the gifts on "ScriptsHolder",
// over a settings store of its own.
class GiftLogicTest : public ::testing::Test {
protected:
    // The order matters: the state is reset and the components registered first, and the store is
    // open before any scene object exists, so nothing made here can touch settings left open by
    // another test.
    GiftLogicTest() {
        GameState::Reset();
        RegisterAllComponents();
        PlayerPrefs::Open((dir / "prefs.sqlite").string());
        runtime.CreateScene("Meni scena", 0);
        menuCard = GameObject::Create("MENI prvi");
        gifts = &GameObject::Create("ScriptsHolder")->AddComponent<GiftLogic>();
    }
    // This body runs before the members are destroyed, so the store is closed while its directory
    // still exists.
    ~GiftLogicTest() override {
        Host::Install(nullptr);
        PlayerPrefs::Close();
        GameState::Reset();
    }
    void Resume() { gifts->OnApplicationPause(false); }
    // Tells a missing key from a stored 0, which the reward table needs: a start without the flag
    // must not create one.
    static std::optional<int> Flag() {
        return PlayerPrefs::HasKey("DownLoadInstall")
                   ? std::optional<int>(PlayerPrefs::GetInt("DownLoadInstall"))
                   : std::nullopt;
    }

    // Declared first so that it is destroyed last, after the runtime and its objects.
    TempDir dir;
    Runtime runtime;
    GameObject* menuCard = nullptr;
    GiftLogic* gifts = nullptr;
};

TEST_F(GiftLogicTest, TheFirstResumeWritesBothTimesWithOneMomentAndLaterOnesKeepThem) {
    // Going into pause must not write the times; only the resume does.
    gifts->OnApplicationPause(true);
    EXPECT_FALSE(PlayerPrefs::HasKey("LastStartTime"));
    Resume();
    const std::string start = PlayerPrefs::GetString("LastStartTime");
    EXPECT_TRUE(SaveDate::Parse(start).has_value()) << start;
    EXPECT_EQ(PlayerPrefs::GetString("LastDailyRewards"), start);
    // An old date stands out, so the next resume would show if it overwrote a time already stored.
    PlayerPrefs::SetString("LastStartTime", "2024-01-02 03:04:05");
    Resume();
    EXPECT_EQ(PlayerPrefs::GetString("LastStartTime"), "2024-01-02 03:04:05");
    EXPECT_EQ(PlayerPrefs::GetString("LastDailyRewards"), start);
}

TEST_F(GiftLogicTest, OnlySetDailyMovesTheDailyRewardTime) {
    PlayerPrefs::SetString("LastDailyRewards", "2024-01-02 03:04:05");
    // An unknown or empty mode has to leave the stored time as it is, just like the named modes
    // other than "setDaily".
    for (const std::string mode : {"setDreske", "", "checkAll"}) {
        gifts->GetServerTime(mode);
        EXPECT_EQ(PlayerPrefs::GetString("LastDailyRewards"), "2024-01-02 03:04:05") << mode;
    }
    gifts->GetServerTime("setDaily");
    EXPECT_NE(PlayerPrefs::GetString("LastDailyRewards"), "2024-01-02 03:04:05");
    EXPECT_TRUE(SaveDate::Parse(PlayerPrefs::GetString("LastDailyRewards")).has_value());
}

TEST_F(GiftLogicTest, TheInstallRewardIsPaidOnceAndOnlyForTheFlagOne) {
    struct Case {
        // Only 1 means a reward is due. Paying adds 300 coins and sets the flag to 0; 2, 0 and a
        // missing key stay as they were.
        std::optional<int> flag;
        bool walletStored; // of 1000 coins; otherwise this start creates it with 1000
        std::int32_t coins;
        std::optional<int> flagAfter;
    };
    const Case cases[] = {
        {1, true, 1300, 0},
        {1, false, 1300, 0},
        {2, true, 1000, 2},
        {0, true, 1000, 0},
        {std::nullopt, true, 1000, std::nullopt},
    };
    for (const Case& c : cases) {
        // The store and the state in memory are both cleared, otherwise the wallet loaded for the
        // previous case would carry over into this one.
        PlayerPrefs::DeleteAll();
        GameState::Reset();
        // Without these keys the resume has to create the wallet first and then pay, so the result
        // is 1000 + 300 and not just one of the two.
        if (c.walletStored) {
            PlayerPrefs::SetInt("isFirstStartPlayer", 1);
            PlayerPrefs::SetInt("myMoney", 1000);
            PlayerPrefs::SetString("user", "guest");
        }
        if (c.flag) {
            PlayerPrefs::SetInt("DownLoadInstall", *c.flag);
        }
        PlayerPrefs::Save();
        Resume();
        // The second resume finds the flag at 0, so the coins stay at 1300 instead of reaching
        // 1600.
        Resume();
        // Paid and cleared in the same committed write: a new session reads both.
        PlayerPrefs::Close();
        PlayerPrefs::Open((dir / "prefs.sqlite").string());
        EXPECT_EQ(PlayerPrefs::GetInt("myMoney"), c.coins) << c.flag.value_or(-1);
        EXPECT_EQ(Flag(), c.flagAfter) << c.flag.value_or(-1);
    }
}

TEST_F(GiftLogicTest, TheRewardWaitsWhileTheSceneDoesNotLoadTheWallet) {
    PlayerPrefs::SetInt("isFirstStartPlayer", 1);
    PlayerPrefs::SetInt("myMoney", 500);
    PlayerPrefs::SetString("user", "guest");
    PlayerPrefs::SetInt("DownLoadInstall", 1);
    Object::DestroyImmediate(menuCard); // the design scene: no wallet read
    Resume();
    EXPECT_EQ(PlayerPrefs::GetInt("myMoney"), 500);
    // The flag stays at 1, so the reward is put off and not lost.
    EXPECT_EQ(Flag(), 1);
    // A new object with the same name is enough to let the wallet load; menuCard still points to
    // the destroyed one and must not be used.
    GameObject::Create("MENI prvi");
    Resume();
    // 500 + 300, read from the wallet in memory this time.
    EXPECT_EQ(MyPlayer::myMoney, 800);
    EXPECT_EQ(Flag(), 0);
}

TEST_F(GiftLogicTest, EachKindHasItsIdAndTheLanguagesText) {
    auto recording = std::make_unique<RecordingHost>();
    RecordingHost* host = recording.get();
    Host::Install(std::move(recording));
    LanguageManager::notificationText = "Nouveaux modèles !";
    const std::vector<std::pair<std::string, std::int32_t>> kinds = {
        {"backGame", 1112330},     {"novaDreska", 1112331}, {"nextOnSale", 1112332},
        {"dailyRewards", 1112333}, {"anything", 1112334},
    };
    // The kind itself is not sent. The host gets the text, the period in seconds and the id, so
    // the id is all that tells one kind from another.
    for (const auto& [kind, id] : kinds) {
        host->calls.clear();
        gifts->SendNotification(kind, 3600);
        ASSERT_EQ(host->calls.size(), 1u) << kind;
        EXPECT_EQ(host->calls[0].method, "SendNotification");
        EXPECT_EQ(host->calls[0].arguments,
                  (std::vector<HostArgument>{std::string("Nouveaux modèles !"), 3600, id}))
            << kind;
    }
}

TEST_F(GiftLogicTest, AFailedNotificationIsLoggedAndTheGameGoesOn) {
    auto recording = std::make_unique<RecordingHost>();
    recording->failing = {"SendNotification"};
    Host::Install(std::move(recording));
    LogCapture log;
    gifts->SendNotification("backGame", 60);
    bool logged = false;
    // The failure is reported as an ordinary log line, and other lines may stand beside it, so the
    // search goes through all of them. No text was set in this test, so the default one is
    // expected.
    for (const std::string& line : log.Messages(LogType::Log)) {
        logged =
            logged || line.starts_with("!!!!!!!!!!!!!!!!!!!!!!!!!!! ERROR Saljem notifikaciju: " +
                                       std::string(LanguageManager::kDefaultNotification) +
                                       " - za period: 60 s");
    }
    EXPECT_TRUE(logged);
}

// Over the desktop host to a notification service on a private session bus
// (the ctest game.services.notifications).
TEST_F(GiftLogicTest, ANotificationReachesTheDesktopServiceWithItsKindsId) {
    if (!RecordingNotificationServer::OnPrivateBus()) {
        GTEST_SKIP() << "runs under dbus-run-session (the ctest game.services.notifications)";
    }
    RecordingNotificationServer server;
    ASSERT_TRUE(server.Start());
    Host::Install(std::make_unique<DesktopHost>());
    LanguageManager::notificationText = "Your daily gift is waiting";
    // The repeated kind comes last, with another kind between, so a replacement has to go by id
    // and not simply by the latest notification.
    gifts->SendNotification("dailyRewards", 0);
    gifts->SendNotification("nextOnSale", 0);
    gifts->SendNotification("dailyRewards", 0);
    const auto received = server.received();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].body, "Your daily gift is waiting");
    EXPECT_EQ(received[0].gameId, 1112333);
    // 0 means that the notification replaces none.
    EXPECT_EQ(received[0].replaces, 0u);
    // Another kind stands beside it; the same kind replaces the one the service numbered 101.
    EXPECT_EQ(received[1].gameId, 1112332);
    EXPECT_EQ(received[1].replaces, 0u);
    EXPECT_EQ(received[2].gameId, 1112333);
    EXPECT_EQ(received[2].replaces, 101u);
}

} // namespace
