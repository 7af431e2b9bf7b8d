/*
 * This test runs the backend's real date function in a local Firebase emulator and checks that the
 * game reads its time correctly. It first asks the function over plain HTTP until it answers, then
 * sends the same question through the game's server time manager and compares the result with the
 * computer's clock. The emulator object owns the process and its temporary folder, and cleans up
 * both when the test ends, whichever way it ends.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include "engine/net/HttpClient.h"
#include "engine/support/LocalServers.h"
#include "game/services/NetworkFixture.h"
#include "game/services/ServerTime.h"
#include "game/services/support/EmulatorProcess.h"

extern char** environ;

namespace Gorsefield {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// From this source file, the four steps up pass services, game and tests and end at the folder
// that holds both tests and backend.
const fs::path kBackend =
    fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "backend";
constexpr const char* kProject = "demo-gorsefield";

// The shell's exit code gives the answer; its output is thrown away.
bool OnPath(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// A free loopback port (nothing listens on it once this returns).
int FreePort() {
    return ::Testing::RefusedPort();
}

// The functions emulator on free ports, from a folder of its own; stopped with its children.
class FunctionsEmulator {
public:
    explicit FunctionsEmulator(const fs::path& dir) : dir_(dir) {
        port_ = FreePort();
        fs::create_directories(dir_);
        // A link, so the real functions and their installed modules are used while the
        // configuration and log stay in the temporary folder.
        fs::create_directory_symlink(kBackend / "functions", dir_ / "functions");
        const auto emulator = [](int port) {
            return "{\"host\": \"127.0.0.1\", \"port\": " + std::to_string(port) + "}";
        };
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the emulator starts. Each part gets its own free port to avoid the usual ones, which may
        // be in use.
        std::ofstream(dir_ / "firebase.json")
            << "{\"functions\": [{\"source\": \"functions\"}], \"emulators\": {"
            << "\"functions\": " << emulator(port_) << ", \"hub\": " << emulator(FreePort())
            << ", \"logging\": " << emulator(FreePort())
            << ", \"eventarc\": " << emulator(FreePort()) << ", \"tasks\": " << emulator(FreePort())
            << ", \"ui\": {\"enabled\": false}}}";
        pid_ = Testing::SpawnEmulator(kBackend / "node_modules/.bin/firebase", dir_, "functions",
                                      kProject);
    }
    ~FunctionsEmulator() {
        // The process is stopped before its folder is removed. Removing the folder deletes the
        // link but not the backend it points to, and the error code form does not throw for a file
        // system error.
        Testing::StopEmulator(pid_);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // A copy would stop the same process and delete the same folder a second time.
    FunctionsEmulator(const FunctionsEmulator&) = delete;
    FunctionsEmulator& operator=(const FunctionsEmulator&) = delete;

    bool Started() const { return pid_ > 0; }
    // The emulator puts project and region in the path, so the date function is found at this
    // address plus /date.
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

struct BackendEmulatorTest : Testing::NetworkFixture {};

TEST_F(BackendEmulatorTest, TheBackendsDateFunctionGivesTheServerTime) {
    if (!OnPath("node") || !fs::exists(kBackend / "node_modules/.bin/firebase") ||
        !fs::exists(kBackend / "functions/node_modules/firebase-functions"))
        GTEST_SKIP() << "node or the backend's tools are missing: run scripts/setup";
    // The process id in the folder name keeps test runs at the same time apart.
    FunctionsEmulator emulator(fs::temp_directory_path() /
                               ("gorsefield-emulator-" + std::to_string(::getpid())));
    ASSERT_TRUE(emulator.Started());

    // Up when the function answers; it loads a few seconds after the port opens.
    Engine::Net::HttpClient& client = Engine::Net::HttpClient::Of(runtime);
    Engine::Net::HttpRequest ask;
    ask.url = emulator.Host() + "/date";
    // Short beside the 50 seconds allowed in all, so one stuck request cannot use up the waiting
    // time.
    ask.totalTimeoutMs = 2'000;
    std::optional<Engine::Net::HttpResponse> reply;
    const auto deadline = std::chrono::steady_clock::now() + 50s;
    while (std::chrono::steady_clock::now() < deadline) {
        // A refused connection or an error status just leads to another try after a pause.
        Engine::Net::HttpHandle h = client.Send(ask);
        while (!h.Done()) {
            // Nothing steps the runtime in this loop, so the client has to be polled by hand.
            client.Poll();
            std::this_thread::sleep_for(5ms);
        }
        if (h.Response().Succeeded()) {
            reply = h.Response();
            break;
        }
        std::this_thread::sleep_for(250ms);
    }
    ASSERT_TRUE(reply) << emulator.Log();
    const auto parsed = ServerTime::Parse(reply->body);
    ASSERT_TRUE(parsed) << reply->body;
    EXPECT_TRUE(reply->body.ends_with("Z")) << reply->body;

    // The same through the game's manager, whose device clock is pinned to another day.
    Engine::Settings::Set("server_time_host", emulator.Host());
    std::optional<Engine::DateTime> got;
    database->OnServerTime.Listen([&got](Engine::DateTime t) { got = t; });
    database->StartRoutine(database->GetServerTime());
    Settle();
    ASSERT_TRUE(got);
    // Shows that the time came from the backend and not from another source.
    EXPECT_EQ(database->LastSource(), ServerTimeSource::Backend);
    const auto realNow = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    // A minute of slack covers the time taken by the request. The pinned device clock, on another
    // day, would fall far outside it.
    EXPECT_LT(std::abs(got->ToUnixMilliseconds() - realNow), 60'000) << got->ToXmlString();
    // The reply is in UTC, ending in Z, but the game holds the same instant at an offset of one
    // hour.
    EXPECT_EQ(got->OffsetMinutes(), 60);
    std::printf("emulator: /date answered %s, the game read %s\n", reply->body.c_str(),
                got->ToXmlString().c_str());
}

}  // namespace
}  // namespace Gorsefield
