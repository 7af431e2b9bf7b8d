/*
 * Checks the results screen's reward button against a connection state produced by actual probes
 * of a local server. The setup builds just the objects the screen needs, moves the game to its
 * results and waits until the screen takes input. The test then lets one probe fail and one
 * succeed, asking for the reward after each and looking at the notice.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/data/DataTestSupport.h"
#include "game/menus/ResultsMenuController.h"
#include "game/services/ConnectionManager.h"
#include "game/services/ProbeServer.h"

namespace Gorsefield::Testing {
namespace {

// The results screen's double-coins button reads the probe's last answer: the no-connection
// notice shows only offline.
struct DoubleCoinsOfflineTest : DataTest {
    ResultsMenuController* screen = nullptr;
    ConnectionManager* connection = nullptr;
    Engine::GameObject* notice = nullptr;
    ProbeServer server;

    void SetUp() override {
        DataTest::SetUp();
        PlayerLoader::CreatePlayerData("results");
        auto& game = runtime->CreateObject("GameManager").AddComponent<GameManager>();
        connection = &runtime->CreateObject("Managers").AddComponent<ConnectionManager>();
        Engine::GameObject& root = runtime->CreateObject("ResultsMenuController");
        Engine::GameObject& button = runtime->CreateObject("AdButton", &root.GetTransform());
        button.AddComponent<Engine::Image>();
        ResultsMenuParts parts;
        parts.adButton = &button.AddComponent<Engine::Button>();
        notice = &runtime->CreateObject("NoConnection", &root.GetTransform());
        // Hidden from the start, so finding it active later means the reward request switched it
        // on.
        notice->SetActive(false);
        parts.adsNoConnection = notice;
        screen = &root.AddComponent<ResultsMenuController>();
        screen->SetParts(parts);
        runtime->Step();
        game.SetGameState(GameManager::GameStates::Results);
        // Past the screen's opening lock.
        runtime->RunFor(1.0);
    }
    void Probe(const char* where) {
        Engine::Settings::Set("connectivity_probe_host", server.Url(where));
        connection->CheckConnection();
        // The deadline is in real time because the reply comes over a real socket, however fast
        // the simulated clock runs. Reaching it ends the loop without failing the test, so callers
        // check the connection state themselves.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        runtime->Step();
        while (connection->ProbesRunning() > 0 && std::chrono::steady_clock::now() < end) {
            runtime->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

TEST_F(DoubleCoinsOfflineTest, TheNoticeShowsOnlyWhenTheLastProbeFailed) {
    Probe("/down");
    ASSERT_FALSE(connection->IsConnected());
    screen->ShowRewardAd();
    EXPECT_TRUE(notice->ActiveSelf());
    // The notice goes away by itself within this time. It has to be gone before the second half,
    // where a leftover notice would look like a wrong one.
    runtime->RunFor(2.5);
    EXPECT_FALSE(notice->ActiveSelf());

    Probe("/up");
    ASSERT_TRUE(connection->IsConnected());
    screen->ShowRewardAd();
    EXPECT_FALSE(notice->ActiveSelf());
}

}  // namespace
}  // namespace Gorsefield::Testing
