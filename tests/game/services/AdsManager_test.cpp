/*
 * Drives the ads manager with a fake ad service and a local probe server, so that ad readiness, ad
 * results and the connection are all under the test's control. Rounds of play are imitated by
 * state changes, which the manager counts towards the next interstitial; the fake's ready set
 * decides whether an ad can start, and its End call reports how the ad finished. The later fixture
 * adds the results screen, to follow the double-coins button from press to payout.
 */
#include "game/services/AdsManager.h"

#include <chrono>
#include <thread>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/core/GameManager.h"
#include "game/course/ObstacleManager.h"
#include "game/data/DataTestSupport.h"
#include "game/menus/ResultsMenuController.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/ConnectionManager.h"
#include "game/services/FakeAdService.h"
#include "game/services/ProbeServer.h"

namespace Gorsefield::Testing {
namespace {

using GameStates = GameManager::GameStates;
constexpr const char* kDefault = AdService::DEFAULT_PLACEMENT;
constexpr const char* kRewarded = AdService::REWARDED_PLACEMENT;

struct AdsManagerTest : DataTest {
    GameManager* game = nullptr;
    ConnectionManager* connection = nullptr;
    AdsManager* ads = nullptr;
    FakeAdService* service = nullptr;
    std::vector<std::string> events;
    ProbeServer probe;

