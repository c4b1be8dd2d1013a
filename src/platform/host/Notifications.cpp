/*
 * Sends desktop notifications over the session bus, at once or after a delay. Schedule either
 * sends directly or stores the entry in pending_, and SendDue later sends what has come due, so
 * nothing delayed appears unless SendDue keeps being called. Both go through Send, which remembers
 * the server's number in shown_ so that a later notification with the same id replaces the earlier
 * one.
 */
#include "platform/host/Notifications.h"

#include "platform/host/SessionBus.h"

#include <cstring>
#include <systemd/sd-bus.h>

bool Notifications::Schedule(std::string text, std::int32_t delaySeconds, std::int32_t id,
                             Clock::time_point now, std::string* error) {
    // Keeps at most one waiting entry per id. The old one is dropped even when the new one is sent
    // at once and that fails.
    std::erase_if(pending_, [id](const Pending& p) { return p.id == id; });
    Pending notification{id, std::move(text), now + std::chrono::seconds(delaySeconds)};
    if (delaySeconds <= 0) {
        return Send(notification, error);
    }
    pending_.push_back(std::move(notification));
    return true;
}

std::vector<std::string> Notifications::SendDue(Clock::time_point now) {
    std::vector<std::string> failures;
    std::vector<Pending> due;
    std::erase_if(pending_, [&](Pending& p) {
        // An entry due exactly now is sent: with a delay of 5 scheduled at second 10, a call at 14
        // keeps it and one at 15 sends it.
        if (p.due > now) {
            return false;
        }
        due.push_back(std::move(p));
        return true;
    });
    // These have already left pending_, so a failed one is reported once and not tried again.
    for (const Pending& p : due) {
        if (std::string error; !Send(p, &error)) {
            failures.push_back("the notification was not shown: " + error);
        }
    }
    return failures;
}

bool Notifications::Send(const Pending& notification, std::string* error) {
    const std::unique_ptr<SessionBus> bus = SessionBus::Open(error);
    if (!bus) {
        return false;
    }
    sd_bus_message* call =
        bus->NewCall("org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                     "org.freedesktop.Notifications", "Notify", error);
    if (call == nullptr) {
        return false;
    }
    // The first notification for an id passes 0, which asks for a new one. If the server answered
    // 41 for it, the next with that id passes 41.
    const auto found = shown_.find(notification.id);
    const std::uint32_t replaces = found == shown_.end() ? 0 : found->second;
    // app name, replaces id, icon, summary, body, no actions, the game's id as a hint, the
    // server's timeout. The replaced id is the server's own number: a made-up one could name
    // another program's notification.
    const int rc =
        sd_bus_message_append(call, "susssasa{sv}i", kAppName, replaces, "", kAppName,
                              notification.text.c_str(), 0, 1, kIdHint, "i", notification.id, -1);
    if (rc < 0) {
        sd_bus_message_unref(call);
        *error = std::string("cannot fill the notification (") + std::strerror(-rc) + ")";
        return false;
    }
    sd_bus_message* reply = bus->Send(call, error);
    if (reply == nullptr) {
        return false;
    }
    std::uint32_t serverId = 0;
    // If the number cannot be read, the notification still counts as sent and shown_ keeps its
    // earlier entry.
    if (sd_bus_message_read(reply, "u", &serverId) > 0) {
        shown_[notification.id] = serverId;
    }
    sd_bus_message_unref(reply);
    return true;
}
