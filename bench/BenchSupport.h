#pragma once

// What the benchmarks share.

#include "platform/log/Debug.h"

#include <filesystem>
#include <string>

// Benchmarks get no asset path from the build; the packaged assets sit beside this folder.
inline std::string BenchAssetDir() {
    return std::string(NA_ASSET_DIR);
}

// A silent log while it lives: the painter reports every stamp, scene loads every object.
class QuietLog : public LogSink {
public:
    QuietLog() { Debug::PushSink(this); }
    ~QuietLog() override { Debug::PopSink(this); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
    void Write(const LogEntry&) override {}
};
