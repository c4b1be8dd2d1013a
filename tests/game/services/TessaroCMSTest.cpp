/*
 * Checks the bridge between the game and the host in both directions. Outgoing requests set a
 * status text and become a host call; incoming messages arrive by method name with one text, which
 * is split, checked and turned into a status, a flag or a further request. The fixture runs one
 * frame after creating the bridge, so its startup request is already recorded when a test begins.
 * The later tests follow the switch that blocks user input, including the time limit that lifts
 * it, and the last one runs without a bridge.
 */
#include "game/services/TessaroCMS.h"
#include "game/core/GameComponents.h"
#include "game/core/GameState.h"
#include "game/core/Input.h"
#include "game/storage/Parser.h"
#include "platform/host/RecordingHost.h"
#include "platform/log/Debug.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"

#include "platform/ui/UiTestSupport.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using A = std::vector<HostArgument>;

// The bridge made as the menu makes it, over a recording host, beside a canvas with a button.
class TessaroCMSTest : public UiTest {
protected:
    // The canvas, event system and button are member initialisers, so they already exist when this
    // body runs.
    TessaroCMSTest() {
        GameState::Reset();
        RegisterAllComponents();
        auto recording = std::make_unique<RecordingHost>();
        host = recording.get();
        Host::Install(std::move(recording));
        button.gameObject().AddComponent<Button>().onClick.AddListener([this] { ++clicks; });
        bridge = TessaroCMS::Create();
        // The bridge sends its startup request in this frame. It stays in the record, so tests
        // that count calls clear the list first.
        runtime.Step();
    }
    ~TessaroCMSTest() override {
        Host::Install(nullptr);
        GameState::Reset();
    }
    // As the host's messages arrive: by name, through the object's method table.
    void Message(const std::string& method, const std::string& text) {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(SendMessage(bridge->gameObject(), method, text)) << method;
    }
    void Click() {
        // The point lies on the button, and pressing and releasing there without moving counts as
        // one click.
        Press({150, 140});
        Release({150, 140});
    }

    RecordingHost* host = nullptr;
    // The members are initialised in this order, and the button needs the canvas, so the canvas
    // has to come first.
    Canvas& canvas = MakeCanvas();
    EventSystem& events = MakeEventSystem();
    Image& button = MakeImage("Button", canvas, {100, 100, 200, 80});
    int clicks = 0;
    TessaroCMS* bridge = nullptr;
};

TEST_F(TessaroCMSTest, TheBridgeIsOneSurvivingObjectThatAsksForTheNativeIdWhenItStarts) {
    EXPECT_EQ(bridge->gameObject().name, "TessaroCMS");
    EXPECT_EQ(bridge->gameObject().scene(), &runtime.dontDestroyOnLoadScene());
    EXPECT_EQ(TessaroCMS::Instance(), bridge);
    ASSERT_EQ(host->calls.size(), 1u);
    EXPECT_EQ(host->calls[0].method, "getNativeId");
    EXPECT_TRUE(host->calls[0].arguments.empty());
}

