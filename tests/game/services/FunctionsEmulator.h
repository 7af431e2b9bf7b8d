#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "engine/support/LocalServers.h"

extern char** environ;

// The game's backend functions in the Firebase emulator, for tests that talk to the real
// time function.
namespace Gorsefield::Testing {

namespace fs = std::filesystem;

inline const fs::path kBackend =
    fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "backend";
inline constexpr const char* kProject = "demo-gorsefield";

inline bool OnPath(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// A free loopback port (nothing listens on it once this returns).
inline int FreePort() {
    return ::Testing::RefusedPort();
}

// The functions emulator on free ports, from a folder of its own; stopped with its children.
class FunctionsEmulator {
public:
    explicit FunctionsEmulator(const fs::path& dir) : dir_(dir) {
        port_ = FreePort();
        fs::create_directories(dir_);
        fs::create_directory_symlink(kBackend / "functions", dir_ / "functions");
        const auto emulator = [](int port) {
            return "{\"host\": \"127.0.0.1\", \"port\": " + std::to_string(port) + "}";
        };
        std::ofstream(dir_ / "firebase.json")
            << "{\"functions\": [{\"source\": \"functions\"}], \"emulators\": {"
            << "\"functions\": " << emulator(port_) << ", \"hub\": " << emulator(FreePort())
            << ", \"logging\": " << emulator(FreePort())
            << ", \"eventarc\": " << emulator(FreePort()) << ", \"tasks\": " << emulator(FreePort())
            << ", \"ui\": {\"enabled\": false}}}";
        const std::string firebase = (kBackend / "node_modules/.bin/firebase").string();
        const std::string log = (dir_ / "emulator.log").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        posix_spawn_file_actions_addchdir_np(&actions, dir_.c_str());
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        // Its own process group, so stopping it takes the runtimes it starts along.
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attr, 0);
        std::string a0 = firebase, a1 = "emulators:start", a2 = "--only", a3 = "functions",
                    a4 = "--project", a5 = kProject;
        char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), a4.data(), a5.data(), nullptr};
        if (posix_spawn(&pid_, firebase.c_str(), &actions, &attr, argv, environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attr);
    }
    ~FunctionsEmulator() {
        if (pid_ > 0) {
            ::kill(-pid_, SIGTERM);
            int status = 0;
            for (int i = 0; i < 100 && ::waitpid(pid_, &status, WNOHANG) == 0; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            ::kill(-pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
        }
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    FunctionsEmulator(const FunctionsEmulator&) = delete;
    FunctionsEmulator& operator=(const FunctionsEmulator&) = delete;

    bool Started() const { return pid_ > 0; }
    std::string Host() const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/" + kProject + "/us-central1";
    }
    std::string Log() const {
        std::ifstream in(dir_ / "emulator.log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    fs::path dir_;
    int port_ = 0;
    pid_t pid_ = 0;
};

// True when node and the backend's packages are installed (scripts/setup).
inline bool BackendToolsPresent() {
    return OnPath("node") && fs::exists(kBackend / "node_modules/.bin/firebase") &&
           fs::exists(kBackend / "functions/node_modules/firebase-functions");
}

}  // namespace Gorsefield::Testing
