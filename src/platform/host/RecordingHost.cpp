/*
 * Appends each call and link to public lists and answers from the failing set, while posted
 * messages wait in posted_ until TakeMessages hands them over and leaves it empty.
 */
#include "platform/host/RecordingHost.h"

#include <utility>

bool RecordingHost::Call(std::string_view method, std::span<const HostArgument> arguments,
                         std::string* error) {
    // Recorded before the failure check, so refused calls show up too.
    calls.push_back({std::string(method), {arguments.begin(), arguments.end()}});
    if (failing.contains(method)) {
        *error = "refused";
        return false;
    }
    return true;
}

std::vector<HostMessage> RecordingHost::TakeMessages() {
    return std::exchange(posted_, {});
}

bool RecordingHost::OpenURL(std::string_view url, std::string* error) {
    urls.emplace_back(url);
    if (failing.contains("OpenURL")) {
        *error = "refused";
        return false;
    }
    return true;
}
