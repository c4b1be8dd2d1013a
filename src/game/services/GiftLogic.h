#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/MethodTable.h"

#include <cstdint>
#include <string>
#include <string_view>

// The daily-gift markers and the install reward, kept in the settings store, and the one call
// that asks the host for a local notification. A resume (the start, the window regaining focus
// or coming back from the task bar) writes the first start and daily-reward times once and pays
// the install reward the host has flagged under "DownLoadInstall".
class GiftLogic : public Behaviour {
public:
    static constexpr std::string_view kLastStartTime = "LastStartTime";
    static constexpr std::string_view kLastDailyRewards = "LastDailyRewards";
    static constexpr std::string_view kDownLoadInstall = "DownLoadInstall";
    static constexpr std::int32_t kInstallReward = 300;
    // The alert that announces the reward.
    static constexpr std::int32_t kCoinsAlert = 18;

    // The notification id of a kind: the host replaces a waiting or shown notification of the
    // same id, so every kind has its own.
    static std::int32_t NotificationId(std::string_view kind);

    // The platform's pause notification: false is a resume.
    void OnApplicationPause(bool paused);
    // "checkAll" writes the missing markers, "setDaily" restarts the daily-reward time; other
    // modes do nothing.
    void GetServerTime(const std::string& mode);
    void CheckGiftLogic();
    // Asks the host to show the language's notification text after secDuration seconds under
    // the kind's id; a failure is logged.
    void SendNotification(const std::string& text, std::int32_t secDuration);

    static void RegisterMethods(MethodRegistry<GiftLogic>& r);

private:
    void PayInstallReward();
};
