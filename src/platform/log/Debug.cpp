/*
 * Sends each log call through the private Write to the sink on top of a shared stack, whose bottom
 * entry prints to stderr. A LogCapture pushes itself when built and pops itself when destroyed, so
 * lines logged in between end up in its vector. The stack stores raw pointers and owns none of
 * them, so a pushed sink must be popped before it dies.
 */
#include "platform/log/Debug.h"

#include <algorithm>
#include <cstdio>

namespace {

bool& Verbose() {
    // A function-local static is built on first use, so logging from another file's static
    // initialiser works.
    static bool verbose = false;
    return verbose;
}

class StderrSink : public LogSink {
public:
    void Write(const LogEntry& entry) override {
        if (entry.type == LogType::Log && !Verbose()) {
            return;
        }
        // Indexed by the LogType value, so the order must follow the enum: Warning is 1 and picks
        // "warning: ".
        static constexpr const char* prefix[] = {"", "warning: ", "error: ", "exception: "};
        std::fprintf(stderr, "%s%s\n", prefix[static_cast<int>(entry.type)], entry.message.c_str());
    }
};

std::vector<LogSink*>& Sinks() {
    static StderrSink stderrSink;
    static std::vector<LogSink*> sinks{&stderrSink};
    return sinks;
}

} // namespace

void Debug::Log(std::string_view message) {
    Write(LogType::Log, message);
}
void Debug::LogWarning(std::string_view message) {
    Write(LogType::Warning, message);
}
void Debug::LogError(std::string_view message) {
    Write(LogType::Error, message);
}
void Debug::LogException(const std::exception& e) {
    Write(LogType::Exception, e.what());
}
void Debug::LogException(std::string_view what) {
    Write(LogType::Exception, what);
}

void Debug::SetVerbose(bool verbose) {
    Verbose() = verbose;
}
bool Debug::verbose() {
    return Verbose();
}

void Debug::PushSink(LogSink* sink) {
    Sinks().push_back(sink);
}

void Debug::PopSink(LogSink* sink) {
    auto& sinks = Sinks();
    auto it = std::find(sinks.rbegin(), sinks.rend(), sink);
    // An unknown sink is ignored, and the last one left stays, because Write calls back() without
    // checking for an empty stack.
    if (it != sinks.rend() && sinks.size() > 1) {
        // base() points one past the reverse iterator's element, so stepping on first yields the
        // match itself.
        sinks.erase(std::next(it).base());
    }
}

void Debug::Write(LogType type, std::string_view message) {
    Sinks().back()->Write(LogEntry{type, std::string(message)});
}

LogCapture::LogCapture() {
    Debug::PushSink(this);
}
LogCapture::~LogCapture() {
    Debug::PopSink(this);
}

void LogCapture::Write(const LogEntry& entry) {
    entries_.push_back(entry);
}

bool LogCapture::Contains(LogType type, std::string_view message) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.type == type && e.message == message; });
}

std::vector<std::string> LogCapture::Messages(LogType type) const {
    std::vector<std::string> out;
    for (const auto& e : entries_) {
        if (e.type == type) {
            out.push_back(e.message);
        }
    }
    return out;
}
