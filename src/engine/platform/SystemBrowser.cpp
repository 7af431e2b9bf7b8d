/*
 * Starts programs directly, without a shell, and opens a URL by passing it to xdg-open as a single
 * argument. Success means only that the process started; its exit status is collected on a
 * detached thread and dropped.
 */
#include "engine/platform/SystemBrowser.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace Engine {

bool SpawnDetached(const std::vector<std::string>& argv, std::string& error) {
    if (argv.empty() || argv.front().empty()) {
        error = "no program to start";
        return false;
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    // posix_spawnp finds the end of the arguments by this null. The other pointers borrow from
    // argv's strings, which outlive the call.
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (const int fd : {0, 1, 2})
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY,
                                         0);
    pid_t pid = 0;
    const int result = posix_spawnp(&pid, args.front(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (result != 0) {
        error = "cannot start " + argv.front() + ": " + std::strerror(result);
        return false;
    }
    // Nobody waits for a browser to close; the child is reaped so it leaves no zombie.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

bool OpenInSystemBrowser(const std::string& url, std::string& error) {
    return SpawnDetached({"xdg-open", url}, error);
}

}  // namespace Engine
