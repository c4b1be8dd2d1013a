#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <vector>

enum class LogType { Log, Warning, Error, Exception };

struct LogEntry {
    LogType type = LogType::Log;
    std::string message;

    bool operator==(const LogEntry&) const = default;
};

// Receives every log line. The default sink writes to stderr; tests install a capture sink.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

// The game's logging facade. Diagnostic lines that the game promises are exact texts, so the
// facade passes messages through unchanged; only the default sink adds a severity prefix.
class Debug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogException(const std::exception& e);
    static void LogException(std::string_view what);

    // Whether the default sink shows information lines; warnings and errors always show. Off by
    // default: the game's diagnostic lines would bury a player's terminal.
    static void SetVerbose(bool verbose);
    static bool verbose();

    // Sinks are stacked: the newest one receives the lines until it is removed.
    static void PushSink(LogSink* sink);
    static void PopSink(LogSink* sink);

private:
    static void Write(LogType type, std::string_view message);
};

// Collects log lines while it lives (RAII). Lines still go to no other sink, so a test's
// expected errors do not clutter the output.
class LogCapture : public LogSink {
public:
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(const LogEntry& entry) override;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    bool Contains(LogType type, std::string_view message) const;
    std::vector<std::string> Messages(LogType type) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
};
