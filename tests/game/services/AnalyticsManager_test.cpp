/*
 * These tests log game events through the analytics manager, or straight into a service, and check
 * what reaches a local HTTP server. Both services send to that one server, so their requests are
 * told apart by path: /mp/collect for GA4 and /batch/ for PostHog. A manager test adds the manager
 * with StartManager, gives or withholds consent, logs events and calls Deliver, which moves game
 * time on and then waits in real time for the answers. The later tests build a service on its own
 * to reach its queue limits and body format without a manager.
 */
#include "game/services/AnalyticsManager.h"

#include <chrono>
#include <thread>

#include "engine/net/HttpClient.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Settings.h"
#include "game/data/DataTestSupport.h"
#include "game/services/AnalyticsServices.h"
#include "game/services/CaptureServer.h"

namespace Gorsefield::Testing {
namespace {

constexpr const char* kSecret = "s3cr3t-api";
constexpr const char* kProjectKey = "phc_project_key";

struct AnalyticsTest : DataTest {
    CaptureServer capture;
    // Points at a component of the current runtime, so it is stale once a test resets that
    // runtime, until StartManager sets it again.
    AnalyticsManager* analytics = nullptr;

    void SetUp() override {
        DataTest::SetUp();
        Engine::Settings::Set("network_timeout_ms", "1500");
        Engine::Settings::Set("ga4_host", capture.server.Url());
        Engine::Settings::Set("ga4_measurement_id", "G-TEST");
        Engine::Settings::Set("ga4_api_secret", kSecret);
        Engine::Settings::Set("posthog_host", capture.server.Url());
        Engine::Settings::Set("posthog_project_key", kProjectKey);
    }
    // Tests may change settings, stored preferences or the server's status before this call. The
    // step lets the new component run a frame before the test logs anything; App_Started, which no
    // test logs itself, is expected first in each list.
    void StartManager() {
        analytics = &runtime->CreateObject("Analytics").AddComponent<AnalyticsManager>();
        runtime->Step();
    }
    // Game time past the batching wait, with real pauses so the server answers.
    void Deliver(double seconds = 3.0) {
        runtime->RunFor(seconds);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        auto& client = Engine::Net::HttpClient::Of(*runtime);
        // The body runs before the check, so a request that starts only in this step is still
        // waited for. The real-time limit of ten seconds keeps a server that never answers from
        // hanging the run.
        do {
            runtime->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } while (client.InFlight() > 0 && std::chrono::steady_clock::now() < end);
        // One more frame after the last request has ended, so that components can act on its
        // result.
        runtime->Step();
    }
    std::string InstallId() const {
        return Engine::PlayerPrefs::GetString(AnalyticsManager::INSTALL_ID_KEY);
    }
};

TEST_F(AnalyticsTest, EachEventReachesBothServicesWithItsTypedMapInOrder) {
    StartManager();
    // Consent comes after the manager has started, so App_Started has to wait for it and then
    // share one request with the six events below.
    analytics->SetConsent(true);
    analytics->LogTrophyClaimed(TrophyStat::PickerHits, 500);
    analytics->LogSlamUsed();
    // The float 0.1f widened to double is 0.10000000149..., which would not equal the 0.1 expected
    // below. The test therefore also checks that floats go out in their short decimal form, as it
    // does with 123.4f.
    analytics->LogMeterStopped(true, 0.1f, 3, 2, 3);
    analytics->LogBallResult(123.4f, "slamDunked", false, true, 154);
    analytics->LogReplay(3);
    analytics->LogHomeMenu(3);
    Deliver();

    // Entry i belongs to names[i] below, so the two lists must keep the same length and order.
    // Both services are compared with these same maps.
    const nlohmann::json maps[] = {
        nlohmann::json::object(),  // App_Started
        {{"Trophy_Stat", "PickerHits"}, {"Trophy_Level", 500}},
        nlohmann::json::object(),
        {{"Perfect_Stop", true},
         {"Meter_Difference", 0.1},
         {"Club_Accuracy", 3},
         {"Club_Stage", 2},
         {"Club_Max_Stage", 3}},
        {{"Distance", 123.4},
         {"Ball_Result", "slamDunked"},
         {"Hole_In_One", false},
         {"Hole_In_One_Rainbow", true},
         {"Coins_Earned", 154}},
        {{"Balls_Hit_Consecutively", 3}},
        {{"Balls_Hit_Consecutively", 3}},
    };
    const std::vector<std::string> names{"App_Started",   "Trophy_Claimed", "Slam_Used",
                                         "Meter_Stopped", "Ball_Result",    "Replay",
                                         "Home_Clicked"};
    // The pinned clock: 2024-05-17 08:00 UTC, moved on by the game time.
    const long long startMs = 1715932800000LL;

    const auto ga4 = capture.Take("/mp/collect");
    // An assert, not an expectation, because the lines below index the first request.
    ASSERT_EQ(ga4.size(), 1u);
    EXPECT_EQ(ga4[0].query, "api_secret=" + std::string(kSecret) + "&measurement_id=G-TEST");
    EXPECT_EQ(ga4[0].body["client_id"], InstallId());
    const auto& events = ga4[0].body["events"];
    ASSERT_EQ(events.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(events[i]["name"], names[i]);
        EXPECT_EQ(events[i]["params"], maps[i]);
        // Milliseconds times 1000 gives microseconds. Only a lower bound is checked, since game
        // time has moved on from the start by an amount the test does not fix.
        EXPECT_GE(events[i]["timestamp_micros"].get<long long>(), startMs * 1000);
    }

    const auto posthog = capture.Take("/batch/");
    ASSERT_EQ(posthog.size(), 1u);
    EXPECT_EQ(posthog[0].body["api_key"], kProjectKey);
    const auto& batch = posthog[0].body["batch"];
    ASSERT_EQ(batch.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(batch[i]["event"], names[i]);
        EXPECT_EQ(batch[i]["distinct_id"], InstallId());
        EXPECT_EQ(batch[i]["properties"], maps[i]);
        // The first 11 characters hold the date and the T, which leaves out the time of day that
        // game time moves.
        EXPECT_EQ(batch[i]["timestamp"].get<std::string>().substr(0, 11), "2024-05-17T");
    }
    // A version-4 UUID, made on agreement.
    EXPECT_EQ(InstallId().size(), 36u);
    // In the 8-4-4-4-12 layout, hyphens stand at indexes 8 and 13, so index 14 is the version
    // digit.
    EXPECT_EQ(InstallId()[14], '4');
}

TEST_F(AnalyticsTest, KeysFollowTheCallersOrderOnTheWire) {
    // nlohmann's comparison above ignores order; the raw text does not.
    Ga4Service ga4("h", "m", "s");
    ga4.SetClientId("id");
    // Body is called directly, so no request is sent. The time of 1000 ms must come out as 1000000
    // microseconds, and Power must stay before Max_Power although the alphabet would swap them.
    const std::string body =
        ga4.Body({AnalyticsEvent{"Ball_Hit", {{"Power", 240}, {"Max_Power", 300}}, 1000}});
    EXPECT_EQ(body, R"({"client_id":"id","events":[{"name":"Ball_Hit","params":{"Power":240,)"
                    R"("Max_Power":300},"timestamp_micros":1000000}]})");
    PostHogService posthog("h", "k");
    posthog.SetClientId("id");
    // Here 1500 ms becomes 1.5 seconds after the epoch with no trailing zeros, an event without
    // parameters still gets an empty object, and the id is repeated inside the event instead of
    // standing once at the top.
    EXPECT_EQ(posthog.Body({AnalyticsEvent{"Slam_Used", {}, 1500}}),
              R"({"api_key":"k","batch":[{"event":"Slam_Used","distinct_id":"id",)"
              R"("properties":{},"timestamp":"1970-01-01T00:00:01.5Z"}]})");
}

TEST_F(AnalyticsTest, NothingLeavesBeforeAgreementAndARefusalForgetsEverything) {
    StartManager();
    analytics->LogSlamUsed();
    Deliver();
    EXPECT_TRUE(capture.Take("/mp/collect").empty());
    // The install id is made only on agreement, so a player who has not answered has none stored.
    EXPECT_TRUE(InstallId().empty());

    // What waited for the answer goes once the player agrees.
    analytics->SetConsent(true);
    Deliver();
    EXPECT_EQ(capture.Names("/mp/collect"), (std::vector<std::string>{"App_Started", "Slam_Used"}));
    EXPECT_EQ(capture.Names("/batch/"), (std::vector<std::string>{"App_Started", "Slam_Used"}));

    // Withdrawn in the settings: nothing more, and the id is gone.
    capture.status = 503;
    analytics->LogReplay(1);
    analytics->SetConsent(false);
    // Logged after the refusal, so it must not enter a queue at all, while the replay before it
    // must be cleared from one.
    analytics->LogReplay(2);
    capture.status = 200;
    // The server works again and 200 seconds of game time pass, so an event still held for a retry
    // would show up in the counts below.
    Deliver(200.0);
    EXPECT_EQ(capture.Names("/mp/collect").size(), 2u);
    EXPECT_TRUE(InstallId().empty());
    for (const auto& s : analytics->Services())
        EXPECT_EQ(s->Queued(), 0u);
    EXPECT_FALSE(fs::exists(dir / "data" / "Analytics" / "GA4-queue.json"));
}

TEST_F(AnalyticsTest, OfflineEventsWaitOnDiskAndGoOnceInOrderInALaterRun) {
    // Consent and id are written as an earlier run would have left them, before the manager starts
    // and reads them.
    Engine::PlayerPrefs::SetInt(AnalyticsManager::CONSENT_KEY, 1);
    Engine::PlayerPrefs::SetString(AnalyticsManager::INSTALL_ID_KEY, "install-1");
    capture.status = 503;
    StartManager();
    analytics->LogReplay(1);
    analytics->LogReplay(2);
    Deliver(30.0);
    EXPECT_GE(capture.Take("/mp/collect").size(), 2u);  // tried, and tried again later
    for (const auto& s : analytics->Services()) {
        // App_Started and the two replays. A 503 keeps events for another try, unlike the 400 in
        // the bounded queue test, which drops them.
        EXPECT_EQ(s->Queued(), 3u);
        EXPECT_EQ(s->Dropped(), 0u);
    }
    // The game closes while offline; the next run finds the queue.
    runtime.reset();
    runtime = std::make_unique<Engine::Runtime>();
    EXPECT_TRUE(fs::exists(dir / "data" / "Analytics" / "GA4-queue.json"));
    {
        // The server answers on a thread of its own, so the list is cleared under its lock.
        // Without the clearing, the failed tries would be counted with the later run.
        std::lock_guard lock(capture.mutex);
        capture.captures.clear();
    }
    capture.status = 200;
    StartManager();
    Deliver();
    // The first App_Started was saved by the offline run; the last belongs to the new run and
    // queues behind it.
    const std::vector<std::string> expected{"App_Started", "Replay", "Replay", "App_Started"};
    EXPECT_EQ(capture.Names("/mp/collect"), expected);
    EXPECT_EQ(capture.Names("/batch/"), expected);
    const auto first = capture.Take("/batch/")[0].body["batch"];
    // Both events are named Replay, so only the values 1 and 2 show that their order survived the
    // disk.
    EXPECT_EQ(first[1]["properties"]["Balls_Hit_Consecutively"], 1);
    EXPECT_EQ(first[2]["properties"]["Balls_Hit_Consecutively"], 2);
    Deliver(20.0);
    EXPECT_EQ(capture.Names("/mp/collect"), expected);  // sent once
    EXPECT_FALSE(fs::exists(dir / "data" / "Analytics" / "GA4-queue.json"));
    // No key or secret in any log line.
    EXPECT_EQ(LogCount(kSecret), 0);
    EXPECT_EQ(LogCount(kProjectKey), 0);
}

// A service whose limits a test sets, sending to the capture server's PostHog path.
struct SmallService : AnalyticsService {
    std::string url;
    SmallService(std::string u, Limits limits) : AnalyticsService("SMALL", limits), url(u) {}
    bool Configured() const override { return true; }
    // Only the event names go into the body, for example {"batch":["c","d"]}, so a test can
    // compare batches as plain lists.
    Engine::Net::HttpRequest BuildRequest(const std::vector<AnalyticsEvent>& batch) const override {
        Engine::Net::HttpRequest r;
        r.method = Engine::Net::HttpMethod::Post;
        r.url = url;
        nlohmann::json names = nlohmann::json::array();
        for (const auto& e : batch)
            names.push_back(e.name);
        r.body = nlohmann::json{{"batch", names}}.dump();
        return r;
    }
};

TEST_F(AnalyticsTest, ABoundedQueueCountsWhatItLetsGoAndRefusedBatchesAreNotRetried) {
    SmallService service(capture.server.Url("/batch/"),
                         {.maxQueued = 3, .maxBatch = 2, .batchDelay = 0.0});
    // Five events meet a limit of three: a and b are dropped, while c, d and e stay.
    for (const char* name : {"a", "b", "c", "d", "e"})
        service.Record({name, {}, 0});
    EXPECT_EQ(service.Queued(), 3u);
    EXPECT_EQ(service.Dropped(), 2u);  // the oldest made room

    capture.status = 400;
    auto& client = Engine::Net::HttpClient::Of(*runtime);
    // Pumps once and then only steps the runtime, so each call sends a single batch and waits
    // until it is settled.
    const auto settle = [&] {
        service.Pump(client, runtime->GetTime().now, true);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (service.Sending() && std::chrono::steady_clock::now() < end) {
            runtime->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    };
    settle();
    // The refused batch held c and d. They join a and b in the dropped count, making four, and e
    // is left.
    EXPECT_EQ(service.Queued(), 1u);
    EXPECT_EQ(service.Dropped(), 4u);
    capture.status = 200;
    settle();
    EXPECT_EQ(service.Queued(), 0u);
    EXPECT_EQ(service.Sent(), 1u);
    const auto batches = capture.Take("/batch/");
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].body["batch"], (nlohmann::json{"c", "d"}));
    EXPECT_EQ(batches[1].body["batch"], (nlohmann::json{"e"}));
}

TEST_F(AnalyticsTest, Ga4LimitsAreKeptOnOurSide) {
    Ga4Service ga4("h", "m", "s");
    // That is 150 characters in 151 bytes, with the two-byte character in place 100. A cut at 100
    // bytes would split it.
    const std::string longText = std::string(99, 'x') + "\xC3\xA9" + std::string(50, 'y');
    struct {
        AnalyticsEvent event;
        bool accepted;
    } cases[] = {
        {{"Ball_Result", {{"Ball_Result", longText}}, 0}, true},
        {{std::string(41, 'E'), {}, 0}, false},
        {{"1_Starts_With_Digit", {}, 0}, false},
        {{"Fine", {{"bad key", 1}}, 0}, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.event.name);
        ga4.Record(c.event);
    }
    EXPECT_EQ(ga4.Queued(), 1u);
    EXPECT_EQ(ga4.Dropped(), 3u);
    // An event kept offline for more than 72 hours is let go, and counted.
    Ga4Service late(capture.server.Url(), "m", "s");
    const long long nowMs = Engine::WallClock::UtcNow().ToUnixMilliseconds();
    late.Record({"Old", {}, nowMs - 73LL * 3600 * 1000});
    late.Record({"Recent", {}, nowMs - 71LL * 3600 * 1000});
    late.Pump(Engine::Net::HttpClient::Of(*runtime), 100.0, true);
    EXPECT_EQ(late.Dropped(), 1u);
    EXPECT_EQ(late.Queued(), 1u);

    // The text is cut to 100 characters, never inside one.
    AnalyticsEvent cut = cases[0].event;
    // Accept shortens the text in the event it is given, so it works on a copy here.
    ASSERT_TRUE(ga4.Accept(cut));
    EXPECT_EQ(std::get<std::string>(cut.params[0].second), std::string(99, 'x') + "\xC3\xA9");
}

}  // namespace
}  // namespace Gorsefield::Testing