TEST_F(TessaroCMSTest, EachOutgoingRequestSetsItsStatusAndCallsTheHost) {
    struct Case {
        std::function<bool()> call;
        std::string status;
        std::string method;
        A arguments;
    };
    // GetValueFromServer takes no arguments and sends these two stored ids; the variant with
    // values sends its own to the same host method. Either way the numbers travel as strings.
    bridge->SetOptionID(10);
    bridge->SetFieldID(83);
    const std::vector<Case> cases = {
        {[&] { return bridge->StartCMSAction("Save"); },
         "Kliknut je StartCMSAction za Save",
         "startAction",
         {std::string("Save")}},
        {[&] { return bridge->IsActionLoaded("Reward"); },
         "Kliknut je isActionLoaded za ID Reward",
         "isActionLoaded",
         {std::string("Reward")}},
        {[&] { return bridge->ShowBanner("Banner"); },
         "Kliknut je ShowBanner",
         "showBanner",
         {std::string("Banner")}},
        {[&] { return bridge->ShowBanner(); }, "Kliknut je ShowBanner", "showBanner", {}},
        {[&] { return bridge->HideBanner(); }, "Kliknut je HideBanner", "hideBanner", {}},
        {[&] { return bridge->GetCurrentTimeFromServer(); },
         "Kliknuto je GetCurrentTimeFromServer",
         "getCurrentTimeFromServer",
         {}},
        {[&] { return bridge->GetValueFromServer(); },
         "Kliknuto je GetValueFromServer",
         "getValueFromServer",
         {std::string("10"), std::string("83")}},
        {[&] { return bridge->GetValueFromServerWithValues(12, 100); },
         "Kliknuto je GetValueFromServerWithValues",
         "getValueFromServer",
         {std::string("12"), std::string("100")}},
        {[&] { return bridge->IsInterstitialReady(4); },
         "Kliknuto je IsInterstitialReady za ID 4",
         "IsInterstitialReady",
         {std::string("4")}},
    };
    for (const Case& c : cases) {
        // Dropping the earlier calls lets each case demand exactly one.
        host->calls.clear();
        EXPECT_TRUE(c.call()) << c.method;
        EXPECT_EQ(bridge->statusText, c.status);
        ASSERT_EQ(host->calls.size(), 1u) << c.method;
        EXPECT_EQ(host->calls[0].method, c.method);
        EXPECT_EQ(host->calls[0].arguments, c.arguments) << c.method;
    }
    host->failing = {"startAction"};
    LogCapture log;
    // A request the host refuses returns false to the caller and leaves one warning.
    EXPECT_FALSE(bridge->StartCMSAction("Next"));
    EXPECT_EQ(log.Messages(LogType::Warning).size(), 1u);
}

TEST_F(TessaroCMSTest, IncomingMessagesSetTheStatusOrLeaveIt) {
    struct Case {
        std::string method;
        std::string message;
        std::string status; // "" : as it was
    };
    // Parts are separated by "#", and their order depends on the method: ValueFromServer brings
    // option, field, value, while ReturnedValueFromServer brings the value first. So "7#10#83" is
    // value 7 for option 10 and field 83. The pairs 10/83, 10/102 and 12/100 each have a text of
    // their own, and 11/100 matches none and leaves the status alone.
    const std::vector<Case> cases = {
        {"onCMSReady", "true", "CMS je inicijalizovan :)"},
        {"onCMSReady", "maybe", ""},
        {"BannerAlert", "Unavailable", "Banner unavailable!"},
        {"BannerAlert", "Ready", "Banner ready!"},
        {"isActionLoadedResult", "Ready#Reward", "Action sa imenom: Reward je dostupan"},
        {"isActionLoadedResult", "NotReady#Reward", "Action sa imenom: Reward nije dostupan"},
        {"isActionLoadedResult", "Loading#Reward", ""},
        {"InterstitialStatus", "Ready#4", "Interstitial sa ID-jem: 4 je dostupan"},
        {"InterstitialStatus", "NotReady#4", "Interstitial sa ID-jem: 4 nije dostupan"},
        {"VideoADAlert", "Ready", "VIDEO IS READY"},
        {"VideoADAlert", "NotReady", "Video nije dostupan"},
        {"VideoADAlert", "Started", "VIDEO AD STARTED"},
        {"VideoADAlert", "Ended", "VIDEO AD ENDED"},
        {"VideoADAlert", "Reward", "Dobio si nagradu od XXX coin-a"},
        {"VideoADAlert", "Paused", ""},
        {"ValueFromServer", "colours#spring#12",
         "Procitana vrednost za option:colours i field:spring sa servera je: 12"},
        {"ReturnedValueFromServer", "7#10#83",
         "Procitana vrednost 1 sa servera je: 7 , za optionID: 10 , za fieldID: 83"},
        {"ReturnedValueFromServer", "8#10#102",
         "Procitana vrednost 2 sa servera je: 8 , za optionID: 10 , za fieldID: 102"},
        {"ReturnedValueFromServer", "9#12#100", "9 , optionID: 12 , fieldID: 100"},
        {"ReturnedValueFromServer", "9#11#100", ""},
        {"RewardFinished", "", "Reward finnished "},
        {"NativeAdsResults", "5", ""},
    };
    for (const Case& c : cases) {
        // A known text before each message makes an untouched status visible.
        bridge->statusText = "before";
        Message(c.method, c.message);
        EXPECT_EQ(bridge->statusText, c.status.empty() ? "before" : c.status)
            << c.method << "(" << c.message << ")";
    }
    // "maybe" came after "true" and left the flag set, so an unknown word does not count as false.
    // The banner went from unavailable to ready, and the last message decides.
    EXPECT_TRUE(TessaroCMS::cmsReady);
    EXPECT_TRUE(TessaroCMS::bannerReady);
    Message("onCMSReady", "false");
    EXPECT_FALSE(TessaroCMS::cmsReady);
    EXPECT_EQ(bridge->statusText, "Doslo je do greske, CMS jos uvek nije inicijalizovan!");
    Message("SetPath", "/data/SaveForShare.png");
    EXPECT_EQ(bridge->pathToImageForShare, "/data/SaveForShare.png");
}

