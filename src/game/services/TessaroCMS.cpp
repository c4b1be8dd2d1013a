/*
 * Turns the game's requests into host calls made through AndroidExtension: a method name with text
 * arguments. The boolean that comes back tells whether the call was taken; the host's answer
 * arrives separately, through the handlers registered by name at the end. Instance finds and
 * remembers one bridge, Awake claims that place for the first to wake and can carry its object
 * across scene loads, and Start asks for the native id. Status holds the latest line of text,
 * which later requests and messages overwrite.
 */
#include "game/services/TessaroCMS.h"

#include "game/core/Input.h"
#include "game/services/AndroidExtension.h"
#include "game/storage/SaveDate.h"
#include "platform/log/Debug.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/FindInScenes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"

#include <vector>

TessaroCMS* TessaroCMS::Instance() {
    if (instance) {
        return instance.get();
    }
    Runtime* runtime = Runtime::Current();
    // Without a running scene system there is nothing to search, and the remembered reference is
    // left as it was.
    if (runtime == nullptr) {
        return nullptr;
    }
    TessaroCMS* found = FindInSurvivingAndLoadedScenes<TessaroCMS>(*runtime);
    // A search that finds nothing stores an empty reference, so the next call searches again and
    // can still find a bridge made later.
    instance = ObjectRef<TessaroCMS>(found);
    return found;
}

TessaroCMS* TessaroCMS::Create() {
    return &GameObject::Create(kObjectName)->AddComponent<TessaroCMS>();
}

// Checks the shape first, then reorders the fields: "05.03.2024 14:07:09" passes and becomes
// "2024-03-05 14:07:09". A well-shaped text such as "31.02.2024 10:00:00" gets past the loop and
// is left to SaveDate to judge.
std::optional<DateTime> TessaroCMS::ParseServerTime(std::string_view text) {
    // Exactly "dd.MM.yyyy HH:mm:ss": the separators in place and digits everywhere else.
    constexpr std::string_view kForm = "00.00.0000 00:00:00";
    if (text.size() != kForm.size()) {
        return std::nullopt;
    }
    // The length test above makes text[i] valid for every i. A '0' in the form stands for any
    // digit; any other character must match itself.
    for (std::size_t i = 0; i < kForm.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kForm[i] == '0' ? !digit : text[i] != kForm[i]) {
            return std::nullopt;
        }
    }
    // The calendar check is the saved dates' own: read the same fields in their order.
    const std::string sortable = std::string(text.substr(6, 4)) + "-" +
                                 std::string(text.substr(3, 2)) + "-" +
                                 std::string(text.substr(0, 2)) + std::string(text.substr(10));
    return SaveDate::Parse(sortable);
}

void TessaroCMS::Awake() {
    gameObject().name = kObjectName;
    if (transferObjectsBetweenScenes) {
        Object::DontDestroyOnLoad(&gameObject());
    }
    // The first bridge to wake keeps the place; a second one does not replace it while the
    // reference holds.
    if (!instance) {
        instance = ObjectRef<TessaroCMS>(this);
    }
}

void TessaroCMS::Start() {
    Debug::Log("GetNativeID");
    GetNativeID();
}

void TessaroCMS::OnDestroy() {
    // A gate this bridge closed must not stay closed once nobody can open it.
    if (Input::overRideNeeded) {
        Input::TurnOnUserInteraction();
    }
}

// Takes the text by value and moves it in, so callers can pass a freshly joined string without a
// further copy. With log false the line changes silently.
void TessaroCMS::Status(std::string text, bool log) {
    statusText = std::move(text);
    if (log) {
        LogStatus();
    }
}

void TessaroCMS::LogStatus() const {
    Debug::Log(statusText);
}

void TessaroCMS::GetNativeID() {
    AndroidExtension::CallMethod("getNativeId");
}

bool TessaroCMS::StartCMSAction(const std::string& actionName) {
    Status("Kliknut je StartCMSAction za " + actionName);
    return AndroidExtension::CallMethod("startAction", actionName);
}

// True means that the question reached the host, not that the action is loaded; the answer comes
// in through isActionLoadedResult.
bool TessaroCMS::IsActionLoaded(const std::string& actionName) {
    Status("Kliknut je isActionLoaded za ID " + actionName);
    return AndroidExtension::CallMethod("isActionLoaded", actionName);
}

bool TessaroCMS::ShowBanner(const std::string& actionName) {
    Status("Kliknut je ShowBanner");
    return AndroidExtension::CallMethod("showBanner", actionName);
}

