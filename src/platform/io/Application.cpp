/*
 * Works out the process's folders on each call: an override from AppState wins when it is not
 * empty, otherwise the path is built from the environment or the executable's location. AppState
 * also queues link requests until the host side takes them.
 */
#include "platform/io/Application.h"

#include "platform/io/File.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include <pwd.h>
#include <unistd.h>

namespace {

struct AppState {
    std::string dataPathOverride;
    std::string assetsPathOverride;
    std::string streamingAssetsPathOverride;
    std::vector<std::string> urlRequests;
};

AppState& State() {
    static AppState state;
    return state;
}

std::string HomeFolder() {
    // An empty HOME counts as unset; the user database is asked next, and /tmp is the last resort.
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return home;
    }
    if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) {
        return pw->pw_dir;
    }
    return "/tmp";
}

std::string XdgDataHome() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return xdg;
    }
    return Path::Combine(HomeFolder(), ".local/share");
}

std::string ExecutableFolder() {
    // /proc/self/exe links to the running program, so the result does not depend on the working
    // directory; "." stands in when the link cannot be read.
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}

} // namespace

std::string Application::persistentDataPath() {
    const auto& overridden = State().dataPathOverride;
    return overridden.empty() ? Path::Combine(XdgDataHome(), "nail-atelier") : overridden;
}

void Application::SetPersistentDataPath(std::string path) {
    State().dataPathOverride = std::move(path);
}

std::string Application::assetsPath() {
    const auto& overridden = State().assetsPathOverride;
    return overridden.empty() ? Path::Combine(ExecutableFolder(), "assets") : overridden;
}

void Application::SetAssetsPath(std::string path) {
    State().assetsPathOverride = std::move(path);
}

std::string Application::streamingAssetsPath() {
    const auto& overridden = State().streamingAssetsPathOverride;
    // Built on assetsPath, so an assets override moves this folder too: "/opt/a" gives
    // "/opt/a/StreamingAssets".
    return overridden.empty() ? Path::Combine(assetsPath(), "StreamingAssets") : overridden;
}

void Application::SetStreamingAssetsPath(std::string path) {
    State().streamingAssetsPathOverride = std::move(path);
}

std::string Application::platform() {
    return "Linux";
}

void Application::OpenURL(std::string url) {
    State().urlRequests.push_back(std::move(url));
}

std::vector<std::string> Application::TakeURLRequests() {
    // Hands over the queue and leaves it empty, so each request is taken once.
    return std::exchange(State().urlRequests, {});
}