TEST_F(TessaroCMSTest, AFinishedRewardAsksForTheNextOneOnlyWhenItCarriesAnAmount) {
    // Removes the startup request, so an empty list below means the message itself sent nothing.
    host->calls.clear();
    Message("RewardFinished", "");
    EXPECT_TRUE(host->calls.empty());
    // With an amount, the message adds it to the status and at once asks whether the next reward
    // is loaded.
    Message("RewardFinished", "50");
    EXPECT_EQ(bridge->statusText, "Reward finnished Nagrade : 50");
    ASSERT_EQ(host->calls.size(), 1u);
    EXPECT_EQ(host->calls[0].method, "isActionLoaded");
    EXPECT_EQ(host->calls[0].arguments, (A{std::string("Reward")}));
}

TEST_F(TessaroCMSTest, AMessageWithTooFewPartsIsLoggedAndChangesNothing) {
    for (const std::string method : {"isActionLoadedResult", "InterstitialStatus",
                                     "ValueFromServer", "ReturnedValueFromServer"}) {
        bridge->statusText = "before";
        LogCapture log;
        // Each text is one part short: the two value methods need three parts and get two, the
        // others need two and get one.
        Message(method, method == "ValueFromServer" || method == "ReturnedValueFromServer"
                            ? "only#two"
                            : "Ready");
        EXPECT_EQ(bridge->statusText, "before") << method;
        EXPECT_EQ(log.Messages(LogType::Error).size(), 1u) << method;
    }
}

TEST_F(TessaroCMSTest, TheServerTimeIsReadDayFirstOnly) {
    Message("CurrentTime", "31.12.2024 23:59:59");
    // The status shows the year first, although that same form is refused as input below.
    EXPECT_EQ(bridge->statusText, "Trenutno vreme na serveru je: 2024-12-31 23:59:59");
    // Beyond the wrong order, the list covers a day that does not exist, hour 24, a day with one
    // digit, a trailing space and an empty text. Each must leave the status alone and log one
    // error.
    for (const std::string rejected :
         {"2024.12.31 23:59:59", "2024-12-31 23:59:59", "31.02.2024 10:00:00",
          "31.12.2024 24:00:00", "1.12.2024 23:59:59", "31.12.2024 23:59:59 ", ""}) {
        bridge->statusText = "before";
        LogCapture log;
        Message("CurrentTime", rejected);
        EXPECT_EQ(bridge->statusText, "before") << rejected;
        EXPECT_EQ(log.Messages(LogType::Error).size(), 1u) << rejected;
    }
}

