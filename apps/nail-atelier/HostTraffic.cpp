/*
 * Chooses a host and carries traffic both ways: link requests out to it, its messages in to scene
 * objects. MakeHost only hands the new host to its caller; PassHostTraffic works with whatever
 * Host::current() returns, null included.
 */
#include "HostTraffic.h"

#include "platform/host/DesktopHost.h"
#include "platform/host/RecordingHost.h"
#include "platform/io/Application.h"
#include "platform/log/Debug.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

#include <SDL.h>

std::unique_ptr<Host> MakeHost(const std::string& kind, bool window) {
    const std::string chosen = kind.empty() ? (window ? "desktop" : "recording") : kind;
    if (chosen == "none") {
        return nullptr;
    }
    if (chosen == "recording") {
        return std::make_unique<RecordingHost>();
    }
    // Reached for "desktop" and for any other unmatched kind, since names are checked on the
    // command line and not here.
    DesktopHost::Clipboard clipboard;
    // SDL's clipboard belongs to its video system: only with a window.
    if (window) {
        clipboard = [](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; };
    }
    return std::make_unique<DesktopHost>(std::move(clipboard));
}

void PassHostTraffic() {
    Host* host = Host::current();
    for (const std::string& url : Application::TakeURLRequests()) {
        // Stays as the reason when there is no host; each link then gets a warning.
        std::string error = "no host";
        if (host == nullptr || !host->OpenURL(url, &error)) {
            Debug::LogWarning("the link " + url + " was not opened (" + error + ")");
        }
    }
    if (host == nullptr) {
        return;
    }
    for (const HostMessage& message : host->TakeMessages()) {
        GameObject* target = GameObject::Find(message.object);
        // A message whose object is not found is logged and dropped, and those after it are still
        // delivered.
        if (target == nullptr) {
            Debug::Log("no " + message.object + " for the host's " + message.method + "(" +
                       message.message + ")");
            continue;
        }
        SendMessage(*target, message.method, message.message);
    }
}
