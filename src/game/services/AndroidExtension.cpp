/*
 * Passes named calls with their arguments to the current host. The overloads differ only in what
 * they accept; they share one helper, which turns a failure into a logged warning and a false
 * result, so callers need no host check of their own.
 */
#include "game/services/AndroidExtension.h"

#include "platform/host/Host.h"
#include "platform/log/Debug.h"

#include <initializer_list>
#include <vector>

namespace {

bool Call(const std::string& methodName, std::initializer_list<HostArgument> arguments) {
    Host* host = Host::current();
    // This text is logged when there is no host; otherwise the host's call can put its own reason
    // here.
    std::string error = "no host";
    const std::vector<HostArgument> list(arguments);
    if (host != nullptr && host->Call(methodName, list, &error)) {
        return true;
    }
    Debug::LogWarning("Error Contacting Android! (" + methodName + ": " + error + ")");
    return false;
}

} // namespace

bool AndroidExtension::CallMethod(const std::string& methodName) {
    return Call(methodName, {});
}

bool AndroidExtension::CallMethod(const std::string& methodName, const std::string& value) {
    return Call(methodName, {value});
}

bool AndroidExtension::CallMethod(const std::string& methodName, std::int32_t v) {
    return Call(methodName, {v});
}

bool AndroidExtension::CallMethod(const std::string& methodName, const std::string& message,
                                  std::int32_t duration, std::int32_t id) {
    // The arguments reach the host in this order, so message, duration and id must stay as they
    // are.
    return Call(methodName, {message, duration, id});
}

bool AndroidExtension::CallMethod(const std::string& methodName, const std::string& first,
                                  const std::string& second) {
    return Call(methodName, {first, second});
}
