#pragma once

#include <httplib.h>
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
#include "game/services/support/EmulatorProcess.h"

namespace Gorsefield::Testing {

// The authentication service's emulator (firebase-tools from the backend folder) on free
// ports, for a "demo-" project, so it runs offline; stopped with its children.
class AuthEmulator {
public:
    // A project of its own: emulators of one project share a lock in the temporary folder,
    // so two running side by side (ctest runs in parallel) would stop each other.
    static std::string Project() {
        static int made = 0;
        return "demo-accounts-" + std::to_string(::getpid()) + "-" + std::to_string(++made);
    }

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

    explicit AuthEmulator(const std::filesystem::path& dir) : dir_(dir), project_(Project()) {
        port_ = ::Testing::RefusedPort();
        std::filesystem::create_directories(dir_);
        const auto at = [](int port) {
            return "{\"host\": \"127.0.0.1\", \"port\": " + std::to_string(port) + "}";
        };
        std::ofstream(dir_ / "firebase.json") << "{\"emulators\": {\"auth\": " << at(port_)
                                              << ", \"hub\": " << at(::Testing::RefusedPort())
                                              << ", \"logging\": " << at(::Testing::RefusedPort())
                                              << ", \"ui\": {\"enabled\": false}}}";
        pid_ = SpawnEmulator(Backend() / "node_modules/.bin/firebase", dir_, "auth", project_);
    }
    ~AuthEmulator() { StopEmulator(pid_); }
    AuthEmulator(const AuthEmulator&) = delete;
    AuthEmulator& operator=(const AuthEmulator&) = delete;

    // Waits until it answers a sign-up; false when it never does. Node and the emulator take
    // well over a minute to start on a machine busy with parallel sanitizer tests.
    bool WaitUntilUp(std::chrono::seconds limit = std::chrono::seconds(150)) const {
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
    std::string project_;
    int port_ = 0;
    pid_t pid_ = 0;
};

// An unsigned provider token the emulator accepts: "<header>.<claims>." in base64url.
inline std::string UnsignedJwt(const nlohmann::json& claims) {
    return Base64Url::Encode(R"({"alg":"none","typ":"JWT"})") + "." +
           Base64Url::Encode(claims.dump()) + ".";
}

}  // namespace Gorsefield::Testing