    void SetUp() override {
        DataTest::SetUp();
        // A step is 0.02 s, fine enough to tell 9.9 s from 10.1 s around the ten-second limit.
        runtime->GetApplication().targetFrameRate = 50;
        game = &runtime->CreateObject("GameManager").AddComponent<GameManager>();
        connection = &runtime->CreateObject("Managers").AddComponent<ConnectionManager>();
        ads = &runtime->CreateObject("AdsManager").AddComponent<AdsManager>();
        auto fake = std::make_unique<FakeAdService>();
        // The pointer is taken before the move, because the manager owns the fake from then on; it
        // is valid as long as the manager keeps that service.
        service = fake.get();
        ads->SetService(std::move(fake));
        ads->OnAdShown.Listen([this] { events.push_back("shown"); });
        ads->OnAdWatched.Listen([this] { events.push_back("watched"); });
        ads->OnAdRequested.Listen([this] { events.push_back("requested"); });
        ads->OnAdFailed.Listen([this] { events.push_back("failed"); });
        Probe("/up");
    }
    void Probe(const char* where) {
        Engine::Settings::Set("connectivity_probe_host", probe.Url(where));
        connection->CheckConnection();
        Settle();
    }
    // The probe answers in real time while the runtime moves in steps, so the loop sleeps a little
    // between steps. After ten seconds it gives up without reporting a failure of its own.
    void Settle() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        runtime->Step();
        while (connection->ProbesRunning() > 0 && std::chrono::steady_clock::now() < end) {
            runtime->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Entering Results after Swing counts as one run. Stopping at Results shows no interstitial,
    // since that waits for the move to Reset or Menu.
    void Runs(int n) {
        for (int i = 0; i < n; ++i) {
            game->SetGameState(GameStates::Swing);
            game->SetGameState(GameStates::Results);
        }
    }
};

TEST_F(AdsManagerTest, TheInterstitialComesAfterFiveRunsAndOnlyWhenOneIsReady) {
    auto& obstacles = runtime->CreateObject("ObstacleManager").AddComponent<ObstacleManager>();
    runtime->Step();
    service->ready = {kDefault, kRewarded};
    Runs(4);
    EXPECT_FALSE(ads->AdWillPlay());
    game->SetGameState(GameStates::Reset);
    EXPECT_TRUE(service->shown.empty());

    Runs(1);
    EXPECT_TRUE(ads->AdWillPlay());
    game->SetGameState(GameStates::Reset);
    // The interstitial uses the default placement, although the rewarded one is ready as well.
    EXPECT_EQ(service->shown, std::vector<std::string>{kDefault});
    EXPECT_EQ(events, std::vector<std::string>{"shown"});
    EXPECT_TRUE(obstacles.ForceShowMascot());  // the course hears of it
    EXPECT_FALSE(ads->AdWillPlay());
    EXPECT_EQ(ads->HitsWithoutAd(), 0);

    // Nothing ready at the sixth return: no long curtain, and the next return tries again.
    Runs(6);
    EXPECT_FALSE(ads->AdWillPlay());
    game->SetGameState(GameStates::Menu);
    EXPECT_EQ(service->shown.size(), 1u);
    Runs(1);
    // 6 + 1: a return without an ad leaves the count alone, so the ad comes at the first return
    // that finds one ready.
    EXPECT_EQ(ads->HitsWithoutAd(), 7);
    service->ready.insert(kDefault);
    EXPECT_TRUE(ads->AdWillPlay());
    game->SetGameState(GameStates::Menu);
    EXPECT_EQ(service->shown.size(), 2u);
}

TEST_F(AdsManagerTest, ARewardedAdWaitsUpToTenSecondsAndOnlyAFullViewPays) {
    // Gives the count something to lose, as a fully watched ad resets it to 0 below.
    Runs(3);
    EXPECT_TRUE(ads->ShowRewardedAd());
    EXPECT_FALSE(ads->ShowRewardedAd());  // one at a time
    runtime->RunFor(3.0);
    EXPECT_EQ(events, std::vector<std::string>{"requested"});
    service->ready.insert(kRewarded);
    // The pending request is taken up on the next frame after an ad becomes ready.
    runtime->Step();
    EXPECT_EQ(events, (std::vector<std::string>{"requested", "shown"}));
    EXPECT_FALSE(ads->ShowRewardedAd());  // nor while it plays
    service->End(AdShowResult::Finished);
    EXPECT_EQ(events.back(), "watched");
    EXPECT_EQ(ads->HitsWithoutAd(), 0);

    // Skipped or failed: no reward, the count stays.
    for (AdShowResult r : {AdShowResult::Skipped, AdShowResult::Failed}) {
        Runs(1);
        service->ready.insert(kRewarded);
        events.clear();
        ads->ShowRewardedAd();
        service->End(r);
        // The failed event is for an ad that never started; one that breaks off while showing
        // raises neither it nor the watched event.
        EXPECT_EQ(events, (std::vector<std::string>{"requested", "shown"}));
    }
    // One run before each of the two ads, and neither ad cleared the count.
    EXPECT_EQ(ads->HitsWithoutAd(), 2);

    // Never ready: failed just after ten seconds.
    events.clear();
    ads->ShowRewardedAd();
    runtime->RunFor(9.9);
    EXPECT_EQ(events, std::vector<std::string>{"requested"});
    // 9.9 + 0.2 = 10.1 s, just over the limit.
    runtime->RunFor(0.2);
    EXPECT_EQ(events, (std::vector<std::string>{"requested", "failed"}));
    EXPECT_FALSE(ads->RewardedAdPending());
}

TEST_F(AdsManagerTest, OfflineChecksAttachOnceAndTheNextOnlineProbeSetsTheServiceUp) {
    Probe("/down");
    const int before = service->initializations;
    const std::size_t listeners = connection->OnIsConnected.ListenerCount();
    // The checks made by three offline runs must share one listener; a listener per run would set
    // the service up three times at the next online probe.
    Runs(3);
    Settle();
    EXPECT_EQ(connection->OnIsConnected.ListenerCount(), listeners + 1);
    EXPECT_EQ(service->initializations, before);
    Probe("/up");
    EXPECT_EQ(service->initializations, before + 1);
    // Online with everything ready, a check leaves the service alone.
    service->ready = {kDefault, kRewarded};
    Runs(1);
    EXPECT_EQ(service->initializations, before + 1);
}

// The results screen's double-coins button through the real ads manager.
struct DoubleCoinsTest : AdsManagerTest {
    ResultsMenuController* screen = nullptr;
    AnalyticsManager* analytics = nullptr;
    ResultsMenuParts parts;
    std::vector<std::string> logged;

