#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

#include "engine/support/LocalServers.h"
#include "game/app/GameApp.h"
#include "game/services/SettingsOverride.h"
#include "game/support/ScratchFolder.h"

namespace Gorsefield {
namespace {

using namespace std::chrono_literals;
using Testing::SettingsOverride;

// To the menu, a server time, a drive to the results, then the network's last word.
constexpr const char* kScript =
    "wait-state Menu\nserver-time\nwait 0.5\npress BackButton\nwait 0.5\npress PlayButton\n"
    "wait-state Swing\nwait 1.3\ntap\nwait-state Results\nwait-network\nnetwork-frames\nquit\n";

// A first launch like the scenario tests', with room for the real seconds a fault takes: the
// simulated clock runs many game seconds through one real one.
int RunWithRoom(const Testing::ScratchFolder& scratch, std::string& report) {
    LaunchOptions o =
        Testing::HeadlessRun(1, scratch.Path() / "data", scratch.Write("script.txt", kScript),
                             scratch.Path() / "report.json");
    o.maxSeconds = 20'000.0;
    // The device's zone is +01:00, so a server time reads the same on every machine.
    o.now = "2026-06-01T10:00:00+01:00";
    const int status = RunGame(o);
    report = Testing::ScratchFolder::Read(o.reportFile);
    return status;
}

TEST(NetworkFaultsTest, EveryFaultLeavesTheGamePlayableWithTheRightAnswer) {
    ::Testing::LocalHttpServer http([](httplib::Server& s) {
        s.Get("/ok/generate_204", [](const httplib::Request&, httplib::Response& res) {
            res.status = 204;
            res.set_header("Date", "Sat, 19 Dec 2026 07:30:00 GMT");
        });
        s.Get("/ok/date", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("2026-12-24T18:00:00Z", "text/plain");
        });
        s.Get("/garbage/date", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("24/12/2026 18:00", "text/plain");
        });
        s.Get("/fail/.*",
              [](const httplib::Request&, httplib::Response& res) { res.status = 503; });
        // A sign-in page answering everything with 200 and a page.
        s.Get("/portal/.*", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Date", "Sat, 19 Dec 2026 07:30:00 GMT");
            res.set_content("<html><body>Sign in to continue</body></html>", "text/html");
        });
        s.Get("/trickle/.*", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                for (int i = 0; i < 20; ++i) {
                    if (!sink.write("2", 1)) return false;
                    std::this_thread::sleep_for(50ms);
                }
                sink.done();
                return true;
            });
        });
    });
    ::Testing::RawServer silent;
    ::Testing::RawServer truncated([](int socket) {
        ::Testing::RawServer::ReadRequest(socket);
        ::Testing::RawServer::Send(socket, "HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\nhalf");
    });
    const std::string refused = "http://127.0.0.1:" + std::to_string(::Testing::RefusedPort());

    const struct {
        const char* name;
        std::string probe, time;
        bool online;
        const char* error;
        const char* source;
    } cases[] = {
        {"healthy", http.Url("/ok"), http.Url("/ok"), true, "none", "backend"},
        {"refused", refused, refused, false, "connect", "device"},
        {"never answers", silent.Url(), silent.Url(), false, "timeout", "device"},
        {"5xx", http.Url("/fail"), http.Url("/fail"), false, "none", "device"},
        {"slow trickle", http.Url("/trickle"), http.Url("/trickle"), false, "timeout", "device"},
        {"truncated body", truncated.Url(), truncated.Url(), false, "transfer", "device"},
        {"captive portal", http.Url("/portal"), http.Url("/portal"), true, "none", "probe-date"},
        {"garbage date", http.Url("/ok"), http.Url("/garbage"), true, "none", "probe-date"},
        {"backend down", http.Url("/ok"), refused, true, "none", "probe-date"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::ScratchFolder scratch(std::string("faults-") + std::to_string(&c - cases));
        SettingsOverride settings(c.probe, c.time);
        std::string text;
        ASSERT_EQ(RunWithRoom(scratch, text), kExitOk) << text;
        const auto r = nlohmann::json::parse(text);

        // Playable: the drive reached the results.
        EXPECT_EQ(r["states"].back()["to"], "Results");
        // A probe at start-up, on the menu and on the results, each with the same answer;
        // offline the ads check on the results asks once more.
        const auto& probes = r["connection"]["probes"];
        ASSERT_EQ(probes.size(), c.online ? 3u : 4u) << probes.dump();
        for (const auto& p : probes) {
            EXPECT_EQ(p["connected"], c.online) << p.dump();
            EXPECT_EQ(p["attempts"], c.online ? 1 : 5) << p.dump();
            EXPECT_EQ(p["error"], c.error) << p.dump();
        }
        const auto& times = r["connection"]["serverTimes"];
        ASSERT_EQ(times.size(), 1u);
        EXPECT_EQ(times[0]["source"], c.source);
        if (std::string(c.source) == "backend") {
            EXPECT_EQ(times[0]["value"], "2026-12-24T19:00:00+01:00");
        }

        // The network never holds a frame up.
        const double poll = r["networkFrames"]["longestPollMs"];
        EXPECT_LT(poll, 50.0);
        const auto& frames = r["networkFrames"];
        std::printf(
            "%-15s online=%d error=%-8s time=%-10s longest poll %.2f ms, frame %.1f ms, "
            "%d of %d frames over 50 ms\n",
            c.name, c.online ? 1 : 0, c.error, c.source, poll,
            frames["longestFrameMs"].get<double>(), frames["slowFrames"].get<int>(),
            frames["frames"].get<int>());
    }
}

}  // namespace
}  // namespace Gorsefield
