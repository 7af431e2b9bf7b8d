#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/Settings.h"
#include "engine/support/ScopedEnvironment.h"
#include "game/app/GameApp.h"
#include "game/data/ProfileCodec.h"
#include "game/services/support/AuthEmulator.h"
#include "game/services/support/StorageProtocolServer.h"
#include "game/support/ScratchFolder.h"

namespace Gorsefield {
namespace {

namespace fs = std::filesystem;
using Testing::StorageProtocolServer;

using Environment = Engine::Testing::ScopedEnvironment;

// The real game against the authentication emulator and the store: a first launch becomes a
// guest whose profile is uploaded, a Google identity is linked, a second data folder signs in
// with it and gets the same coins and clubs, and a store that goes away in the middle of a
// round loses nothing: the save waits on the device and the next one uploads.
TEST(CloudScenario, AGuestsProgressFollowsItsGoogleIdentityAndSurvivesTheStoreGoingAway) {
    if (const std::string missing = Testing::AuthEmulator::Missing(); !missing.empty())
        GTEST_SKIP() << missing;
    Testing::ScratchFolder scratch("cloud-scenario");
    Testing::AuthEmulator emulator(scratch / "emulator");
    ASSERT_TRUE(emulator.WaitUntilUp()) << emulator.Log();
    StorageProtocolServer store(emulator);
    ::Testing::LocalHttpServer probe([](httplib::Server& s) {
        s.Get("/generate_204",
              [](const httplib::Request&, httplib::Response& r) { r.status = 204; });
    });
    // The script asks the server time to pull the store away, and again to bring it back.
    int timeAsked = 0;
    ::Testing::LocalHttpServer switchboard([&](httplib::Server& s) {
        s.Get("/date", [&](const httplib::Request&, httplib::Response& r) {
            if (++timeAsked % 2 == 1)
                store.Stop();
            else
                store.Start();
            r.set_content("\"2026-06-01T09:00:00.000Z\"", "application/json");
        });
    });
    Environment env;
    env.Set("GORSEFIELD_AUTH_EMULATOR_HOST", emulator.Host());
    env.Set("GORSEFIELD_STORAGE_BUCKET", "demo-gorsefield.appspot.com");
    env.Set("GORSEFIELD_STORAGE_URL_PREFIX", store.UrlPrefix());
    env.Set("GORSEFIELD_CONNECTIVITY_PROBE_HOST", probe.Url());
    env.Set("GORSEFIELD_SERVER_TIME_HOST", switchboard.Url());
    env.Set("GORSEFIELD_NETWORK_TIMEOUT_MS", "1500");

    const fs::path credential = scratch.Write(
        "google.json",
        nlohmann::json({{"postBody", "id_token=" +
                                         Testing::UnsignedJwt(
                                             {{"sub", "g-42"}, {"email", "drive@example.com"}}) +
                                         "&providerId=google.com"},
                        {"email", "drive@example.com"}})
            .dump());
    int run = 0;
    const auto play = [&](const fs::path& data, const std::string& script) {
        const fs::path report = scratch / ("report-" + std::to_string(++run) + ".json");
        const int status = RunGame(Testing::HeadlessRun(
            1, data, scratch.Write("script-" + std::to_string(run) + ".txt", script), report));
        const std::string text = Testing::ScratchFolder::Read(report);
        EXPECT_EQ(status, kExitOk) << text;
        return nlohmann::json::parse(text, nullptr, false);
    };
    const auto cloudCopy = [&](const std::string& uid) {
        const auto bytes = store.Object(StorageProtocolServer::PathOf(uid));
        return bytes ? DecodeProfile(*bytes) : std::nullopt;
    };

    // A first launch: a guest, its profile uploaded at start and after the drive pays.
    const auto first = play(scratch / "a", std::string(Testing::kFirstLaunchToSwing) +
                                               "wait 1.1\ntap\nwait-state Results\nwait 1\n"
                                               "wait-cloud\nquit\n");
    const auto& signIns = first["accounts"]["signIns"];
    ASSERT_EQ(signIns.size(), 1u) << first.dump();
    EXPECT_EQ(signIns[0]["event"], "success");
    EXPECT_EQ(signIns[0]["anonymous"], true);
    const std::string uid = signIns[0]["userId"];
    const int coins = first["profile"]["coins"];
    ASSERT_GT(coins, 0);
    auto cloud = cloudCopy(uid);
    ASSERT_TRUE(cloud);
    EXPECT_EQ(cloud->Coins, coins);
    EXPECT_EQ(cloud->UserId, uid);
    const std::string report = first.dump();
    for (const char* secret : {"refreshToken", "idToken", "refresh_token"})
        EXPECT_EQ(report.find(secret), std::string::npos) << secret;

    // The same player links Google on the next start.
    const auto linked = play(scratch / "a", "wait-state Menu\nwait-cloud\nsign-in google link " +
                                                credential.string() + "\nwait-cloud\nquit\n");
    ASSERT_EQ(linked["accounts"]["signIns"].size(), 1u) << linked.dump();
    EXPECT_EQ(linked["accounts"]["signIns"][0]["google"], true);
    EXPECT_EQ(linked["accounts"]["signIns"][0]["userId"], uid);

    // Another data folder: a guest of its own until it signs in with that Google identity.
    const auto second = play(scratch / "b",
                             "wait-state Menu\nwait 0.5\npress BackButton\nwait-cloud\n"
                             "sign-in google login " +
                                 credential.string() + "\nwait-cloud\nquit\n");
    const auto& secondSignIns = second["accounts"]["signIns"];
    ASSERT_EQ(secondSignIns.size(), 2u) << second.dump();
    EXPECT_NE(secondSignIns[0]["userId"], uid);
    EXPECT_EQ(secondSignIns[1]["userId"], uid);
    EXPECT_EQ(second["profile"]["coins"], coins);
    EXPECT_EQ(second["profile"]["owned_clubs"], first["profile"]["owned_clubs"]);
    EXPECT_EQ(second["profile"]["equipped_club"], first["profile"]["equipped_club"]);

    // Back on the first folder: the store goes away while the ball flies, and comes back
    // after the results saved their coins on the device only.
    const auto outage =
        play(scratch / "a",
             "wait-state Menu\nwait-cloud\nwait-network\nwait 0.5\npress PlayButton\n"
             "wait-state Swing\nwait 1.1\ntap\nwait-state Ball\nserver-time\nwait-network\n"
             "wait-state Results\nwait 1\nwait-cloud\nserver-time\nwait-network\n"
             "press ReplayButton\nwait-state Swing\nwait 1.3\ntap\nwait-state Results\nwait 1\n"
             "wait-cloud\nquit\n");
    EXPECT_EQ(timeAsked, 2);
    const auto& results = outage["results"];
    ASSERT_EQ(results.size(), 2u) << outage.dump();
    EXPECT_EQ(results[0]["savedCoins"], results[0]["balance"]);
    std::vector<bool> uploads;
    for (const auto& t : outage["accounts"]["transfers"])
        if (t["kind"] == "upload" && !t["skipped"].get<bool>()) uploads.push_back(t["ok"]);
    ASSERT_GE(uploads.size(), 3u) << outage.dump();
    EXPECT_TRUE(uploads.front());               // at start
    EXPECT_FALSE(uploads[uploads.size() - 2]);  // the first drive's, while the store was away
    EXPECT_TRUE(uploads.back());                // the next save's
    cloud = cloudCopy(uid);
    ASSERT_TRUE(cloud);
    EXPECT_EQ(cloud->Coins, outage["profile"]["coins"].get<int>());
    EXPECT_EQ(cloud->Coins, results[1]["balance"].get<int>());
    EXPECT_GT(cloud->Coins, coins);
}

}  // namespace
}  // namespace Gorsefield
