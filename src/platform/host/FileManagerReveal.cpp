/*
 * Turns a path into a file URI and asks the desktop's file manager over the session bus to show
 * it. RevealInFileManager opens a bus connection for each call, fills one message and counts any
 * reply as success; each failing step returns false so that the caller can fall back.
 */
#include "platform/host/FileManagerReveal.h"

#include "platform/host/SessionBus.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <systemd/sd-bus.h>

std::string FileUri(const std::string& path) {
    std::string uri = "file://";
    for (const char c : path) {
        // A plain char may be negative, which isalnum does not accept and %02X would print too
        // long. As unsigned bytes, a space becomes "%20" and "é" in UTF-8 becomes "%C3%A9".
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) != 0 || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += c;
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", u);
            uri += escaped;
        }
    }
    return uri;
}

bool RevealInFileManager(const std::string& path, std::string* error) {
    const std::unique_ptr<SessionBus> bus = SessionBus::Open(error);
    if (!bus) {
        return false;
    }
    sd_bus_message* call =
        bus->NewCall("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                     "org.freedesktop.FileManager1", "ShowItems", error);
    if (call == nullptr) {
        return false;
    }
    const std::string uri = FileUri(path);
    // "as" takes the count 1 and then that many URIs; the last "s" is the startup id. The result
    // is a negative errno value, hence strerror(-rc).
    const int rc = sd_bus_message_append(call, "ass", 1, uri.c_str(), "");
    if (rc < 0) {
        sd_bus_message_unref(call);
        *error = std::string("cannot fill the file manager call (") + std::strerror(-rc) + ")";
        return false;
    }
    // From here on only the reply is released by this function, not the call.
    sd_bus_message* reply = bus->Send(call, error);
    if (reply == nullptr) {
        return false;
    }
    sd_bus_message_unref(reply);
    return true;
}
