/*
 * Wraps one sd-bus connection: Open connects, NewCall makes an empty call, the caller fills it and
 * Send trades it for a reply. sd-bus returns negative errno values, hence strerror(-rc) in the
 * error texts.
 */
#include "platform/host/SessionBus.h"

#include <cstring>
#include <systemd/sd-bus.h>

std::unique_ptr<SessionBus> SessionBus::Open(std::string* error) {
    sd_bus* bus = nullptr;
    const int rc = sd_bus_open_user(&bus);
    if (rc < 0) {
        *error = std::string("no desktop session bus (") + std::strerror(-rc) + ")";
        return nullptr;
    }
    return std::unique_ptr<SessionBus>(new SessionBus(bus));
}

SessionBus::~SessionBus() {
    // Sends out messages still queued before the connection closes.
    sd_bus_flush_close_unref(bus_);
}

sd_bus_message* SessionBus::NewCall(const char* service, const char* path, const char* interface,
                                    const char* method, std::string* error) {
    sd_bus_message* call = nullptr;
    const int rc = sd_bus_message_new_method_call(bus_, &call, service, path, interface, method);
    if (rc < 0) {
        *error = std::string("cannot make the D-Bus call (") + std::strerror(-rc) + ")";
        return nullptr;
    }
    return call;
}

sd_bus_message* SessionBus::Send(sd_bus_message* call, std::string* error) {
    sd_bus_error failure = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    const int rc = sd_bus_call(bus_, call, kCallTimeoutMicros, &failure, &reply);
    // The call's reference is dropped on success and failure alike, so the caller must not touch
    // it after Send.
    sd_bus_message_unref(call);
    if (rc < 0) {
        *error = failure.message != nullptr ? failure.message : std::strerror(-rc);
        // Freed after the text was copied into *error, since this releases failure.message.
        sd_bus_error_free(&failure);
        return nullptr;
    }
    return reply;
}
