#pragma once

#include "platform/host/AnalyticsLog.h"
#include "platform/host/Host.h"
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
// desktop's notification service. The advert calls are answered as by an advert service that
// never has an advert to show. The outcome of a picture call or a link reaches the player as a
// message to the menu manager's alert (kAlertObject, kAlertMethod).
class DesktopHost : public Host {
public:
    static constexpr const char* kAlertObject = "ScriptsHolder";
    static constexpr const char* kAlertMethod = "ShowHostAlert";
    // The advert bridge's object and its answer to "isActionLoaded".
    static constexpr const char* kAdvertObject = "TessaroCMS";

    // Puts text on the clipboard; false when it cannot (no window: no clipboard).
    using Clipboard = std::function<bool(const std::string& text)>;

    explicit DesktopHost(Clipboard clipboard = {}, DesktopHostFolders folders = {});

    bool Call(std::string_view method, std::span<const HostArgument> arguments,
              std::string* error) override;
    // Sends the notifications that are due and reports programs that failed, then hands over
    // the messages.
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
    // Shows the folder in the file manager, or opens it with xdg-open.
    bool Reveal(const std::string& file, std::string* how);
    void Alert(std::string text);
    void ReportFailures(const std::vector<std::string>& failures);

    Clipboard clipboard_;
    DesktopHostFolders folders_;
    AnalyticsLog analytics_;
    Notifications notifications_;
    ProgramStarter programs_;
    std::vector<HostMessage> messages_;
};
