/*
 * Checks which source the game's server time is taken from: the backend's answer, then the date on
 * the last probe's reply, then the device clock. One local server plays both the time endpoint and
 * the probe endpoint, and its time reply can be changed between requests. Each fetch runs to its
 * end before the test compares the time it got and the source the manager names.
 */
#include "game/services/DatabaseManager.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <string>

#include "engine/support/LocalServers.h"
#include "game/services/NetworkFixture.h"
#include "game/services/ServerTime.h"

namespace Gorsefield {
namespace {

struct DatabaseManagerTest : Testing::NetworkFixture {
    // Guards the reply and the recorded header, which the test thread and the server's handler
    // thread share. Status and body change under one lock, so a request can't see a new status
    // with an old body.
    std::mutex mutex;
    std::string body = "2026-12-24T18:00:00Z";
    int status = 200;
    std::string contentType;
    ::Testing::LocalHttpServer server{[this](httplib::Server& s) {
        s.Get("/date", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            contentType = req.get_header_value("Content-Type");
            res.status = status;
            res.set_content(body, "text/plain");
        });
        // The probe's reply, with the date the fallback should take.
        s.Get("/generate_204", [](const httplib::Request&, httplib::Response& res) {
            res.status = 204;
            res.set_header("Date", "Sat, 19 Dec 2026 07:30:00 GMT");
        });
    }};

    DatabaseManagerTest() { Engine::Settings::Set("server_time_host", server.Url()); }
    void Serve(int newStatus, std::string newBody) {
        std::lock_guard lock(mutex);
        status = newStatus;
        body = std::move(newBody);
    }
    Engine::DateTime Fetch() {
        std::optional<Engine::DateTime> got;
        // Listening starts before the routine does, so an answer can't be missed, and ends before
        // the local it writes to goes away.
        const auto id = database->OnServerTime.Listen([&got](Engine::DateTime t) { got = t; });
        database->StartRoutine(database->GetServerTime());
        Settle();
        database->OnServerTime.Unlisten(id);
        // A fatal assertion can't be used in a function that returns a value, so a missing answer
        // is recorded as a failure and a default time is returned.
        EXPECT_TRUE(got) << "OnServerTime was not raised";
        return got.value_or(Engine::DateTime{});
    }
};

TEST_F(DatabaseManagerTest, AnIsoInstantBecomesTheDevicesLocalTime) {
    // The device's zone is +01:00 (the pinned clock's).
    const struct {
        const char* body;
        const char* local;
    } cases[] = {{"2026-12-24T18:00:00Z", "2026-12-24T19:00:00+01:00"},
                 {"2026-12-24T23:30:00-05:00", "2026-12-25T05:30:00+01:00"},
                 {" \"2026-12-24T18:00:00.250Z\"\n", "2026-12-24T19:00:00.25+01:00"},
                 {"2026-12-24T18:00:00", "2026-12-24T18:00:00+01:00"}};
    // In the second case 23:30 at -05:00 is 04:30 UTC on the 25th, hence 05:30 at +01:00 and a new
    // day. Quotes and surrounding blanks are accepted, and a time without a zone is taken as
    // already local.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        Serve(200, c.body);
        EXPECT_EQ(Fetch().ToXmlString(), c.local);
        EXPECT_EQ(database->LastSource(), ServerTimeSource::Backend);
    }
    EXPECT_EQ(contentType, "application/json");
}

TEST_F(DatabaseManagerTest, AnUnreadableAnswerFallsBackToTheDeviceClock) {
    const struct {
        int status;
        const char* body;
    } cases[] = {{200, "not a date"},
                 {200, "24/12/2026 18:00:00"},
                 {200, "12/24/2026 18:00:00"},
                 {200, "2026-13-45T00:00:00Z"},
                 {200, "2026-12-24T25:00:00Z"},
                 {200, "2026-12-24"},
                 {200, ""},
                 {200, "<html>portal</html>"},
                 {500, "2026-12-24T18:00:00Z"},
                 {299, "2026-12-24T18:00:00Z"}};
    // The last two cases carry a perfectly readable date, so it is the status that rules them out.
    // Slashed dates are refused in either order rather than guessed at, and so is a date without a
    // time.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        Serve(c.status, c.body);
        // Read before the request starts, which makes it a lower bound for the time that comes
        // back.
        const Engine::DateTime expected = Engine::WallClock::Now();
        const Engine::DateTime got = Fetch();
        EXPECT_EQ(database->LastSource(), ServerTimeSource::Device);
        // The device's time at the answer: a few frames after the request went out.
        EXPECT_EQ(got.OffsetMinutes(), 60);
        EXPECT_GE(got.CompareInstant(expected), 0);
        EXPECT_LT(got.ToUnixMilliseconds() - expected.ToUnixMilliseconds(), 60'000);
    }
}

TEST_F(DatabaseManagerTest, UnreachableItTakesTheProbesDateBeforeTheDeviceClock) {
    Engine::Settings::Set("connectivity_probe_host", server.Url());
    // Only the time host is made unreachable; the probe endpoint still answers, so its date is
    // there to fall back on once a probe has run.
    Engine::Settings::Set("server_time_host",
                          "http://127.0.0.1:" + std::to_string(::Testing::RefusedPort()));
    // No probe yet: the device clock.
    Fetch();
    EXPECT_EQ(database->LastSource(), ServerTimeSource::Device);

    connection->CheckConnection();
    Settle();
    const Engine::DateTime got = Fetch();
    EXPECT_EQ(database->LastSource(), ServerTimeSource::ProbeDate);
    EXPECT_EQ(got.OffsetMinutes(), 60);
    // 07:30 UTC at the probe, plus the little game time since.
    EXPECT_EQ(got.Year(), 2026);
    EXPECT_EQ(got.Month(), 12);
    EXPECT_EQ(got.Day(), 19);
    // 07:30 UTC plus the 60 minute offset is 08:30. The minute matches as long as less than one
    // minute of game time passes between the probe and the fetch.
    EXPECT_EQ(got.Hour(), 8);
    EXPECT_EQ(got.Minute(), 30);
}

}  // namespace
}  // namespace Gorsefield
