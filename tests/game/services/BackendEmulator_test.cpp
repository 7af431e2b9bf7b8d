#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "engine/net/HttpClient.h"
#include "game/services/FunctionsEmulator.h"
#include "game/services/NetworkFixture.h"
#include "game/services/ServerTime.h"

namespace Gorsefield {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Testing::FunctionsEmulator;

struct BackendEmulatorTest : Testing::NetworkFixture {};

TEST_F(BackendEmulatorTest, TheBackendsDateFunctionGivesTheServerTime) {
    if (!Testing::BackendToolsPresent())
        GTEST_SKIP() << "node or the backend's tools are missing: run scripts/setup";
    FunctionsEmulator emulator(fs::temp_directory_path() /
                               ("gorsefield-emulator-" + std::to_string(::getpid())));
    ASSERT_TRUE(emulator.Started());

    // Up when the function answers; it loads a few seconds after the port opens.
    Engine::Net::HttpClient& client = Engine::Net::HttpClient::Of(runtime);
    Engine::Net::HttpRequest ask;
    ask.url = emulator.Host() + "/date";
    ask.totalTimeoutMs = 2'000;
    std::optional<Engine::Net::HttpResponse> reply;
    const auto deadline = std::chrono::steady_clock::now() + 50s;
    while (std::chrono::steady_clock::now() < deadline) {
        Engine::Net::HttpHandle h = client.Send(ask);
        while (!h.Done()) {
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
    EXPECT_EQ(database->LastSource(), ServerTimeSource::Backend);
    const auto realNow = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    EXPECT_LT(std::abs(got->ToUnixMilliseconds() - realNow), 60'000) << got->ToXmlString();
    EXPECT_EQ(got->OffsetMinutes(), 60);
    std::printf("emulator: /date answered %s, the game read %s\n", reply->body.c_str(),
                got->ToXmlString().c_str());
}

}  // namespace
}  // namespace Gorsefield
