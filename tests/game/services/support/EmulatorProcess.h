#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

extern char** environ;

namespace Gorsefield::Testing {

// Starts `firebase emulators:start --only <only> --project <project>` from the backend's tools
// in `dir` (which holds its firebase.json), its output in dir/emulator.log, in a process group
// of its own so that stopping it takes the runtimes it starts along. 0 when it cannot start.
inline pid_t SpawnEmulator(const std::filesystem::path& firebase, const std::filesystem::path& dir,
                           std::string only, std::string project) {
    const std::string program = firebase.string();
    const std::string log = (dir / "emulator.log").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    std::string a0 = program, a1 = "emulators:start", a2 = "--only", a4 = "--project";
    char* argv[] = {a0.data(), a1.data(),      a2.data(), only.data(),
                    a4.data(), project.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), &actions, &attr, argv, environ) != 0) pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    return pid;
}

// Asks the emulator's group to stop, then makes sure.
inline void StopEmulator(pid_t pid) {
    if (pid <= 0) return;
    ::kill(-pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 100 && ::waitpid(pid, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ::kill(-pid, SIGKILL);
    ::waitpid(pid, &status, 0);
}

}  // namespace Gorsefield::Testing
