#pragma once

#include <ctime>
#include <string>
#include <string_view>

// The desktop's analytics: each event is one line of a local file, nothing leaves the machine.
class AnalyticsLog {
public:
    // $XDG_STATE_HOME/nail-atelier/analytics.log (~/.local/state/nail-atelier/analytics.log).
    static std::string DefaultPath();

    explicit AnalyticsLog(std::string path) : path_(std::move(path)) {}

    // Appends "<UTC time> <event>"; line breaks inside the event become spaces, so one event is
    // always one line. False with the reason when the file cannot be written.
    bool Append(std::string_view event, std::time_t now, std::string* error) const;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};
