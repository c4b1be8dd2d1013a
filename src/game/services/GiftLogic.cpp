/*
 * Handles the gift side of returning to the game and schedules notifications through the host. On
 * resume, OnApplicationPause has GetServerTime fill in missing time stamps and then pays the
 * install reward if one is owed. Both steps keep their state in PlayerPrefs, and the coins go to
 * the wallet in MyPlayer. SendNotification stands apart from this path and stores nothing.
 */
#include "game/services/GiftLogic.h"

#include "game/core/SC.h"
#include "game/menus/MenuManager.h"
#include "game/services/AndroidExtension.h"
#include "game/storage/MyPlayer.h"
#include "game/storage/SaveDate.h"
#include "game/text/LanguageManager.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/log/Debug.h"

#include <ctime>
#include <map>

namespace {

std::string Now() {
    return SaveDate::Format(SaveDate::Now());
}

// Serves only the log line in SendNotification; the host is given the number of seconds, not this
// time.
std::string NowPlus(std::int32_t seconds) {
    const std::time_t due = std::time(nullptr) + seconds;
    return SaveDate::Format(SaveDate::FromLocalTime(due));
}

// The coins go only onto a wallet this run has loaded (or created on the first start): added to
// the 0 of a wallet not yet read, they would replace the player's stored balance.
bool WalletLoaded() {
    if (!MyPlayer::myUser) {
        MyPlayer::SetPlayer();
    }
    // Asked again after SetPlayer, since loading may still leave no wallet.
    return MyPlayer::myUser.has_value();
}

} // namespace

// Kinds not listed share the id 1112334, while "backGame", for example, has 1112330 to itself.
std::int32_t GiftLogic::NotificationId(std::string_view kind) {
    static const std::map<std::string_view, std::int32_t, std::less<>> ids = {
        {"backGame", 1112330},
        {"novaDreska", 1112331},
        {"nextOnSale", 1112332},
        {"dailyRewards", 1112333},
    };
    const auto found = ids.find(kind);
    return found == ids.end() ? 1112334 : found->second;
}

void GiftLogic::OnApplicationPause(bool paused) {
    if (paused) {
        return;
    }
    Debug::Log(std::string(100, '_') + "CheckAllNotification()");
    GetServerTime("checkAll");
    PayInstallReward();
}

void GiftLogic::PayInstallReward() {
    // Only a stored 1 means that the reward is owed. Paying sets it to 0, so later resumes end
    // here.
    if (!PlayerPrefs::HasKey(kDownLoadInstall) || PlayerPrefs::GetInt(kDownLoadInstall) != 1) {
        return;
    }
    // Returns with the flag still at 1, so the next resume tries again.
    if (!WalletLoaded()) {
        Debug::Log("the install reward waits for the wallet, which this scene does not load");
        return;
    }
    // The cleared flag waits in the store's open transaction; the wallet's save commits it with
    // the new balance, so a crash pays either both or neither.
    PlayerPrefs::SetInt(kDownLoadInstall, 0);
    MyPlayer::AddMoney(kInstallReward);
    // The coins are already paid at this point; without a menu only the message is left out.
    if (MenuManager* menu = SC::menuManager.get()) {
        menu->ShowAlertWithMessageAndComment(
            kCoinsAlert, "Thank you for installing: " + std::to_string(kInstallReward) + " coins!");
    }
}

// "checkAll" fills in stamps that are missing, while "setDaily" overwrites the daily one. Any
// other mode does nothing.
void GiftLogic::GetServerTime(const std::string& mode) {
    if (mode == "checkAll") {
        CheckGiftLogic();
    } else if (mode == "setDaily") {
        PlayerPrefs::SetString(kLastDailyRewards, Now());
        PlayerPrefs::Save();
    }
}

void GiftLogic::CheckGiftLogic() {
    // Taken once, so both stamps are equal when neither existed before.
    const std::string now = Now();
    const std::string head = "+" + std::string(44, '-') + " Set________START_________";
    bool wrote = false;
    for (const std::string_view key : {kLastStartTime, kLastDailyRewards}) {
        // An existing stamp is kept, so after the first run this loop writes nothing and the save
        // below is skipped.
        if (!PlayerPrefs::HasKey(key)) {
            Debug::Log(head + std::string(key) + ": " + now);
            PlayerPrefs::SetString(key, now);
            wrote = true;
        }
    }
    if (wrote) {
        PlayerPrefs::Save();
    }
}

// The text argument is the kind that selects the id, not what the player reads; that comes from
// LanguageManager. For "dailyRewards" and 3600 the host gets that message, 3600 and 1112333.
void GiftLogic::SendNotification(const std::string& text, std::int32_t secDuration) {
    Debug::Log(std::string(54, '.') + "SendNotification " + text + " : " + NowPlus(secDuration));
    const std::string& message = LanguageManager::notificationText;
    if (!AndroidExtension::CallMethod("SendNotification", message, secDuration,
                                      NotificationId(text))) {
        Debug::Log("!!!!!!!!!!!!!!!!!!!!!!!!!!! ERROR Saljem notifikaciju: " + message +
                   " - za period: " + std::to_string(secDuration) + " s");
    }
}

// SendNotification is not registered here, so these names do not reach it; C++ code calls it
// directly.
void GiftLogic::RegisterMethods(MethodRegistry<GiftLogic>& r) {
    r.Method("OnApplicationPause", &GiftLogic::OnApplicationPause);
    r.Method("GetServerTime", &GiftLogic::GetServerTime);
    r.Method("CheckGiftLogic", &GiftLogic::CheckGiftLogic);
}
