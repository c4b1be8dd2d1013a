#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// Starts desktop helper programs (xdg-open) from an argument array, found on PATH and never
// through a shell, so no text in an argument is ever read as a command. The programs run on
// their own; Reap collects the ended ones and says which failed.
class ProgramStarter {
public:
    ProgramStarter() = default;
    ProgramStarter(const ProgramStarter&) = delete;
    ProgramStarter& operator=(const ProgramStarter&) = delete;

    // argv[0] is the program's name; false with the reason when it cannot be started.
    bool Start(const std::vector<std::string>& argv, std::string* error);
    // The programs that have ended since the last call (all of them when wait is true, waiting
    // for each): a line for each that failed.
    std::vector<std::string> Reap(bool wait);

private:
    struct Child {
        pid_t pid;
        std::string program;
    };
    std::vector<Child> children_;
};
