// The host's messages to the advert bridge. Each updates the status line and logs it, unless
// it says otherwise; only the interaction pair and the two flags change anything else.
#include "game/core/Input.h"
#include "game/services/TessaroCMS.h"
#include "game/storage/SaveDate.h"
#include "platform/log/Debug.h"
#include "platform/scene/Coroutine.h"

#include <optional>
#include <vector>

namespace {

// The message's "#"-separated parts when it has at least count of them; otherwise the handler
// is logged and has nothing to act on.
std::optional<std::vector<std::string>> Parts(std::string_view handler, const std::string& message,
                                              std::size_t count) {
    // "Ready#Home" gives "Ready" and "Home". An empty message gives one empty part, and a trailing
    // "#" adds an empty last part that counts towards the minimum, so handlers can receive empty
    // text. Parts beyond the count are kept and not reported.
    std::vector<std::string> parts;
    std::size_t begin = 0;
    while (true) {
        const std::size_t cut = message.find('#', begin);
        // When no "#" is left, cut is npos and the length is far larger than what remains; substr
        // then stops at the end of the message.
        parts.push_back(message.substr(begin, cut - begin));
        if (cut == std::string::npos) {
            break;
        }
        begin = cut + 1;
    }
    if (parts.size() < count) {
        Debug::LogError("TessaroCMS." + std::string(handler) + ": \"" + message + "\" has " +
                        std::to_string(parts.size()) + " part(s) of the " + std::to_string(count) +
                        " it needs; ignored");
        return std::nullopt;
    }
    return parts;
}

} // namespace

void TessaroCMS::onCMSReady(const std::string& message) {
    // Any other text leaves the flag and the status line as they were, and the old line is logged
    // again.
    if (message == "true") {
        cmsReady = true;
        statusText = "CMS je inicijalizovan :)";
    } else if (message == "false") {
        cmsReady = false;
        statusText = "Doslo je do greske, CMS jos uvek nije inicijalizovan!";
    }
    LogStatus();
}

void TessaroCMS::TurnOffUserInteraction() {
    Debug::Log("TurnOffUserInteraction");
    Input::TurnOffUserInteraction();
    // The running limit is stopped before a new one starts, so a repeated message restarts the
    // wait. Switched off at 0 s and again at 8 s, the gate is reopened at about 18 s; with the
    // first task still running it would open at 10 s.
    StopCoroutine("InteractionOffLimit");
    StartCoroutine("InteractionOffLimit", InteractionOffLimit());
}

void TessaroCMS::TurnOnUserInteraction() {
    Debug::Log("TurnOnUserInteraction");
    // Ends the wait along with the lock, so that a leftover limit cannot open the gate when
    // something else has closed it later.
    StopCoroutine("InteractionOffLimit");
    Input::TurnOnUserInteraction();
}

Task TessaroCMS::InteractionOffLimit() {
    co_await WaitForSeconds(kInteractionOffLimit);
    // The gate is shared through Input and may have been opened elsewhere during the wait; then
    // there is nothing to undo and no warning.
    if (Input::overRideNeeded) {
        Debug::LogWarning("the host switched user interaction off and not on again within " +
                          std::to_string(static_cast<int>(kInteractionOffLimit)) +
                          " s: it is on again");
        Input::TurnOnUserInteraction();
    }
}

void TessaroCMS::BannerAlert(const std::string& message) {
    if (message == "Ready") {
        bannerReady = true;
        statusText = "Banner ready!";
    } else if (message == "Unavailable") {
        statusText = "Banner unavailable!";
    }
    LogStatus();
}

// The message is state, then name: "Ready#Home" gives "Action sa imenom: Home je dostupan". An
// unknown state keeps the old line, which is logged again.
void TessaroCMS::isActionLoadedResult(const std::string& message) {
    const auto parts = Parts("isActionLoadedResult", message, 2);
    if (!parts) {
        return;
    }
    const std::string& state = (*parts)[0];
    if (state == "Ready" || state == "NotReady") {
        statusText = "Action sa imenom: " + (*parts)[1] +
                     (state == "Ready" ? " je dostupan" : " nije dostupan");
    }
    LogStatus();
}

