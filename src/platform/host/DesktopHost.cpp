/*
 * Runs the game's named host calls on a Linux desktop and queues what comes back as messages to
 * scene objects. Call picks a handler by name; the handler checks its arguments, does the work and
 * may append to messages_, which the next TakeMessages hands over as one batch. A false return
 * with a reason in *error is for the caller, while Alert queues words for the player. TakeMessages
 * also drives what happens later: delayed notifications go out and started programs are checked
 * there, so it has to be called regularly.
 */
#include "platform/host/DesktopHost.h"

#include "platform/host/FileManagerReveal.h"
#include "platform/host/LinkCheck.h"
#include "platform/host/PicturesFolder.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/log/Debug.h"

#include <ctime>
#include <sys/stat.h>
#include <utility>

namespace {

// The argument list as that many texts, or false with the form the method takes.
bool Texts(std::string_view method, std::span<const HostArgument> arguments, std::size_t count,
           std::vector<std::string>* texts, std::string* error) {
    // The size is compared first, so the loop never indexes past the span. On a mismatch texts may
    // already hold the leading arguments, so callers must not use it after false.
    bool fits = arguments.size() == count;
    for (std::size_t i = 0; fits && i < count; ++i) {
        const auto* text = std::get_if<std::string>(&arguments[i]);
        fits = text != nullptr;
        if (fits) {
            texts->push_back(*text);
        }
    }
    if (!fits) {
        *error = std::string(method) + " takes " + std::to_string(count) + " text argument(s)";
    }
    return fits;
}

// "Pictures/Nail Atelier": the last two parts of the folder, as the player knows it.
std::string ShortFolder(const std::string& folder) {
    // For "/home/ann/Pictures/Nail Atelier" last is the slash before "Nail Atelier" and before the
    // one ahead of "Pictures". With last at 0, last - 1 would wrap round and search the whole text
    // again, so such a folder is returned whole, as is one with no second slash.
    const std::size_t last = folder.rfind('/');
    const std::size_t before =
        last == 0 || last == std::string::npos ? std::string::npos : folder.rfind('/', last - 1);
    return before == std::string::npos ? folder : folder.substr(before + 1);
}

// A file directly under the root has its slash at 0; the plain substr would give an empty text, so
// "/" is returned instead.
std::string FolderOf(const std::string& file) {
    const std::size_t cut = file.rfind('/');
    return cut == std::string::npos || cut == 0 ? "/" : file.substr(0, cut);
}

// Gate for AdvertCall: a name missing here is reported by Call as unknown. The match is exact,
// including the capital in "IsInterstitialReady". A new name also needs a count in
// AdvertArgumentCount, which otherwise assumes one text.
bool IsAdvertMethod(std::string_view method) {
    for (const char* name :
         {"getNativeId", "isActionLoaded", "showBanner", "hideBanner", "startAction",
          "getCurrentTimeFromServer", "getValue", "getValueFromServer", "isVideoReady",
          "IsInterstitialReady", "ShowTessaroCMSInterstitial"}) {
        if (method == name) {
            return true;
        }
    }
    return false;
}

// How many texts the advert method takes ("showBanner" with or without the banner's name).
std::size_t AdvertArgumentCount(std::string_view method, std::size_t given) {
    if (method == "getNativeId" || method == "hideBanner" || method == "getCurrentTimeFromServer") {
        return 0;
    }
    // given matters only here: 0 stays 0 and 1 stays 1, while 3 becomes 1, so that Texts then
    // refuses the call.
    if (method == "showBanner") {
        return given == 0 ? 0 : 1;
    }
    if (method == "getValue" || method == "getValueFromServer") {
        return 2;
    }
    return 1;
}

// The server time's form, "dd.MM.yyyy HH:mm:ss", in local time.
std::string ServerTimeText(std::time_t now) {
    // localtime_r fills this local struct instead of the buffer that localtime shares between
    // callers.
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%d.%m.%Y %H:%M:%S", &local);
    return text;
}

// stat follows symbolic links, so a link to a regular file passes; a folder or a missing path does
// not.
bool IsFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

// Members are initialised in the order the class declares them, so folders_ must stay declared
// ahead of analytics_, which reads its log path from it.
DesktopHost::DesktopHost(Clipboard clipboard, DesktopHostFolders folders, HostSettings settings)
    : clipboard_(std::move(clipboard)), folders_(std::move(folders)), settings_(settings),
      analytics_(folders_.analyticsLog) {}

bool DesktopHost::Call(std::string_view method, std::span<const HostArgument> arguments,
                       std::string* error) {
    if (method == "SaveToSD") {
        return SaveToSD(arguments, error);
    }
    if (method == "ShareToAll") {
        return ShareToAll(arguments, error);
    }
    if (method == "SendNotification") {
        return SendNotification(arguments, error);
    }
    if (method == "flurryAnalytics") {
        return FlurryAnalytics(arguments, error);
    }
    if (IsAdvertMethod(method)) {
        return AdvertCall(method, arguments, error);
    }
    *error = "the desktop host has no method " + std::string(method);
    return false;
}

// The text (the second argument) is what the player is told on success, with the folder.
bool DesktopHost::SaveToSD(Arguments arguments, std::string* error) {
    std::vector<std::string> texts;
    if (!Texts("SaveToSD", arguments, 2, &texts, error)) {
        return false;
    }
    const std::string pictures =
        folders_.pictures.empty() ? PicturesFolder::Find() : folders_.pictures;
    // A failed copy is told twice, through *error to the caller and through an alert to the
    // player; wrong arguments above reach only the caller.
    const PictureCopy copy = PicturesFolder::CopyIn(texts[0], pictures, std::time(nullptr));
    if (!copy.ok) {
        *error = copy.reason;
        Alert("The image was not saved: " + copy.reason + ".");
        return false;
    }
    Debug::Log("the photo was copied to " + copy.path);
    Alert(texts[1] + " to " + ShortFolder(FolderOf(copy.path)));
    return true;
}

bool DesktopHost::ShareToAll(Arguments arguments, std::string* error) {
    std::vector<std::string> texts;
    if (!Texts("ShareToAll", arguments, 2, &texts, error)) {
        return false;
    }
    const std::string& file = texts[0];
    if (!IsFile(file)) {
        *error = "there is no photo to share";
        Alert("Nothing was shared: there is no photo yet.");
        return false;
    }
    // Calling an empty std::function throws, so a host built without a clipboard skips the call
    // and counts as not copied.
    const bool copied = clipboard_ && clipboard_(file + "\n" + texts[1]);
    std::string how;
    const bool shown = Reveal(file, &how);
    // Either half is enough for success. When both fail, how holds the reason Reveal gave; when
    // Reveal succeeds, it holds the place shown to the player.
    if (!copied && !shown) {
        *error = how;
        Alert("The photo could not be shared: " + how + ".");
        return false;
    }
    // Without shown, copied must be true here, so "The photo is at ..." is always followed by the
    // clipboard words.
    std::string text = shown ? "The photo is shown in " + how : "The photo is at " + file;
    text += copied ? "; its path and the link are on the clipboard." : ".";
    Alert(text);
    return true;
}

// Tries the file manager's bus service first and falls back to opening the folder, which does not
// select the file. True after the fallback means only that xdg-open was started; if it fails
// later, ReportFailures raises the alert.
bool DesktopHost::Reveal(const std::string& file, std::string* how) {
    std::string busError;
    if (RevealInFileManager(file, &busError)) {
        *how = "the file manager";
        return true;
    }
    Debug::Log("no file manager service (" + busError + "): opening the folder");
    std::string startError;
    if (programs_.Start({"xdg-open", FolderOf(file)}, &startError)) {
        *how = "its folder";
        return true;
    }
    *how = startError;
    return false;
}

bool DesktopHost::SendNotification(Arguments arguments, std::string* error) {
    // Each pointer is looked up only if the one before it was found, so a non-null id proves that
    // there are three arguments and that all have the right type.
    const auto* text = arguments.size() == 3 ? std::get_if<std::string>(&arguments[0]) : nullptr;
    const auto* delay = text != nullptr ? std::get_if<std::int32_t>(&arguments[1]) : nullptr;
    const auto* id = delay != nullptr ? std::get_if<std::int32_t>(&arguments[2]) : nullptr;
    if (id == nullptr) {
        *error = "SendNotification takes a text, a delay and an id";
        return false;
    }
    return notifications_.Schedule(*text, *delay, *id, Notifications::Clock::now(), error);
}

bool DesktopHost::FlurryAnalytics(Arguments arguments, std::string* error) {
    std::vector<std::string> texts;
    // The && keeps texts[0] from being read unless Texts has stored exactly one text.
    return Texts("flurryAnalytics", arguments, 1, &texts, error) &&
           analytics_.Append(texts[0], std::time(nullptr), error);
}

// A host without an advert network: the service reports ready, there is never a banner or a
// loaded placement, nothing is shown; values from a server never come.
bool DesktopHost::AdvertCall(std::string_view method, Arguments arguments, std::string* error) {
    // Returning true means the call was understood, not that an answer was queued: "hideBanner",
    // "getValue" or a "startAction" other than "Exit" leaves messages_ as it was. The branches
    // that read texts[0] rely on AdvertArgumentCount giving 1 for their methods.
    std::vector<std::string> texts;
    if (!Texts(method, arguments, AdvertArgumentCount(method, arguments.size()), &texts, error)) {
        return false;
    }
    const auto answer = [this](std::string name, std::string message) {
        messages_.push_back({kAdvertObject, std::move(name), std::move(message)});
    };
    if (method == "getNativeId") {
        answer("onCMSReady", "true");
    } else if (method == "showBanner") {
        answer("BannerAlert", "Unavailable");
    } else if (method == "isActionLoaded") {
        answer("isActionLoadedResult", "NotReady#" + texts[0]);
    } else if (method == "isVideoReady") {
        answer("VideoADAlert", "NotReady");
    } else if (method == "IsInterstitialReady") {
        answer("InterstitialStatus", "NotReady#" + texts[0]);
    } else if (method == "getCurrentTimeFromServer") {
        answer("CurrentTime", ServerTimeText(std::time(nullptr)));
    } else if (method == "startAction" && texts[0] == "Exit") {
        // This message goes to the alert object rather than the advert object, because the player
        // is to be asked about quitting.
        messages_.push_back({kAlertObject, kQuitMethod, ""});
    }
    return true;
}

bool DesktopHost::OpenURL(std::string_view url, std::string* error) {
    // The check comes first, so a refused link never reaches xdg-open. Whichever step fails has
    // put its reason in *error, which the alert quotes. The link travels as its own entry in the
    // argument list.
    if (!IsOpenableLink(url, error) || !programs_.Start({"xdg-open", std::string(url)}, error)) {
        Alert("The link was not opened: " + *error + ".");
        return false;
    }
    return true;
}

std::vector<HostMessage> DesktopHost::TakeMessages() {
    // These steps run before the queue is handed over, so alerts they raise leave in this same
    // batch. The exchange leaves messages_ empty, and each message is delivered once.
    OfferInstallReward();
    ReportFailures(notifications_.SendDue(Notifications::Clock::now()));
    ReportFailures(programs_.Reap(false));
    return std::exchange(messages_, {});
}

// Once per installation: the flag is written only while the store has never had it (the game
// sets it to 0 once paid).
void DesktopHost::OfferInstallReward() {
    if (rewardChecked_) {
        return;
    }
    // Set before the setting is looked at, so each host object consults the store at most once,
    // whatever the outcome.
    rewardChecked_ = true;
    if (settings_.installReward && !PlayerPrefs::HasKey(kInstallRewardKey)) {
        PlayerPrefs::SetInt(kInstallRewardKey, 1);
        PlayerPrefs::Save();
        Debug::Log("this installation comes with the install reward");
    }
}

// Alerts raised here stay queued until the next TakeMessages.
void DesktopHost::WaitForPrograms() {
    ReportFailures(programs_.Reap(true));
}

void DesktopHost::ReportFailures(const std::vector<std::string>& failures) {
    for (const std::string& failure : failures) {
        Debug::LogWarning(failure);
        // Every failure is logged, but only lines that begin with the program's name become
        // alerts. A failed notification's line begins "the notification was not shown" and so
        // stays in the log.
        if (failure.starts_with("xdg-open")) {
            Alert("The desktop could not open it: " + failure + ".");
        }
    }
}

void DesktopHost::Alert(std::string text) {
    messages_.push_back({kAlertObject, kAlertMethod, std::move(text)});
}
