/*
 * Answers Notify calls on the session bus and keeps the fields of each call it can parse. Start
 * publishes the object and starts a thread that processes bus messages until the destructor stops
 * it. Notify runs on that thread and appends to a list that received() copies for the test, with a
 * mutex guarding both sides.
 */
#pragma once

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <systemd/sd-bus.h>
#include <thread>
#include <vector>

// A notification service on the session bus that records what it is sent. It owns the
// well-known name, so the tests that use it run only on a private bus (dbus-run-session, which
// sets NA_PRIVATE_SESSION_BUS through their ctest), never on a desktop's own.
class RecordingNotificationServer {
public:
    struct Received {
        std::string app;
        std::uint32_t replaces;
        std::string body;
        // The "x-nail-atelier-id" hint; -1 when absent.
        std::int32_t gameId;
    };

    static bool OnPrivateBus() { return std::getenv("NA_PRIVATE_SESSION_BUS") != nullptr; }

    // Call it once per object. The object is added before the name is requested, so a client that
    // finds the name also finds the method. On failure no thread is started.
    bool Start() {
        if (sd_bus_open_user(&bus_) < 0 ||
            sd_bus_add_object_vtable(bus_, nullptr, "/org/freedesktop/Notifications",
                                     "org.freedesktop.Notifications", kVtable, this) < 0 ||
            sd_bus_request_name(bus_, "org.freedesktop.Notifications", 0) < 0) {
            return false;
        }
        thread_ = std::thread([this] {
            while (!stop_) {
                // A result of 0 means nothing is pending. The wait is limited to 50,000
                // microseconds, so a stop request is noticed within about 50 ms.
                if (sd_bus_process(bus_, nullptr) == 0) {
                    sd_bus_wait(bus_, 50'000);
                }
            }
        });
        return true;
    }
    ~RecordingNotificationServer() {
        // The thread has to be joined before the bus is closed, because a bus connection must not
        // be used from two threads at once.
        stop_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
        sd_bus_flush_close_unref(bus_);
    }
    std::vector<Received> received() {
        const std::lock_guard lock(mutex_);
        return received_;
    }

private:
    // Skips the actions, then finds the id hint among the hints.
    static int ReadGameId(sd_bus_message* m, std::int32_t* id) {
        *id = -1;
        // Messages are read front to back, so the actions must be passed over to reach the hints.
        int rc = sd_bus_message_skip(m, "as");
        if (rc < 0 || (rc = sd_bus_message_enter_container(m, 'a', "{sv}")) < 0) {
            return rc;
        }
        // Entering returns a positive number for an entry, 0 at the end of the array and a
        // negative number on error.
        while ((rc = sd_bus_message_enter_container(m, 'e', "sv")) > 0) {
            const char* key = nullptr;
            if ((rc = sd_bus_message_read(m, "s", &key)) < 0) {
                return rc;
            }
            if (std::strcmp(key, "x-nail-atelier-id") == 0) {
                rc = sd_bus_message_read(m, "v", "i", id);
            } else {
                // An entry has to be read to its end before it can be left, so unwanted values are
                // skipped explicitly.
                rc = sd_bus_message_skip(m, "v");
            }
            if (rc < 0 || (rc = sd_bus_message_exit_container(m)) < 0) {
                return rc;
            }
        }
        return rc < 0 ? rc : sd_bus_message_exit_container(m);
    }
    static int Notify(sd_bus_message* m, void* self, sd_bus_error* /*error*/) {
        auto* server = static_cast<RecordingNotificationServer*>(self);
        const char *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
        std::uint32_t replaces = 0;
        std::int32_t gameId = -1;
        if (sd_bus_message_read(m, "susss", &app, &replaces, &icon, &summary, &body) < 0 ||
            ReadGameId(m, &gameId) < 0) {
            // A negative result makes sd-bus answer with an error, and nothing is recorded.
            return -EINVAL;
        }
        const std::lock_guard lock(server->mutex_);
        // The text pointers belong to the message, so the strings are copied here while it is
        // alive.
        server->received_.push_back({app, replaces, body, gameId});
        return sd_bus_reply_method_return(m, "u", 100 + server->received_.size());
    }
    static constexpr sd_bus_vtable kVtable[] = {
        SD_BUS_VTABLE_START(0),
        SD_BUS_METHOD("Notify", "susssasa{sv}i", "u", Notify, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_VTABLE_END,
    };

    sd_bus* bus_ = nullptr;
    std::thread thread_;
    std::atomic<bool> stop_ = false;
    std::mutex mutex_;
    std::vector<Received> received_;
};
