#pragma once

#include "platform/io/Application.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/log/Debug.h"

#include <cstdlib>
#include <filesystem>
#include <string>

// The readers log every fault they meet; a fuzzer meets millions, so the lines are dropped.
class DiscardLog : public LogSink {
public:
    void Write(const LogEntry&) override {}
};

struct RemovedAtExit {
    std::filesystem::path folder;
    ~RemovedAtExit() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

// Gives the readers a private data folder and settings store for the whole run.
inline void SetUpFuzzing() {
    static DiscardLog sink;
    Debug::PushSink(&sink);
    std::string folder = "/tmp/nail-atelier-fuzz-XXXXXX";
    if (mkdtemp(folder.data()) == nullptr) {
        std::abort();
    }
    static RemovedAtExit cleanup{folder};
    Application::SetPersistentDataPath(folder);
    PlayerPrefs::Open(folder + "/prefs.sqlite");
}