// Same layout with an id in second place: "NotReady#7" gives "Interstitial sa ID-jem: 7 nije
// dostupan".
void TessaroCMS::InterstitialStatus(const std::string& message) {
    const auto parts = Parts("InterstitialStatus", message, 2);
    if (!parts) {
        return;
    }
    const std::string& state = (*parts)[0];
    if (state == "Ready" || state == "NotReady") {
        statusText = "Interstitial sa ID-jem: " + (*parts)[1] +
                     (state == "Ready" ? " je dostupan" : " nije dostupan");
    }
    LogStatus();
}

// The words are compared exactly, case included. "Reward" changes the text alone; no coins are
// credited here.
void TessaroCMS::VideoADAlert(const std::string& message) {
    if (message == "Ready") {
        statusText = "VIDEO IS READY";
    } else if (message == "NotReady") {
        statusText = "Video nije dostupan";
    } else if (message == "Started") {
        statusText = "VIDEO AD STARTED";
    } else if (message == "Ended") {
        statusText = "VIDEO AD ENDED";
    } else if (message == "Reward") {
        statusText = "Dobio si nagradu od XXX coin-a";
    }
    LogStatus();
}

void TessaroCMS::RewardFinished(const std::string& message) {
    if (message.empty()) {
        statusText = "Reward finnished ";
    } else {
        // This request writes and logs a status line of its own, so the reward text has to be set
        // after it or it would be overwritten.
        IsActionLoaded("Reward");
        statusText = "Reward finnished Nagrade : " + message;
    }
    LogStatus();
}

// The order is option, field, value: "10#83#5" reads as value 5 for option 10 and field 83.
void TessaroCMS::ValueFromServer(const std::string& message) {
    const auto parts = Parts("ValueFromServer", message, 3);
    if (!parts) {
        return;
    }
    statusText = "Procitana vrednost za option:" + (*parts)[0] + " i field:" + (*parts)[1] +
                 " sa servera je: " + (*parts)[2];
    LogStatus();
}

// Here the value comes first, unlike in ValueFromServer: "5#10#83" is value 5 for option 10 and
// field 83. Swapping the two layouts would still pass the count check. This handler does not log
// the line it sets.
void TessaroCMS::ReturnedValueFromServer(const std::string& message) {
    const auto parts = Parts("ReturnedValueFromServer", message, 3);
    if (!parts) {
        return;
    }
    const std::string& value = (*parts)[0];
    const std::string& option = (*parts)[1];
    const std::string& field = (*parts)[2];
    const std::string ids = " , za optionID: " + option + " , za fieldID: " + field;
    // The ids are compared as text, so "083" is not "83". A pair outside these three leaves the
    // status line unchanged.
    if (option == "10" && field == "83") {
        statusText = "Procitana vrednost 1 sa servera je: " + value + ids;
    } else if (option == "10" && field == "102") {
        statusText = "Procitana vrednost 2 sa servera je: " + value + ids;
    } else if (option == "12" && field == "100") {
        statusText = value + " , optionID: " + option + " , fieldID: " + field;
    }
}

// The time is shown in the status line and goes no further: no clock or saved marker is set from
// it. A text that does not parse keeps the previous line.
void TessaroCMS::CurrentTime(const std::string& message) {
    const std::optional<DateTime> time = ParseServerTime(message);
    if (!time) {
        Debug::LogError("TessaroCMS.CurrentTime: \"" + message +
                        "\" is not a time in the form dd.MM.yyyy HH:mm:ss; ignored");
        return;
    }
    statusText = "Trenutno vreme na serveru je: " + SaveDate::Format(*time);
    LogStatus();
}

// Keeps the path as it came, without looking for the file and without touching the status line.
void TessaroCMS::SetPath(const std::string& message) {
    pathToImageForShare = message;
}

// Registered under its name, so the host's message finds a method; its content is dropped.
void TessaroCMS::NativeAdsResults(const std::string& /*message*/) {}
