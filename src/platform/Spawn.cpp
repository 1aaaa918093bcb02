/*
 * Runs an external program through posix_spawnp and either waits for its exit status or leaves a
 * detached thread to collect it.
 */
#include "platform/Spawn.h"

#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

int spawnProgram(const std::vector<std::string>& argv, bool wait) {
    if (argv.empty()) return -1;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
    if (!wait) {
        // Reap it in the background so it never lingers as a zombie.
        std::thread([pid] {
            int st = 0;
            waitpid(pid, &st, 0);
        }).detach();
        return 0;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    // A child ended by a signal has no exit status, so it gives -1, as a failed start does.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