bool TessaroCMS::ShowBanner() {
    Status("Kliknut je ShowBanner", false);
    return AndroidExtension::CallMethod("showBanner");
}

bool TessaroCMS::HideBanner() {
    Status("Kliknut je HideBanner");
    return AndroidExtension::CallMethod("hideBanner");
}

bool TessaroCMS::GetCurrentTimeFromServer() {
    Status("Kliknuto je GetCurrentTimeFromServer");
    return AndroidExtension::CallMethod("getCurrentTimeFromServer");
}

// Asks by names through the host's "getValue"; the two requests below ask by ids through
// "getValueFromServer".
bool TessaroCMS::GetValueFromServer(const std::string& optionName, const std::string& valueName) {
    Status("Kliknuto je GetValueFromServer za " + optionName + " i " + valueName);
    return AndroidExtension::CallMethod("getValue", optionName, valueName);
}

// Sends optionID and fieldID as they stand, so they have to be set beforehand, by the scene's
// fields or by SetOptionID and SetFieldID.
bool TessaroCMS::GetValueFromServer() {
    Status("Kliknuto je GetValueFromServer", false);
    return AndroidExtension::CallMethod("getValueFromServer", optionID, fieldID);
}

// Sends its own ids as decimal text, 10 and 83 as "10" and "83", and leaves the stored optionID
// and fieldID alone.
bool TessaroCMS::GetValueFromServerWithValues(std::int32_t optionId, std::int32_t fieldId) {
    Status("Kliknuto je GetValueFromServerWithValues", false);
    return AndroidExtension::CallMethod("getValueFromServer", std::to_string(optionId),
                                        std::to_string(fieldId));
}

bool TessaroCMS::IsVideoReady(std::int32_t id) {
    Status("Kliknuto je IsVideoReady za ID " + std::to_string(id), false);
    return AndroidExtension::CallMethod("isVideoReady", std::to_string(id));
}

bool TessaroCMS::IsInterstitialReady(std::int32_t id) {
    Status("Kliknuto je IsInterstitialReady za ID " + std::to_string(id), false);
    return AndroidExtension::CallMethod("IsInterstitialReady", std::to_string(id));
}

// The host matches the string, whose spelling differs from this method's name, so renaming the
// method must leave the string as it is.
bool TessaroCMS::ShowTessaroCMSInterstial(std::int32_t id) {
    Status("Kliknuto je ShowTessaroCMSInterstitial za ID " + std::to_string(id), false);
    return AndroidExtension::CallMethod("ShowTessaroCMSInterstitial", std::to_string(id));
}

void TessaroCMS::ShowVideoAd(std::int32_t /*id*/) {}

void TessaroCMS::Fields(FieldVisitor& visitor) {
    visitor.Field("optionID", optionID);
    visitor.Field("fieldID", fieldID);
    visitor.Field("transferObjectsBetweenScenes", transferObjectsBetweenScenes);
}

// The strings are the names under which a message or a scene event reaches a method, so a renamed
// method still needs its old string here. The last two entries are outgoing requests that can be
// started by name as well.
void TessaroCMS::RegisterMethods(MethodRegistry<TessaroCMS>& r) {
    r.Method("onCMSReady", &TessaroCMS::onCMSReady);
    r.Method("TurnOffUserInteraction", &TessaroCMS::TurnOffUserInteraction);
    r.Method("TurnOnUserInteraction", &TessaroCMS::TurnOnUserInteraction);
    r.Method("BannerAlert", &TessaroCMS::BannerAlert);
    r.Method("isActionLoadedResult", &TessaroCMS::isActionLoadedResult);
    r.Method("InterstitialStatus", &TessaroCMS::InterstitialStatus);
    r.Method("VideoADAlert", &TessaroCMS::VideoADAlert);
    r.Method("RewardFinished", &TessaroCMS::RewardFinished);
    r.Method("ValueFromServer", &TessaroCMS::ValueFromServer);
    r.Method("ReturnedValueFromServer", &TessaroCMS::ReturnedValueFromServer);
    r.Method("CurrentTime", &TessaroCMS::CurrentTime);
    r.Method("SetPath", &TessaroCMS::SetPath);
    r.Method("NativeAdsResults", &TessaroCMS::NativeAdsResults);
    r.Method("StartCMSAction", &TessaroCMS::StartCMSAction);
    r.Method("IsActionLoaded", &TessaroCMS::IsActionLoaded);
}
