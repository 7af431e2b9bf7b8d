#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/support/LocalServers.h"
#include "game/app/GameApp.h"
#include "game/services/FunctionsEmulator.h"
#include "game/services/SettingsOverride.h"
#include "game/support/ScratchFolder.h"

namespace Gorsefield {
namespace {

using nlohmann::json;

// A visit to the daily rewards screen through the real game: to the menu (the how-to closed on
// a first launch), the rewards button, the time awaited, then the claim of `claimDay` if given.
std::string Visit(bool firstLaunch, std::optional<int> claimDay) {
    std::string script = "wait-state Menu\nwait-network\nwait 0.5\n";
    if (firstLaunch) script += "press BackButton\nwait 0.5\n";
    script += "press RewardsButton\nwait-network\nwait 1\n";
    if (claimDay)
        script += "press ClaimDay" + std::to_string(*claimDay) +
                  "\nwait 1\npress CloseRewardsButton\nwait 0.5\n";
    return script + "press BackButton\nwait 0.5\nquit\n";
}

// The calendar date of an ISO 8601 text.
std::string DateOf(const json& iso) {
    return iso.get<std::string>().substr(0, 10);
}

struct DailyRewardsScenarioTest : ::testing::Test {
    Testing::ScratchFolder scratch{"daily-rewards"};
    int runs = 0;

    // One launch with the wall clock pinned to `now`, on the same data folder as the last.
    json Run(const std::string& script, const std::string& now) {
        const std::string name = "run" + std::to_string(++runs);
        LaunchOptions o =
            Testing::HeadlessRun(1, scratch.Path() / "data", scratch.Write(name + ".txt", script),
                                 scratch.Path() / (name + ".json"));
        o.now = now;
        // Waiting on a real server runs many simulated seconds.
        o.maxSeconds = 20'000.0;
        EXPECT_EQ(RunGame(o), kExitOk) << Testing::ScratchFolder::Read(o.reportFile);
        return json::parse(Testing::ScratchFolder::Read(o.reportFile));
    }
};

TEST_F(DailyRewardsScenarioTest, OneClaimADayInOrderAndANewMonthStartsAgain) {
    // Both hosts refuse at once (the shipped settings): every date is the device clock's.
    struct Step {
        const char* now;
        std::optional<int> claim;
        std::optional<int> claimable;
        int collected;
        const char* month;
    };
    const Step steps[] = {
        {"2026-12-24T09:30:00+01:00", 1, 1, 0, "DECEMBER_MONTH"},
        {"2026-12-24T23:00:00+01:00", std::nullopt, std::nullopt, 1, "DECEMBER_MONTH"},
        {"2026-12-25T08:00:00+01:00", 2, 2, 1, "DECEMBER_MONTH"},
        {"2027-01-03T08:00:00+01:00", 1, 1, 0, "JANUARY_MONTH"},
        // A clock set back before the last claim opens no day and keeps January's count.
        {"2026-12-30T08:00:00+01:00", std::nullopt, std::nullopt, 1, "DECEMBER_MONTH"},
    };
    int balance = 0;
    bool first = true;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.now);
        const json report = Run(Visit(first, step.claim), step.now);
        first = false;
        const json& daily = report["dailyRewards"];
        ASSERT_EQ(daily["calendars"].size(), 1u);
        const json& calendar = daily["calendars"][0];
        EXPECT_EQ(calendar["source"], "device");
        EXPECT_EQ(DateOf(calendar["now"]), std::string(step.now).substr(0, 10));
        EXPECT_EQ(calendar["month"], step.month);
        EXPECT_EQ(calendar["collected"], step.collected);
        EXPECT_EQ(calendar["claimable"], step.claimable ? json(*step.claimable) : json());
        if (!step.claim) {
            EXPECT_TRUE(daily["claims"].empty());
            continue;
        }
        ASSERT_EQ(daily["claims"].size(), 1u);
        const json& claim = daily["claims"][0];
        const int coins = calendar["coins"][static_cast<std::size_t>(*step.claim - 1)];
        balance += coins;
        EXPECT_EQ(claim["day"], *step.claim);
        EXPECT_EQ(claim["coins"], coins);
        EXPECT_GT(coins, 0);
        EXPECT_EQ(claim["balance"], balance);
        // Paid and recorded in the same save, before the screen closes.
        EXPECT_EQ(claim["saved"]["coins"], balance);
        EXPECT_EQ(claim["saved"]["count"], *step.claim);
        EXPECT_EQ(DateOf(claim["saved"]["lastClaim"]), DateOf(calendar["now"]));
        // Logged with the month's count, this claim included.
        std::vector<json> logged;
        for (const json& e : report["analytics"]["events"])
            if (e["name"] == "Daily_Reward_Claimed") logged.push_back(e["params"]);
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_EQ(logged[0]["Daily_Reward_Claim_Day"], *step.claim);
    }
}

