#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

#include <cstdint>
#include <string>

// The analytics events, sent as "|"-joined texts to the host's "flurryAnalytics". It lives for
// the whole run; the first one created is the registered instance. No value may split a field:
// a "|" inside one is sent as "/". Receipts and signatures are never sent.
class AnalyticsManager : public Behaviour {
public:
    static inline ObjectRef<AnalyticsManager> instance;

    // The registered one, or the first found in the loaded scenes (then registered); null.
    static AnalyticsManager* Instance();

    void Awake() override;

    void BusinessEvent(const std::string& currency, std::int32_t amount,
                       const std::string& itemType, const std::string& itemId,
                       const std::string& cartType, const std::string& receipt,
                       const std::string& signature);
    // "Sink" when amount <= 0, "Source" otherwise, with the absolute amount.
    void ResourceEvent(std::int32_t amount, const std::string& currency,
                       const std::string& itemType, const std::string& itemId);
    void CustomEvent(const std::string& eventName, const std::string& par);

    // Kept for the callers' sake; the desktop's log records none of these.
    void CustomEvent(const std::string& eventName);
    void CustomEvent(const std::string& eventName, float par);
    void SetDimension(std::int32_t dimension, const std::string& dimValue);
    void LevelStart(std::int32_t lvl, std::int32_t star);
    void LevelFinish(std::int32_t lvl, std::int32_t star, std::int32_t movesLeft);
    void LevelFail(std::int32_t lvl, std::int32_t star);

    // The event texts, as sent.
    static std::string BusinessEventText(const std::string& currency, std::int32_t amount,
                                         const std::string& itemType, const std::string& itemId,
                                         const std::string& cartType);
    static std::string ResourceEventText(std::int32_t amount, const std::string& currency,
                                         const std::string& itemType, const std::string& itemId);
    static std::string CustomEventText(const std::string& eventName, const std::string& par);
};