TEST_F(TessaroCMSTest, InteractionOffBlocksPressesAndOnRestoresThePreviousDispatcher) {
    Click();
    // Proves that the button reacts at all; without this, a count that stays at 1 below would say
    // nothing.
    ASSERT_EQ(clicks, 1);
    Message("TurnOffUserInteraction", "");
    EXPECT_TRUE(Input::overRideNeeded);
    Click();
    EXPECT_EQ(clicks, 1);
    // Another dispatcher became current meanwhile: switching on brings back the one before.
    EventSystem& other = GameObject::Create("Other")->AddComponent<EventSystem>();
    EventSystem::SetCurrent(&other);
    Message("TurnOnUserInteraction", "");
    EXPECT_FALSE(Input::overRideNeeded);
    // The dispatcher remembered when input was switched off comes back, even though another one
    // had become current since.
    EXPECT_EQ(EventSystem::current(), &events);
    EXPECT_TRUE(events.enabled());
    // Leaves the restored dispatcher as the only one, so the click below has to go through it.
    Object::DestroyImmediate(&other.gameObject());
    Click();
    EXPECT_EQ(clicks, 2);
}

TEST_F(TessaroCMSTest, InteractionLeftOffIsSwitchedBackOnAfterTenSecondsWithALogLine) {
    Message("TurnOffUserInteraction", "");
    LogCapture log;
    // 9 * 60 frames of 1/60 s make 9 s, still short of the limit. The next 2 s bring it to 11 s,
    // and the second to spare on each side keeps rounding in the summed frame times from deciding
    // the result.
    for (int frame = 0; frame < 9 * 60; ++frame) {
        runtime.Step(1.0f / 60.0f);
    }
    EXPECT_TRUE(Input::overRideNeeded);
    for (int frame = 0; frame < 2 * 60; ++frame) {
        runtime.Step(1.0f / 60.0f);
    }
    EXPECT_FALSE(Input::overRideNeeded);
    EXPECT_EQ(EventSystem::current(), &events);
    EXPECT_EQ(log.Messages(LogType::Warning).size(), 1u);
    // The expired limit has to give back working input, not just clear the flag.
    Click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(TessaroCMSTest, SwitchingOnInTimeStopsTheLimit) {
    Message("TurnOffUserInteraction", "");
    Message("TurnOnUserInteraction", "");
    LogCapture log;
    // Had switching on not stopped the first limit, it would run out during the frames below and
    // log a warning.
    Message("TurnOffUserInteraction", "");
    for (int frame = 0; frame < 6 * 60; ++frame) {
        runtime.Step(1.0f / 60.0f);
    }
    // A second "off" starts the limit anew.
    Message("TurnOffUserInteraction", "");
    for (int frame = 0; frame < 6 * 60; ++frame) {
        runtime.Step(1.0f / 60.0f);
    }
    // 12 s have passed since input was switched off, but only 6 s since the last "off", so the
    // limit has not been reached.
    EXPECT_TRUE(Input::overRideNeeded);
    EXPECT_TRUE(log.Messages(LogType::Warning).empty());
}

// Does not use the fixture, because its constructor would create the bridge.
TEST(ShowAdTest, WithoutABridgeTheActionIsOnlyLogged) {
    GameState::Reset();
    Runtime runtime;
    runtime.CreateScene("FARBANJE scena", 1);
    auto recording = std::make_unique<RecordingHost>();
    RecordingHost* host = recording.get();
    Host::Install(std::move(recording));
    LogCapture log;
    Parser::ShowAd("Save");
    // A host is installed and would record a call, so an empty list shows that the action stops
    // before reaching it. The absence of a bridge is an ordinary case here: one plain log line,
    // with no warning or error.
    EXPECT_TRUE(host->calls.empty());
    EXPECT_EQ(log.Messages(LogType::Log).size(), 1u);
    EXPECT_TRUE(log.Messages(LogType::Warning).empty());
    EXPECT_TRUE(log.Messages(LogType::Error).empty());
    // No fixture cleans up after this test, so the host is removed by hand.
    Host::Install(nullptr);
}

} // namespace
