#pragma once

#include "game/core/DateTime.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/MethodTable.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/Task.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The game's end of the host's advert and content service: one object, "TessaroCMS", made by
// the first menu manager and kept for the whole run. Outwards it asks for banners, named advert
// placements ("actions") and server values; inwards the host's messages update a status line
// (also logged), two flags, and switch user interaction off and on while an advert covers the
// game. Each outgoing call is true when the host took it; a failure is logged and the caller
// goes on.
class TessaroCMS : public Behaviour {
public:
    static constexpr const char* kObjectName = "TessaroCMS";
    // A host that switches interaction off and never on again does not keep the game locked for
    // longer than this.
    static constexpr float kInteractionOffLimit = 10.0f;

    static inline ObjectRef<TessaroCMS> instance;
    static inline bool cmsReady = false;
    static inline bool bannerReady = false;

    std::string statusText;
    // The ids of the server-value request without arguments, as decimal text.
    std::string optionID;
    std::string fieldID;
    bool transferObjectsBetweenScenes = true;
    std::string pathToImageForShare;

    // The remembered bridge, or the first in the loaded scenes (then remembered); null when
    // there is none. It never makes one.
    static TessaroCMS* Instance();
    // A new object "TessaroCMS" holding the bridge.
    static TessaroCMS* Create();
    // The CurrentTime form, "dd.MM.yyyy HH:mm:ss" naming a real moment; none otherwise.
    static std::optional<DateTime> ParseServerTime(std::string_view text);

    // Outgoing.
    void GetNativeID();
    bool StartCMSAction(const std::string& actionName);
    bool IsActionLoaded(const std::string& actionName);
    bool ShowBanner(const std::string& actionName);
    bool ShowBanner();
    bool HideBanner();
    bool GetCurrentTimeFromServer();
    bool GetValueFromServer(const std::string& optionName, const std::string& valueName);
    bool GetValueFromServer();
    bool GetValueFromServerWithValues(std::int32_t optionId, std::int32_t fieldId);
    bool IsVideoReady(std::int32_t id);
    bool IsInterstitialReady(std::int32_t id);
    bool ShowTessaroCMSInterstial(std::int32_t id);
    void ShowVideoAd(std::int32_t id);
    void SetOptionID(std::int32_t id) { optionID = std::to_string(id); }
    void SetFieldID(std::int32_t id) { fieldID = std::to_string(id); }

    // Incoming (TessaroCMSMessages.cpp); a message that lacks a "#" part is logged and ignored.
    void onCMSReady(const std::string& message);
    void TurnOffUserInteraction();
    void TurnOnUserInteraction();
    void BannerAlert(const std::string& message);
    void isActionLoadedResult(const std::string& message);
    void InterstitialStatus(const std::string& message);
    void VideoADAlert(const std::string& message);
    void RewardFinished(const std::string& message);
    void ValueFromServer(const std::string& message);
    void ReturnedValueFromServer(const std::string& message);
    void CurrentTime(const std::string& message);
    void SetPath(const std::string& message);
    void NativeAdsResults(const std::string& message);

    void Fields(FieldVisitor& visitor) override;
    static void RegisterMethods(MethodRegistry<TessaroCMS>& r);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Sets the status line; logged unless quiet.
    void Status(std::string text, bool log = true);
    void LogStatus() const;
    Task InteractionOffLimit();
};
