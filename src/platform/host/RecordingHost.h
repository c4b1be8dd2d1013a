#pragma once

#include "platform/host/Host.h"

#include <set>
#include <string>
#include <vector>

// A host for tests and headless runs: it records every call and link, fails the methods it is
// told to, and hands over the messages a test posts as if they came from outside.
class RecordingHost : public Host {
public:
    struct Made {
        std::string method;
        std::vector<HostArgument> arguments;
    };

    bool Call(std::string_view method, std::span<const HostArgument> arguments,
              std::string* error) override;
    std::vector<HostMessage> TakeMessages() override;
    bool OpenURL(std::string_view url, std::string* error) override;

    void Post(HostMessage message) { posted_.push_back(std::move(message)); }

    std::vector<Made> calls;
    std::vector<std::string> urls;
    // Methods (or "OpenURL") that fail with "refused".
    std::set<std::string, std::less<>> failing;

private:
    std::vector<HostMessage> posted_;
};
