/*
 * Checks that each overload of CallMethod passes its method name and arguments to the installed
 * host unchanged, and that a call which cannot be delivered returns false with a warning. The host
 * is shared by the whole process, so the fixture removes it after each test; the failure test
 * counts on starting without one.
 */
#include "game/services/AndroidExtension.h"

#include "platform/host/RecordingHost.h"
#include "platform/log/Debug.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class AndroidExtensionTest : public ::testing::Test {
protected:
    void TearDown() override { Host::Install(nullptr); }
};

TEST_F(AndroidExtensionTest, EachFormPassesItsArgumentsInOrder) {
    auto recording = std::make_unique<RecordingHost>();
    // Moving the unique_ptr passes on ownership but leaves the host object where it is, so this
    // reference stays valid as long as the host is installed.
    const std::vector<RecordingHost::Made>& made = recording->calls;
    Host::Install(std::move(recording));
    EXPECT_TRUE(AndroidExtension::CallMethod("hideBanner"));
    EXPECT_TRUE(AndroidExtension::CallMethod("isActionLoaded", std::string("Reward")));
    EXPECT_TRUE(AndroidExtension::CallMethod("level", 7));
    EXPECT_TRUE(AndroidExtension::CallMethod("SendNotification", "Come back", 3600, 2));
    EXPECT_TRUE(AndroidExtension::CallMethod("SaveToSD", "/d/SaveForShare.png", "Image saved"));
    using A = std::vector<HostArgument>;
    const std::vector<std::pair<std::string, A>> expected = {
        {"hideBanner", {}},
        {"isActionLoaded", {std::string("Reward")}},
        {"level", {7}},
        {"SendNotification", {std::string("Come back"), 3600, 2}},
        {"SaveToSD", {std::string("/d/SaveForShare.png"), std::string("Image saved")}},
    };
    // The loop indexes expected by the size of made, so a difference in length has to stop the
    // test here.
    ASSERT_EQ(made.size(), expected.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(made[i].method, expected[i].first);
        EXPECT_EQ(made[i].arguments, expected[i].second) << made[i].method;
    }
}

TEST_F(AndroidExtensionTest, WithoutAHostOrWhenItFailsTheCallIsFalseAndLogged) {
    LogCapture log;
    EXPECT_FALSE(AndroidExtension::CallMethod("getNativeId"));
    auto host = std::make_unique<RecordingHost>();
    // The method to fail is named before the host is given away; the call then reaches a host but
    // reports failure, unlike the one above, which has no host at all.
    host->failing = {"ShareToAll"};
    Host::Install(std::move(host));
    EXPECT_FALSE(AndroidExtension::CallMethod("ShareToAll", "/d/p.png", "link"));
    const auto warnings = log.Messages(LogType::Warning);
    // One warning for the missing host and one for the failing call.
    ASSERT_EQ(warnings.size(), 2u);
    for (const std::string& w : warnings) {
        EXPECT_TRUE(w.starts_with("Error Contacting Android!")) << w;
    }
}

} // namespace
