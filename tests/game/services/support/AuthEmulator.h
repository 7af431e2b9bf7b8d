#pragma once

#include <fcntl.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "engine/support/LocalServers.h"
#include "game/services/Base64Url.h"

extern char** environ;

namespace Gorsefield::Testing {

// The authentication service's emulator (firebase-tools from the backend folder) on free
// ports, for a "demo-" project, so it runs offline; stopped with its children.
class AuthEmulator {
public:
    static constexpr const char* kProject = "demo-gorsefield";

    static std::filesystem::path Backend() {
        return std::filesystem::path(__FILE__)
                   .parent_path()
                   .parent_path()
                   .parent_path()
                   .parent_path()
                   .parent_path() /
               "backend";
    }
    // Why the emulator cannot run here, or empty.
    static std::string Missing() {
        if (std::system("command -v node >/dev/null 2>&1") != 0) return "node is not installed";
        if (!std::filesystem::exists(Backend() / "node_modules/.bin/firebase"))
            return "the backend's tools are missing: run scripts/setup";
        return {};
    }

    explicit AuthEmulator(const std::filesystem::path& dir) : dir_(dir) {
        port_ = ::Testing::RefusedPort();
        std::filesystem::create_directories(dir_);
        const auto at = [](int port) {
            return "{\"host\": \"127.0.0.1\", \"port\": " + std::to_string(port) + "}";
        };
        std::ofstream(dir_ / "firebase.json") << "{\"emulators\": {\"auth\": " << at(port_)
                                              << ", \"hub\": " << at(::Testing::RefusedPort())
                                              << ", \"logging\": " << at(::Testing::RefusedPort())
                                              << ", \"ui\": {\"enabled\": false}}}";
        const std::string firebase = (Backend() / "node_modules/.bin/firebase").string();
        const std::string log = (dir_ / "emulator.log").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        posix_spawn_file_actions_addchdir_np(&actions, dir_.c_str());
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attr, 0);
        std::string a0 = firebase, a1 = "emulators:start", a2 = "--only", a3 = "auth",
                    a4 = "--project", a5 = kProject;
        char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), a4.data(), a5.data(), nullptr};
        if (posix_spawn(&pid_, firebase.c_str(), &actions, &attr, argv, environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attr);
    }
    ~AuthEmulator() {
        if (pid_ > 0) {
            ::kill(-pid_, SIGTERM);
            int status = 0;
            for (int i = 0; i < 100 && ::waitpid(pid_, &status, WNOHANG) == 0; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            ::kill(-pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
        }
    }
    AuthEmulator(const AuthEmulator&) = delete;
    AuthEmulator& operator=(const AuthEmulator&) = delete;

    // Waits until it answers a sign-up; false when it never does.
    bool WaitUntilUp(std::chrono::seconds limit = std::chrono::seconds(60)) const {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (pid_ > 0 && std::chrono::steady_clock::now() < deadline) {
            if (Post("accounts:signUp", {{"returnSecureToken", true}}).contains("localId"))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        return false;
    }

    std::string Host() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int Port() const { return port_; }
    std::string Log() const {
        std::ifstream in(dir_ / "emulator.log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // An Identity Toolkit call straight to the emulator; an empty object when it fails.
    nlohmann::json Post(const std::string& method, const nlohmann::json& body) const {
        httplib::Client client("127.0.0.1", port_);
        client.set_connection_timeout(2);
        client.set_read_timeout(5);
        const auto reply =
            client.Post("/identitytoolkit.googleapis.com/v1/" + method + "?key=emulator",
                        body.dump(), "application/json");
        if (!reply) return nlohmann::json::object();
        auto doc = nlohmann::json::parse(reply->body, nullptr, false);
        return doc.is_object() ? doc : nlohmann::json::object();
    }
    // The user id of an id token, or empty when the emulator does not know it.
    std::string UserOf(const std::string& idToken) const {
        const auto doc = Post("accounts:lookup", {{"idToken", idToken}});
        const auto users = doc.find("users");
        if (users == doc.end() || !users->is_array() || users->empty()) return {};
        return users->front().value("localId", "");
    }

private:
    std::filesystem::path dir_;
    int port_ = 0;
    pid_t pid_ = 0;
};

// An unsigned provider token the emulator accepts: "<header>.<claims>." in base64url.
inline std::string UnsignedJwt(const nlohmann::json& claims) {
    return Base64Url::Encode(R"({"alg":"none","typ":"JWT"})") + "." +
           Base64Url::Encode(claims.dump()) + ".";
}

}  // namespace Gorsefield::Testing
