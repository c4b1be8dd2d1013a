#pragma once

#include "platform/host/AnalyticsLog.h"
#include "platform/host/Host.h"
#include "platform/host/HostSettings.h"
#include "platform/host/Notifications.h"
#include "platform/host/ProgramStarter.h"

#include <functional>
#include <string>
#include <vector>

// Where the desktop host writes.
struct DesktopHostFolders {
    std::string pictures; // empty: PicturesFolder::Find() at each save
    std::string analyticsLog = AnalyticsLog::DefaultPath();
};

// The host on a Linux desktop: what a phone's host does, done with the desktop's own services.
// "SaveToSD" copies the photo into the pictures folder, "ShareToAll" puts the photo's path and
// the link on the clipboard and shows the file in the file manager, links and e-mail open
// through xdg-open, "flurryAnalytics" appends to a local log, "SendNotification" goes to the
// desktop's notification service. The advert calls are answered as by a host without an advert
// network: the service is ready, there is no banner, no placement is ever loaded, the time asked
// for is the local time, and the action "Exit" asks the player whether to quit (kQuitMethod on
// kAlertObject). The outcome of a picture call or a link reaches the player as a message to the
// menu manager's alert (kAlertObject, kAlertMethod). With the setting install-reward, the first
// run of an installation flags the install reward in the settings store ("DownLoadInstall" = 1),
// as a phone's host does; the game pays it on its next resume.
class DesktopHost : public Host {
public:
    static constexpr const char* kAlertObject = "ScriptsHolder";
    static constexpr const char* kAlertMethod = "ShowHostAlert";
    static constexpr const char* kQuitMethod = "AskQuitGame";
    // The advert bridge's object, which the advert answers go to.
    static constexpr const char* kAdvertObject = "TessaroCMS";
    static constexpr const char* kInstallRewardKey = "DownLoadInstall";

    // Puts text on the clipboard; false when it cannot (no window: no clipboard).
    using Clipboard = std::function<bool(const std::string& text)>;

    explicit DesktopHost(Clipboard clipboard = {}, DesktopHostFolders folders = {},
                         HostSettings settings = HostSettings::Find());

    bool Call(std::string_view method, std::span<const HostArgument> arguments,
              std::string* error) override;
    // Sends the notifications that are due and reports programs that failed, then hands over
    // the messages. The first call flags the install reward when the settings offer it and the
    // settings store has never had the flag.
    std::vector<HostMessage> TakeMessages() override;
    bool OpenURL(std::string_view url, std::string* error) override;

    // Waits for every program started so far to end (tests; the game never waits for them).
    void WaitForPrograms();

private:
    using Arguments = std::span<const HostArgument>;
    bool SaveToSD(Arguments arguments, std::string* error);
    bool ShareToAll(Arguments arguments, std::string* error);
    bool SendNotification(Arguments arguments, std::string* error);
    bool FlurryAnalytics(Arguments arguments, std::string* error);
    bool AdvertCall(std::string_view method, Arguments arguments, std::string* error);
    void OfferInstallReward();
    // Shows the folder in the file manager, or opens it with xdg-open.
    bool Reveal(const std::string& file, std::string* how);
    void Alert(std::string text);
    void ReportFailures(const std::vector<std::string>& failures);

    Clipboard clipboard_;
    DesktopHostFolders folders_;
    HostSettings settings_;
    bool rewardChecked_ = false;
    AnalyticsLog analytics_;
    Notifications notifications_;
    ProgramStarter programs_;
    std::vector<HostMessage> messages_;
};
