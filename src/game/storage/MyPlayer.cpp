/*
 * Keeps the wallet in static fields and copies it to PlayerPrefs. SetPlayer fills the fields
 * first, by loading or creating; AddMoney and SpentMoney then change myMoney and store it at once
 * through SetMyMoney. The identity setters instead queue their writes for the main thread.
 */
#include "game/storage/MyPlayer.h"

#include "game/menus/SoundManager.h"

#include "game/storage/DoOnMainThread.h"
#include "game/storage/Parser.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/log/Debug.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <limits>

namespace {

std::string User() {
    return MyPlayer::myUser.value_or("");
}

// Balances stay inside int32 whatever amounts come in.
std::int32_t Clamped(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// The user must be read before the two keys that contain its name.
void LoadWallet() {
    MyPlayer::myMoney = PlayerPrefs::GetInt("myMoney");
    MyPlayer::myUser = PlayerPrefs::GetString("user");
    MyPlayer::myDataUpdateParseList = PlayerPrefs::GetString("dataUpdateParse" + User());
    MyPlayer::myDataUpdateAt = PlayerPrefs::GetString("dataUpdate_" + User());
    Parser::SetFreeItems();
    Debug::Log("START-------------------------------------------- !!!" + User() + " !!! " +
               MyPlayer::myDataUpdateParseList.value_or(""));
}

// The balance is not stored here; SetPlayer's closing SetMyMoney call writes the 1000 coins.
void CreateWallet() {
    MyPlayer::myMoney = 1000;
    MyPlayer::myUser = "guest";
    MyPlayer::myDataUpdateParseList = "clear";
    PlayerPrefs::SetInt("isFirstStartPlayer", 1);
    PlayerPrefs::SetString("dataUpdateParse" + User(), "clear");
    PlayerPrefs::SetString("user", User());
    PlayerPrefs::SetString("dataUpdate_" + User(), "-");
    PlayerPrefs::Save();
}

} // namespace

void MyPlayer::SetPlayer() {
    if (GameObject::Find("MENI prvi") == nullptr) {
        return;
    }
    isFirstStart = PlayerPrefs::GetInt("isFirstStartPlayer");
    if (isFirstStart != 0) {
        LoadWallet();
    } else {
        CreateWallet();
    }
    SetMyMoney(0);
}

// Stores the myMoney field and ignores the argument, so callers must update the field first.
void MyPlayer::SetMyMoney(std::int32_t /*pare*/) {
    Debug::Log("Pauza");
    PlayerPrefs::SetInt("myMoney", myMoney);
    PlayerPrefs::Save();
    // A balance display (moneyText) would be refreshed here; no screen shows one.
}

void MyPlayer::AddMoney(std::int32_t pare) {
    // Added in 64 bits, then clamped: 2147483000 + 1000 becomes 2147483647 rather than wrapping.
    myMoney = Clamped(std::int64_t{myMoney} + pare);
    SetMyMoney(pare);
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayAddMoney();
    }
}

// Does not check the balance, which can go below zero; isEnoughMoney is the test to make
// beforehand.
void MyPlayer::SpentMoney(std::int32_t pare) {
    myMoney = Clamped(std::int64_t{myMoney} - pare);
    SetMyMoney(Clamped(-std::int64_t{pare}));
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayBuy();
    }
}

bool MyPlayer::isEnoughMoney(std::int32_t pare) {
    // Spending the exact balance is allowed: 1000 - 1000 gives 0, which passes.
    return std::int64_t{myMoney} - pare >= 0;
}

void MyPlayer::SetMyUser() {
    DoOnMainThread::ExecuteOnMainThread.push([] { PlayerPrefs::SetString("user", User()); });
}

// Both the user and the list are read when the queued job runs, so a change made before then
// decides the key and the value.
void MyPlayer::SetMyDataUpdateParse() {
    DoOnMainThread::ExecuteOnMainThread.push([] {
        PlayerPrefs::SetString("dataUpdateParse" + User(), myDataUpdateParseList.value_or(""));
    });
}

void MyPlayer::SetMyDataUpdateAt() {
    DoOnMainThread::ExecuteOnMainThread.push(
        [] { PlayerPrefs::SetString("dataUpdate_" + User(), myDataUpdateAt.value_or("")); });
}
