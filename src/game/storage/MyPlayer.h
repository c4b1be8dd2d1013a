#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The player's coin wallet and local identity, mirrored in the settings store: "myMoney",
// "user", "dataUpdateParse" + user (ids bought on this device, joined with "#"),
// "dataUpdate_" + user, and "isFirstStartPlayer" once the wallet is set up. Main thread only.
class MyPlayer {
public:
    MyPlayer() = delete;

    static inline std::int32_t isFirstStart = 0;
    static inline std::int32_t myMoney = 0;
    static inline std::optional<std::string> myUser;
    // "clear" while nothing has been bought.
    static inline std::optional<std::string> myDataUpdateParseList;
    static inline std::optional<std::string> myDataUpdateAt;
    // The balance display, moneyText, joins these fields once the UI has a text component;
    // nothing would set it, so no balance is shown either way.

    // Loads the wallet, or creates it (1000 coins, user "guest") the first time. Only in the
    // main menu scene (the one with "MENI prvi"); elsewhere it does nothing.
    static void SetPlayer();
    // Persists myMoney; pare is the change just applied (0 when only saving).
    static void SetMyMoney(std::int32_t pare);
    static void AddMoney(std::int32_t pare);
    static void SpentMoney(std::int32_t pare);
    static bool isEnoughMoney(std::int32_t pare);

    // Store "user", "dataUpdateParse" + user and "dataUpdate_" + user from the fields above, on
    // the main-thread queue (DoOnMainThread), so the store happens in the next frame.
    static void SetMyUser();
    static void SetMyDataUpdateParse();
    static void SetMyDataUpdateAt();
};
