/*
 * Turns game events into single lines of text and hands them to the host through AndroidExtension.
 * An event method has its text built by the matching static method, which puts the fields together
 * with Join, and passes it to Send. The text builders need no instance and have no side effects.
 * Awake and Instance share the static reference to the registered manager, and whichever runs
 * first fills it.
 */
#include "game/services/AnalyticsManager.h"

#include "game/services/AndroidExtension.h"
#include "platform/scene/FindInScenes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"

#include <cstdlib>
#include <initializer_list>

namespace {

constexpr char kSeparator = '|';
constexpr char kInValue = '/';

// An empty field still takes its place, so the positions of the others hold: the fields "a|b" and
// "" give "a/b|".
std::string Join(std::initializer_list<std::string> fields) {
    std::string text;
    for (const std::string& field : fields) {
        // Compares addresses, not texts, so a later field equal to the first still gets its
        // separator: "x" and "x" give "x|x".
        if (&field != fields.begin()) {
            text += kSeparator;
        }
        for (const char c : field) {
            text += c == kSeparator ? kInValue : c;
        }
    }
    return text;
}

// The result is dropped: a failed call is logged by AndroidExtension and the event is not sent
// again.
void Send(const std::string& text) {
    AndroidExtension::CallMethod("flurryAnalytics", text);
}

} // namespace

// If nothing is found, the reference stays empty and the next call searches again.
AnalyticsManager* AnalyticsManager::Instance() {
    if (instance) {
        return instance.get();
    }
    Runtime* runtime = Runtime::Current();
    if (runtime == nullptr) {
        return nullptr;
    }
    // The registered one moved to the surviving scene; another may be anywhere.
    AnalyticsManager* found = FindInSurvivingAndLoadedScenes<AnalyticsManager>(*runtime);
    instance = ObjectRef<AnalyticsManager>(found);
    return found;
}

// A second manager also survives scene changes, but it leaves the registered one in place.
void AnalyticsManager::Awake() {
    Object::DontDestroyOnLoad(&gameObject());
    if (!instance) {
        instance = ObjectRef<AnalyticsManager>(this);
    }
}

std::string AnalyticsManager::BusinessEventText(const std::string& currency, std::int32_t amount,
                                                const std::string& itemType,
                                                const std::string& itemId,
                                                const std::string& cartType) {
    // After the event name the fields alternate between a fixed name and its value, as in
    // "NewBusinessEvent|currency|USD|amount|199|itemType|coins|itemId|pack|cartType|shop".
    return Join({"NewBusinessEvent", "currency", currency, "amount", std::to_string(amount),
                 "itemType", itemType, "itemId", itemId, "cartType", cartType});
}

std::string AnalyticsManager::ResourceEventText(std::int32_t amount, const std::string& currency,
                                                const std::string& itemType,
                                                const std::string& itemId) {
    // Widened before the sign is removed, because the magnitude of the lowest 32-bit value,
    // 2147483648, does not fit in 32 bits.
    const long long magnitude = std::llabs(static_cast<long long>(amount));
    // The sign survives only in the first field: -50 gives "Sink" with amount 50, 50 gives
    // "Source" with the same amount, and 0 counts as "Sink".
    return Join({amount <= 0 ? "Sink" : "Source", "currency", currency, "amount",
                 std::to_string(magnitude), "itemType", itemType, "itemId", itemId});
}

std::string AnalyticsManager::CustomEventText(const std::string& eventName,
                                              const std::string& par) {
    // The event's name goes through Join as well, so a separator in it is replaced too.
    return Join({eventName, par});
}

void AnalyticsManager::BusinessEvent(const std::string& currency, std::int32_t amount,
                                     const std::string& itemType, const std::string& itemId,
                                     const std::string& cartType, const std::string& /*receipt*/,
                                     const std::string& /*signature*/) {
    Send(BusinessEventText(currency, amount, itemType, itemId, cartType));
}

void AnalyticsManager::ResourceEvent(std::int32_t amount, const std::string& currency,
                                     const std::string& itemType, const std::string& itemId) {
    Send(ResourceEventText(amount, currency, itemType, itemId));
}

void AnalyticsManager::CustomEvent(const std::string& eventName, const std::string& par) {
    Send(CustomEventText(eventName, par));
}

// The type of the second argument decides whether an event goes out: CustomEvent("x", "3") is
// sent, while CustomEvent("x", 3) picks the float overload and sends nothing.
void AnalyticsManager::CustomEvent(const std::string& /*eventName*/) {}
void AnalyticsManager::CustomEvent(const std::string& /*eventName*/, float /*par*/) {}
void AnalyticsManager::SetDimension(std::int32_t /*dimension*/, const std::string& /*dimValue*/) {}
void AnalyticsManager::LevelStart(std::int32_t /*lvl*/, std::int32_t /*star*/) {}
void AnalyticsManager::LevelFinish(std::int32_t /*lvl*/, std::int32_t /*star*/,
                                   std::int32_t /*movesLeft*/) {}
void AnalyticsManager::LevelFail(std::int32_t /*lvl*/, std::int32_t /*star*/) {}