    void SetUp() override {
        AdsManagerTest::SetUp();
        PlayerLoader::CreatePlayerData("ads").Coins = 0;
        analytics = &runtime->CreateObject("Analytics").AddComponent<AnalyticsManager>();
        // Keeps an event as its name and first parameter, which has to be an int, as std::get
        // throws for another type.
        analytics->OnEventLogged.Listen([this](const AnalyticsEvent& e) {
            logged.push_back(
                e.name +
                (e.params.empty() ? "" : " " + std::to_string(std::get<int>(e.params[0].second))));
        });
        Engine::GameObject& root = runtime->CreateObject("ResultsMenuController");
        Engine::GameObject& button = runtime->CreateObject("AdButton", &root.GetTransform());
        button.AddComponent<Engine::Image>();
        parts.adButton = &button.AddComponent<Engine::Button>();
        parts.coinTotalText = &runtime->CreateObject("CoinTotal", &root.GetTransform())
                                   .AddComponent<Engine::TextLabel>();
        parts.adLoader = &runtime->CreateObject("AdLoader", &root.GetTransform());
        screen = &root.AddComponent<ResultsMenuController>();
        screen->SetParts(parts);
        // As the menu manager does.
        game->OnStateChanged.Listen([this](GameStates current, GameStates) {
            if (current == GameStates::Results) screen->Show();
            if (current == GameStates::Reset) screen->Hide();
        });
        runtime->Step();
    }
    // A drive whose only coins are a flag's 50.
    void OpenResults() {
        // The ball's reward is handed over first; the state change then opens the screen through
        // the listener in SetUp.
        screen->HandleBallStopped(FlagRewardData{50});
        game->SetGameState(GameStates::Results);
        runtime->RunFor(1.0);  // past the opening lock
    }
    int Coins() const { return PlayerLoader::Player()->Coins; }
};

TEST_F(DoubleCoinsTest, AWatchedAdCountsTheCoinsUpToTwiceAndPaysThemOnce) {
    service->ready = {kRewarded};
    OpenResults();
    // The drive's 50 coins are paid before any ad, so the ad has to add just 50 more.
    const int credited = Coins();
    ASSERT_EQ(credited, 50);
    screen->ShowRewardAd();
    screen->ShowRewardAd();  // a second tap while the ad comes starts nothing
    EXPECT_EQ(service->shown.size(), 1u);
    EXPECT_FALSE(parts.adLoader->ActiveSelf());  // the ad started: the loader went
    service->End(AdShowResult::Finished);
    // Long enough for the shown total to count from 50 up to 100.
    runtime->RunFor(1.2);
    EXPECT_EQ(screen->ShownTotalCoins(), 2 * credited);
    EXPECT_EQ(parts.coinTotalText->Text(), std::to_string(2 * credited));
    EXPECT_EQ(Coins(), 2 * credited);
    EXPECT_FALSE(parts.adButton->Interactable());
    // Logs the 50 coins that the ad added, not the total of 100.
    EXPECT_EQ(logged.back(), "Ad_Claimed " + std::to_string(credited));

    // The next screen's button works again, and an ad watched there pays that screen only.
    screen->Replay();
    runtime->RunFor(1.0);
    OpenResults();
    EXPECT_TRUE(parts.adButton->Interactable());
}

TEST_F(DoubleCoinsTest, TheWaitEndsWithTheScreenAndNoAdStartsOverTheNextRound) {
    OpenResults();
    // With no ad ready, the press leaves a request waiting and the loader showing.
    screen->ShowRewardAd();
    EXPECT_TRUE(parts.adLoader->ActiveSelf());
    EXPECT_TRUE(ads->RewardedAdPending());
    screen->MainMenu();
    runtime->RunFor(1.0);
    EXPECT_FALSE(ads->RewardedAdPending());
    EXPECT_FALSE(parts.adLoader->ActiveSelf());
    // An ad that becomes ready now would start if the request had outlived the screen.
    service->ready = {kRewarded};
    runtime->RunFor(2.0);
    EXPECT_TRUE(service->shown.empty());

    // No ad in time: the loader goes, nothing is paid and the button stays usable.
    service->ready.clear();
    OpenResults();
    // Taken after the second drive was paid, so any later change would come from the ad.
    const int credited = Coins();
    screen->ShowRewardAd();
    runtime->RunFor(11.0);
    EXPECT_FALSE(parts.adLoader->ActiveSelf());
    EXPECT_EQ(Coins(), credited);
    EXPECT_TRUE(parts.adButton->Interactable());
    EXPECT_EQ(events.back(), "failed");
}

}  // namespace
}  // namespace Gorsefield::Testing
