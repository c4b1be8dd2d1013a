/*
 * Sends notifications to a recording server on a private D-Bus session and checks what arrives
 * there. One test goes through DesktopHost::Call, the other drives Notifications directly and
 * passes in the time, so a delay of a minute needs no waiting.
 */
#include "platform/host/Notifications.h"
#include "platform/host/DesktopHost.h"

#include "support/RecordingNotificationServer.h"

#include <gtest/gtest.h>

namespace {

class NotificationServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!RecordingNotificationServer::OnPrivateBus()) {
            // The skip returns from SetUp before the server starts, and the test body is not run
            // either.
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
    // Nothing was shown before, so there is no notification to replace and the number is 0.
    EXPECT_EQ(received[0].replaces, 0u);
    EXPECT_EQ(received[0].gameId, 3);
}

TEST_F(NotificationServerTest, ADelayedNotificationWaitsAndTheSameIdReplacesTheShownOne) {
    Notifications notifications;
    const auto now = Notifications::Clock::now();
    std::string error;
    ASSERT_TRUE(notifications.Schedule("first", 0, 5, now, &error)) << error;
    ASSERT_TRUE(notifications.Schedule("later", 60, 5, now, &error));
    EXPECT_TRUE(notifications.SendDue(now + std::chrono::seconds(59)).empty());
    EXPECT_EQ(server.received().size(), 1u);
    // The delay ends exactly at 60 seconds: nothing goes out at 59. The result is empty in both
    // cases, so the sending is proved by the server's list.
    EXPECT_TRUE(notifications.SendDue(now + std::chrono::seconds(60)).empty());
    const auto received = server.received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].body, "later");
    EXPECT_EQ(received[1].replaces, 101u); // the server's number for the first
    EXPECT_EQ(notifications.waiting(), 0u);
}

} // namespace
