/*
 * Pins the exact texts that analytics events hand to the host and how the single instance is
 * found. The fixture installs a recording host before each test, the events become calls on it,
 * and Sent() turns those calls back into a list of texts to compare. The installed host and the
 * game state outlive a test, so both are reset on the way in and out.
 */
#include "game/services/AnalyticsManager.h"
#include "game/core/GameState.h"
#include "platform/host/RecordingHost.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"

#include <gtest/gtest.h>

namespace {

class AnalyticsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameState::Reset();
        auto recording = std::make_unique<RecordingHost>();
        // The pointer has to be taken before the move, which leaves recording empty.
        host = recording.get();
        Host::Install(std::move(recording));
    }
    void TearDown() override {
        Host::Install(nullptr);
        GameState::Reset();
    }
    // The texts sent to "flurryAnalytics", in order.
    std::vector<std::string> Sent() const {
        std::vector<std::string> texts;
        for (const RecordingHost::Made& call : host->calls) {
            // These are EXPECT checks because an ASSERT returns without a value, which does not
            // compile in a function that returns a vector. A call without arguments still fails
            // the test, as at(0) throws.
            EXPECT_EQ(call.method, "flurryAnalytics");
            EXPECT_EQ(call.arguments.size(), 1u);
            texts.push_back(std::get<std::string>(call.arguments.at(0)));
        }
        return texts;
    }
    RecordingHost* host = nullptr;
};

TEST_F(AnalyticsManagerTest, EventTextsHaveTheirFieldsInOrder) {
    AnalyticsManager analytics;
    // The sign picks the word and is then dropped: -50 becomes Sink with 50, 50 becomes Source
    // with 50, and 0 counts as Sink.
    analytics.ResourceEvent(-50, "coins", "sticker", "s1");
    analytics.ResourceEvent(50, "coins", "sticker", "s1");
    analytics.ResourceEvent(0, "coins", "ring", "r2");
    analytics.CustomEvent("opened", "");
    analytics.CustomEvent("menu", "gallery");
    // The receipt and the signature do not appear in the expected text, which ends with the cart
    // type.
    analytics.BusinessEvent("EUR", 199, "pack", "p1", "shop", "RECEIPT-DATA", "SIGNATURE-DATA");
    EXPECT_EQ(Sent(), (std::vector<std::string>{
                          "Sink|currency|coins|amount|50|itemType|sticker|itemId|s1",
                          "Source|currency|coins|amount|50|itemType|sticker|itemId|s1",
                          "Sink|currency|coins|amount|0|itemType|ring|itemId|r2",
                          "opened|",
                          "menu|gallery",
                          "NewBusinessEvent|currency|EUR|amount|199|itemType|pack|itemId|p1|"
                          "cartType|shop",
                      }));
}

TEST_F(AnalyticsManagerTest, ABarInsideAValueCannotSplitAField) {
    AnalyticsManager analytics;
    // The bar separates fields, so one inside a value is replaced by a slash; in custom events
    // this holds for the name as well as the value.
    analytics.ResourceEvent(-5, "coins|gems", "sticker", "a|b");
    analytics.CustomEvent("tab|x", "y|z");
    EXPECT_EQ(Sent(), (std::vector<std::string>{
                          "Sink|currency|coins/gems|amount|5|itemType|sticker|itemId|a/b",
                          "tab/x|y/z",
                      }));
}

TEST_F(AnalyticsManagerTest, TheFirstOneCreatedIsTheInstanceAndSurvivesSceneLoads) {
    Runtime runtime;
    runtime.CreateScene("Menu");
    EXPECT_EQ(AnalyticsManager::Instance(), nullptr);
    GameObject* first = GameObject::Create("Analytics");
    auto& registered = first->AddComponent<AnalyticsManager>();
    GameObject::Create("Second")->AddComponent<AnalyticsManager>();
    EXPECT_EQ(AnalyticsManager::Instance(), &registered);
    // Clearing the static pointer forces Instance() to search, and it must come back with the
    // first component, not the one on "Second".
    AnalyticsManager::instance = nullptr;
    EXPECT_EQ(AnalyticsManager::Instance(), &registered); // found again in the scene
    // Being in this scene is what keeps the object through scene loads; the test checks the
    // membership and loads no other scene.
    EXPECT_EQ(first->scene(), &runtime.dontDestroyOnLoadScene());
    EXPECT_TRUE(host->calls.empty());
}

} // namespace
