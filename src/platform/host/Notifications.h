#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Local notifications on the desktop: org.freedesktop.Notifications over the session bus. A
// notification with a delay waits in the running game (the desktop has no scheduler that
// outlives it); the same id replaces the waiting one, and the one already shown (through the
// number the service gave it).
class Notifications {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr const char* kAppName = "Nail Atelier";
    // The hint that carries the game's id of a notification (int32), so a service or a test
    // can tell the kinds apart.
    static constexpr const char* kIdHint = "x-nail-atelier-id";

    // A delay of 0 or less sends at once: false with the reason when that fails.
    bool Schedule(std::string text, std::int32_t delaySeconds, std::int32_t id,
                  Clock::time_point now, std::string* error);
    // Sends those that are due; a line for each that failed.
    std::vector<std::string> SendDue(Clock::time_point now);
    std::size_t waiting() const { return pending_.size(); }

private:
    struct Pending {
        std::int32_t id;
        std::string text;
        Clock::time_point due;
    };
    bool Send(const Pending& notification, std::string* error);

    std::vector<Pending> pending_;
    // The server's number of the notification shown for each id.
    std::map<std::int32_t, std::uint32_t> shown_;
};
