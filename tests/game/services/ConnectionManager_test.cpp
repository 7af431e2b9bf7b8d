/*
 * Checks how the game decides whether it is online, by probing a local server whose reply status
 * each test picks. The fixture points the probe setting at that server and writes gains, losses
 * and single answers as words into one list, so a test can compare their order as well as their
 * number. Most checks go through a helper that starts one probe and waits for its outcome; the
 * tests on overlap and destruction start theirs directly.
 */
#include "game/services/ConnectionManager.h"

#include <atomic>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/support/LocalServers.h"
#include "game/services/NetworkFixture.h"

namespace Gorsefield {
namespace {

struct ConnectionManagerTest : Testing::NetworkFixture {
    // Atomic because the test thread writes these while the server's handler thread uses them.
    std::atomic<int> status{204};
    std::atomic<int> hits{0};
    std::string redirect;
    ::Testing::LocalHttpServer server{[this](httplib::Server& s) {
        s.Get("/generate_204", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.status = status;
            if (status == 200)
                res.set_content("<html>Sign in to the hotel Wi-Fi</html>", "text/html");
            if (status == 302) res.set_header("Location", "http://portal.invalid/login");
        });
    }};
    std::vector<std::string> events;

    ConnectionManagerTest() {
        Engine::Settings::Set("connectivity_probe_host", server.Url());
        connection->OnGainConnection.Listen([this] { events.push_back("gain"); });
        connection->OnLostConnection.Listen([this] { events.push_back("lost"); });
        connection->OnIsConnected.Listen(
            [this](bool online) { events.push_back(online ? "online" : "offline"); });
    }
    ProbeOutcome Probe() {
        ProbeOutcome last;
        // The listener writes to a local variable, so it has to be removed before this method
        // returns, or a later probe would write to a dead stack slot.
        const auto id =
            connection->OnProbeFinished.Listen([&last](const ProbeOutcome& o) { last = o; });
        connection->CheckConnection();
        Settle();
        connection->OnProbeFinished.Unlisten(id);
        return last;
    }
};

TEST_F(ConnectionManagerTest, StatusesFrom200To298AreOnlineAndOthersTakeFiveAttempts) {
    // A portal's 200 page counts as online (any 2xx but 299 does); its redirect does not.
    const struct {
        int status;
        bool online;
        int attempts;
    } cases[] = {{204, true, 1},  {200, true, 1},  {298, true, 1},  {299, false, 5},
                 {300, false, 5}, {302, false, 5}, {404, false, 5}, {503, false, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        status = c.status;
        // The server's count starts again for each case, so it can be compared with the attempts
        // the manager reports: a 503 must show five on both sides, a 204 one.
        hits = 0;
        const ProbeOutcome o = Probe();
        EXPECT_EQ(o.connected, c.online);
        EXPECT_EQ(connection->IsConnected(), c.online);
        EXPECT_EQ(o.attempts, c.attempts);
        EXPECT_EQ(hits, c.attempts);
        EXPECT_EQ(o.status, c.status);
    }
}

TEST_F(ConnectionManagerTest, ChangesAreAnnouncedOnceAndEveryAnswerEachTime) {
    EXPECT_FALSE(connection->IsConnected());
    status = 503;
    Probe();  // offline from the start: nothing was lost
    status = 204;
    Probe();
    Probe();
    status = 500;
    Probe();
    Probe();
    // Traced by probe: 503 gives "offline", the first 204 "gain" then "online", the second just
    // "online", the first 500 "lost" then "offline", the second just "offline". A change comes
    // before the answer that caused it.
    EXPECT_EQ(events, (std::vector<std::string>{"offline", "gain", "online", "online", "lost",
                                                "offline", "offline"}));
}

TEST_F(ConnectionManagerTest, OverlappingProbesEachEndWithTheirOwnAnswer) {
    connection->CheckConnection();
    connection->CheckConnection();
    EXPECT_EQ(connection->ProbesRunning(), 2);
    Settle();
    // Whichever probe ends first brings the gain; the other finds the state already online and
    // adds only its answer.
    EXPECT_EQ(events, (std::vector<std::string>{"gain", "online", "online"}));
}

TEST_F(ConnectionManagerTest, NoServerOrNoHostSetIsOfflineAfterFiveQuickAttempts) {
    for (const std::string& host :
         {"http://127.0.0.1:" + std::to_string(::Testing::RefusedPort()), std::string()}) {
        SCOPED_TRACE(host);
        Engine::Settings::Set("connectivity_probe_host", host);
        const ProbeOutcome o = Probe();
        EXPECT_FALSE(o.connected);
        EXPECT_EQ(o.attempts, 5);
        // Unlike a 503, which is a completed exchange, a refused connection has to surface as a
        // transport error.
        EXPECT_NE(o.error, Engine::Net::HttpError::None);
    }
}

TEST_F(ConnectionManagerTest, DestroyedMidProbeItCancelsAndSaysNothing) {
    ::Testing::RawServer silent;
    Engine::Settings::Set("connectivity_probe_host", silent.Url());
    connection->CheckConnection();
    runtime.Step();
    runtime.Destroy(connection->GetGameObject());
    runtime.Step();
    runtime.Step();
    // The server never answers, so the request is still open when the object goes. Nothing in
    // flight means it was cancelled rather than left to time out.
    EXPECT_EQ(Engine::Net::HttpClient::Of(runtime).InFlight(), 0u);
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace Gorsefield