TEST_F(DailyRewardsScenarioTest, WithTheBackendDownTheProbesDateStandsInThenTheDeviceClock) {
    ::Testing::LocalHttpServer probe([](httplib::Server& s) {
        s.Get("/generate_204", [](const httplib::Request&, httplib::Response& res) {
            res.status = 204;
            res.set_header("Date", "Sat, 19 Dec 2026 07:30:00 GMT");
        });
    });
    const std::string refused = "http://127.0.0.1:" + std::to_string(::Testing::RefusedPort());
    {
        Testing::SettingsOverride hosts(probe.Url(), refused);
        const json report = Run(Visit(true, 1), "2027-05-05T10:00:00+01:00");
        const json& calendar = report["dailyRewards"]["calendars"][0];
        EXPECT_EQ(calendar["source"], "probe-date");
        EXPECT_EQ(DateOf(calendar["now"]), "2026-12-19");
        EXPECT_EQ(calendar["month"], "DECEMBER_MONTH");
        EXPECT_EQ(calendar["claimable"], 1);
        ASSERT_EQ(report["dailyRewards"]["claims"].size(), 1u);
        EXPECT_EQ(DateOf(report["dailyRewards"]["claims"][0]["saved"]["lastClaim"]), "2026-12-19");
    }
    // Nothing answers now: the device clock, in May, starts May's calendar afresh.
    Testing::SettingsOverride hosts(refused, refused);
    const json report = Run(Visit(false, 1), "2027-05-06T10:00:00+01:00");
    const json& calendar = report["dailyRewards"]["calendars"][0];
    EXPECT_EQ(calendar["source"], "device");
    EXPECT_EQ(calendar["month"], "MAY_MONTH");
    EXPECT_EQ(calendar["collected"], 0);
    EXPECT_EQ(calendar["claimable"], 1);
    EXPECT_EQ(report["dailyRewards"]["claims"][0]["saved"]["count"], 1);
}

// Today's date at UTC+01:00, the zone the pinned clocks below use.
std::string RealDatePlusOneHour() {
    const std::time_t t = std::time(nullptr) + 3600;
    std::tm tm{};
    ::gmtime_r(&t, &tm);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &tm);
    return text;
}

TEST_F(DailyRewardsScenarioTest, TheBackendsDateWinsOverTheDeviceClock) {
    if (!Testing::BackendToolsPresent())
        GTEST_SKIP() << "node or the backend's tools are missing: run scripts/setup";
    Testing::FunctionsEmulator emulator(scratch.Path() / "emulator");
    ASSERT_TRUE(emulator.Started());
    // Up once the function answers; it loads a few seconds after the port opens.
    const std::string host = emulator.Host();
    const std::string base = host.substr(0, host.find('/', 7));
    httplib::Client client(base);
    client.set_connection_timeout(std::chrono::seconds(2));
    bool up = false;
    for (int i = 0; i < 200 && !up; ++i) {
        const auto reply = client.Get(host.substr(base.size()) + "/date");
        up = reply && reply->status == 200;
        if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    ASSERT_TRUE(up) << emulator.Log();

    const std::string refused = "http://127.0.0.1:" + std::to_string(::Testing::RefusedPort());
    Testing::SettingsOverride hosts(refused, host, "4000");
    // The device says March 2027; the server says today.
    const std::string today = RealDatePlusOneHour();
    const json first = Run(Visit(true, 1), "2027-03-10T12:00:00+01:00");
    const json& calendar = first["dailyRewards"]["calendars"][0];
    EXPECT_EQ(calendar["source"], "backend");
    const std::string served = DateOf(calendar["now"]);
    if (served != today) GTEST_SKIP() << "the day changed during the test";
    EXPECT_EQ(calendar["claimable"], 1);
    ASSERT_EQ(first["dailyRewards"]["claims"].size(), 1u);
    EXPECT_EQ(DateOf(first["dailyRewards"]["claims"][0]["saved"]["lastClaim"]), today);

    // A device clock moved on to the next day opens nothing while the server says today.
    const json second = Run(Visit(false, std::nullopt), "2027-03-11T12:00:00+01:00");
    const json& again = second["dailyRewards"]["calendars"][0];
    EXPECT_EQ(again["source"], "backend");
    if (DateOf(again["now"]) != today) GTEST_SKIP() << "the day changed during the test";
    EXPECT_EQ(again["claimable"], json());
    EXPECT_EQ(again["collected"], 1);
}

}  // namespace
}  // namespace Gorsefield
