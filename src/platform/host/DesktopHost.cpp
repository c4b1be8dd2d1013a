#include "platform/host/DesktopHost.h"

#include "platform/host/FileManagerReveal.h"
#include "platform/host/LinkCheck.h"
#include "platform/host/PicturesFolder.h"
#include "platform/log/Debug.h"

#include <ctime>
#include <sys/stat.h>
#include <utility>

namespace {

// The argument list as that many texts, or false with the form the method takes.
bool Texts(std::string_view method, std::span<const HostArgument> arguments, std::size_t count,
           std::vector<std::string>* texts, std::string* error) {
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
    const std::size_t last = folder.rfind('/');
    const std::size_t before =
        last == 0 || last == std::string::npos ? std::string::npos : folder.rfind('/', last - 1);
    return before == std::string::npos ? folder : folder.substr(before + 1);
}

std::string FolderOf(const std::string& file) {
    const std::size_t cut = file.rfind('/');
    return cut == std::string::npos || cut == 0 ? "/" : file.substr(0, cut);
}

bool IsFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

DesktopHost::DesktopHost(Clipboard clipboard, DesktopHostFolders folders)
    : clipboard_(std::move(clipboard)), folders_(std::move(folders)),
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
    if (method == "getNativeId" || method == "isActionLoaded" || method == "showBanner" ||
        method == "hideBanner" || method == "startAction") {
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
    const bool copied = clipboard_ && clipboard_(file + "\n" + texts[1]);
    std::string how;
    const bool shown = Reveal(file, &how);
    if (!copied && !shown) {
        *error = how;
        Alert("The photo could not be shared: " + how + ".");
        return false;
    }
    std::string text = shown ? "The photo is shown in " + how : "The photo is at " + file;
    text += copied ? "; its path and the link are on the clipboard." : ".";
    Alert(text);
    return true;
}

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
    return Texts("flurryAnalytics", arguments, 1, &texts, error) &&
           analytics_.Append(texts[0], std::time(nullptr), error);
}

// A service with no adverts: every request is accepted, nothing is shown, and a placement is
// never ready.
bool DesktopHost::AdvertCall(std::string_view method, Arguments arguments, std::string* error) {
    const bool takesName =
        method == "isActionLoaded" || method == "showBanner" || method == "startAction";
    std::vector<std::string> texts;
    if (!Texts(method, arguments, takesName ? 1 : 0, &texts, error)) {
        return false;
    }
    if (method == "isActionLoaded") {
        messages_.push_back({kAdvertObject, "isActionLoadedResult", "NotReady#" + texts[0]});
    }
    return true;
}

bool DesktopHost::OpenURL(std::string_view url, std::string* error) {
    if (!IsOpenableLink(url, error) || !programs_.Start({"xdg-open", std::string(url)}, error)) {
        Alert("The link was not opened: " + *error + ".");
        return false;
    }
    return true;
}

std::vector<HostMessage> DesktopHost::TakeMessages() {
    ReportFailures(notifications_.SendDue(Notifications::Clock::now()));
    ReportFailures(programs_.Reap(false));
    return std::exchange(messages_, {});
}

void DesktopHost::WaitForPrograms() {
    ReportFailures(programs_.Reap(true));
}

void DesktopHost::ReportFailures(const std::vector<std::string>& failures) {
    for (const std::string& failure : failures) {
        Debug::LogWarning(failure);
        if (failure.starts_with("xdg-open")) {
            Alert("The desktop could not open it: " + failure + ".");
        }
    }
}

void DesktopHost::Alert(std::string text) {
    messages_.push_back({kAlertObject, kAlertMethod, std::move(text)});
}
