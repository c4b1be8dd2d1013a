#pragma once

#include "platform/scene/Behaviour.h"

#include <cstdint>
#include <string>

// The calls out to the host (platform/host): a method by name with up to three arguments. None
// returns a value the game uses; each is true when the call was made and false, logged as
// "Error Contacting Android!", when anything failed (no host, no such method, a failure in it).
class AndroidExtension : public Behaviour {
public:
    static bool CallMethod(const std::string& methodName);
    static bool CallMethod(const std::string& methodName, const std::string& value);
    static bool CallMethod(const std::string& methodName, std::int32_t v);
    static bool CallMethod(const std::string& methodName, const std::string& message,
                           std::int32_t duration, std::int32_t id);
    // Two texts: the picture calls ("SaveToSD", "ShareToAll") pass a path and a text.
    static bool CallMethod(const std::string& methodName, const std::string& first,
                           const std::string& second);
};
