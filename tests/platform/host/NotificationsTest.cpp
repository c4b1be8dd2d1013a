#include "platform/host/Notifications.h"
#include "platform/host/DesktopHost.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <systemd/sd-bus.h>
#include <thread>

namespace {

// A notification service on the session bus that records what it is sent. It owns the
// well-known name, so the tests run only on a private bus (dbus-run-session), never on a
// desktop's own.
class RecordingNotificationServer {
public:
    struct Received {
        std::string app;
        std::uint32_t replaces;
        std::string body;
    };

    bool Start() {
        if (sd_bus_open_user(&bus_) < 0 ||
            sd_bus_add_object_vtable(bus_, nullptr, "/org/freedesktop/Notifications",
                                     "org.freedesktop.Notifications", kVtable, this) < 0 ||
            sd_bus_request_name(bus_, "org.freedesktop.Notifications", 0) < 0) {
            return false;
        }
        thread_ = std::thread([this] {
            while (!stop_) {
                if (sd_bus_process(bus_, nullptr) == 0) {
                    sd_bus_wait(bus_, 50'000);
                }
            }
        });
        return true;
    }
    ~RecordingNotificationServer() {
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
    static int Notify(sd_bus_message* m, void* self, sd_bus_error* /*error*/) {
        auto* server = static_cast<RecordingNotificationServer*>(self);
        const char *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
        std::uint32_t replaces = 0;
        if (sd_bus_message_read(m, "susss", &app, &replaces, &icon, &summary, &body) < 0) {
            return -EINVAL;
        }
        const std::lock_guard lock(server->mutex_);
        server->received_.push_back({app, replaces, body});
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

class NotificationServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("NA_PRIVATE_SESSION_BUS") == nullptr) {
            GTEST_SKIP() << "runs under dbus-run-session (the ctest platform.host.notifications)";
        }
        ASSERT_TRUE(server.Start());
    }
    RecordingNotificationServer server;
};

TEST_F(NotificationServerTest, TheHostsNotificationReachesTheService) {
    DesktopHost host;
    std::string error;
    const std::vector<HostArgument> args{std::string("Your daily gift is waiting"), 0, 3};
    ASSERT_TRUE(host.Call("SendNotification", args, &error)) << error;
    const auto received = server.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].app, "Nail Atelier");
    EXPECT_EQ(received[0].body, "Your daily gift is waiting");
    EXPECT_EQ(received[0].replaces, 0u);
}

TEST_F(NotificationServerTest, ADelayedNotificationWaitsAndTheSameIdReplacesTheShownOne) {
    Notifications notifications;
    const auto now = Notifications::Clock::now();
    std::string error;
    ASSERT_TRUE(notifications.Schedule("first", 0, 5, now, &error)) << error;
    ASSERT_TRUE(notifications.Schedule("later", 60, 5, now, &error));
    EXPECT_TRUE(notifications.SendDue(now + std::chrono::seconds(59)).empty());
    EXPECT_EQ(server.received().size(), 1u);
    EXPECT_TRUE(notifications.SendDue(now + std::chrono::seconds(60)).empty());
    const auto received = server.received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].body, "later");
    EXPECT_EQ(received[1].replaces, 101u); // the server's number for the first
    EXPECT_EQ(notifications.waiting(), 0u);
}

} // namespace
