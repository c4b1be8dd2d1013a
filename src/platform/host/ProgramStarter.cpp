/*
 * Starts programs without waiting for them and keeps each started child in children_ until Reap
 * collects it. Start adds an entry once the spawn has succeeded; Reap drops it when waitpid
 * returns anything but 0.
 */
#include "platform/host/ProgramStarter.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

bool ProgramStarter::Start(const std::vector<std::string>& argv, std::string* error) {
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) {
        // The pointers refer to the strings in argv, which outlive the spawn call; argv must hold
        // at least the program's name.
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so the reason comes from rc, not errno.
    const int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0) {
        *error = rc == ENOENT ? argv[0] + " is not installed"
                              : argv[0] + " cannot be started (" + std::strerror(rc) + ")";
        return false;
    }
    children_.push_back({pid, argv[0]});
    return true;
}

std::vector<std::string> ProgramStarter::Reap(bool wait) {
    std::vector<std::string> failures;
    std::erase_if(children_, [&](const Child& child) {
        int status = 0;
        // With WNOHANG a child still running gives 0 and keeps its entry for a later call.
        const pid_t done = waitpid(child.pid, &status, wait ? 0 : WNOHANG);
        if (done == 0) {
            return false;
        }
        if (done < 0) {
            return true; // already collected elsewhere: nothing to report
        }
        if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
            failures.push_back(child.program + " failed (exit code " +
                               std::to_string(WEXITSTATUS(status)) + ")");
        } else if (WIFSIGNALED(status)) {
            failures.push_back(child.program + " was stopped by signal " +
                               std::to_string(WTERMSIG(status)));
        }
        return true;
    });
    return failures;
}
