#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// One argument of a call to the host: a text or a whole number.
using HostArgument = std::variant<std::string, std::int32_t>;

// A message from the host to a method of a scene object, delivered on the frame thread.
struct HostMessage {
    std::string object;
    std::string method;
    std::string message;
};

// The program around the game, reached by method name: saving pictures, sharing, links,
// notifications, analytics. Without one installed every call fails, as a build without its host
// does.
class Host {
public:
    virtual ~Host() = default;

    // Runs the named method with its arguments; false with the reason in *error when the host
    // has no such method, the arguments do not fit it, or it failed.
    virtual bool Call(std::string_view method, std::span<const HostArgument> arguments,
                      std::string* error) = 0;
    // The messages that arrived since the last call, oldest first.
    virtual std::vector<HostMessage> TakeMessages() { return {}; }
    // Opens a web link or a new e-mail in the user's programs; false with the reason when it is
    // refused or cannot be started.
    virtual bool OpenURL(std::string_view url, std::string* error) {
        (void)url;
        *error = "no program opens links";
        return false;
    }

    static Host* current() { return current_.get(); }
    // Replaces the host (null: none); the previous one is destroyed.
    static void Install(std::unique_ptr<Host> host) { current_ = std::move(host); }

private:
    static inline std::unique_ptr<Host> current_;
};
