#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "engine/support/LocalServers.h"
#include "game/services/support/EmulatorProcess.h"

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
        pid_ = SpawnEmulator(kBackend / "node_modules/.bin/firebase", dir_, "functions", kProject);
    }
    ~FunctionsEmulator() {
        StopEmulator(pid_);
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
