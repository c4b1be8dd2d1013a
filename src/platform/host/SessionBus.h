#pragma once

#include <memory>
#include <string>

struct sd_bus;
struct sd_bus_message;

// A connection to the user's D-Bus session bus (sd-bus), opened for one exchange: the desktop's
// notification and file-manager services are called rarely, so nothing is kept open between.
class SessionBus {
public:
    // Calls wait at most this long, so a stuck service cannot hold the frame for long.
    static constexpr unsigned long long kCallTimeoutMicros = 2'000'000;

    // Null with the reason when there is no session bus.
    static std::unique_ptr<SessionBus> Open(std::string* error);
    ~SessionBus();

    // A method call to be filled with sd_bus_message_append; null with the reason on failure.
    sd_bus_message* NewCall(const char* service, const char* path, const char* interface,
                            const char* method, std::string* error);
    // Sends the call (and releases it); the reply or null with the reason. The caller
    // releases the reply with sd_bus_message_unref.
    sd_bus_message* Send(sd_bus_message* call, std::string* error);

private:
    explicit SessionBus(sd_bus* bus) : bus_(bus) {}
    sd_bus* bus_;
};
