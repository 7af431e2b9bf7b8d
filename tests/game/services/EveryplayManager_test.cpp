/*
 * Checks when the replay manager records, what it passes to the recording service and when it
 * counts a video as shared. A fake service logs the calls it receives, and the tests raise its
 * upload and save signals by hand. Game state changes drive the recording, while a counter on the
 * manager's shared signal shows how often a share was announced. A last test covers the setting
 * that decides whether recording is wanted at all.
 */
#include "game/services/EveryplayManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Settings.h"
#include "engine/support/ScopedEnvironment.h"
#include "game/core/GameManager.h"
#include "game/data/DataTestSupport.h"

namespace Gorsefield::Testing {
namespace {

using GameStates = GameManager::GameStates;

// Records what the manager asked of the service.
struct FakeReplayService : ReplayService {
    // One flag answers both support questions, so a test can't have a device that supports the
    // service but not recording.
    bool supported = true;
    bool recording = false;
    std::vector<std::string> calls;

    bool IsSupported() const override { return supported; }
    bool IsRecordingSupported() const override { return supported; }
    void Initialize() override { calls.push_back("init"); }
    void StartRecording() override {
        recording = true;
        calls.push_back("start");
    }
    bool IsRecording() const override { return recording; }
    void StopRecording() override {
        recording = false;
        calls.push_back("stop");
    }
    void SetMetadata(const std::string& key, const std::string& value) override {
        // Logged as one "key=value" entry, so metadata calls can be compared in order with the
        // rest.
        calls.push_back(key + "=" + value);
    }
    void ShowSharing() override { calls.push_back("share"); }
    void ShowReplays() override { calls.push_back("replays"); }
    void SetThumbnailTarget(Engine::RawImage*) override { calls.push_back("target"); }
    void TakeThumbnail() override { calls.push_back("thumbnail"); }
};

struct EveryplayManagerTest : DataTest {
    GameManager* game = nullptr;
    EveryplayManager* replays = nullptr;
    // A view into the service that the manager owns after SetService; it stays usable only while
    // the manager keeps that service.
    FakeReplayService* service = nullptr;
    int shared = 0;

    void SetUp() override {
        DataTest::SetUp();
        game = &runtime->CreateObject("GameManager").AddComponent<GameManager>();
        Make(true);
    }
    // Calling this again adds a second manager and points both pointers at the new pair; the first
    // manager stays in the runtime, but its calls no longer show up in `service`. Support is set
    // before the service is handed over, and the step comes last, so the manager first runs with
    // the fake in place.
    void Make(bool supported) {
        replays = &runtime->CreateObject("EveryplayManager").AddComponent<EveryplayManager>();
        auto fake = std::make_unique<FakeReplayService>();
        fake->supported = supported;
        service = fake.get();
        replays->SetService(std::move(fake));
        replays->OnVideoShared.Listen([this] { ++shared; });
        runtime->Step();
    }
    // A run up to the settled results screen.
    void Run() {
        game->SetGameState(GameStates::Swing);
        game->SetGameState(GameStates::Ball);
        game->SetGameState(GameStates::Results);
        replays->StopRecording();
    }
};

TEST_F(EveryplayManagerTest, RecordsFromTheSwingAndStopsOnceARun) {
    // The default of -1 tells a stored 1 apart from a preference that was never written.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("EveryplayEnabledAndroid", -1), 1);
    Run();
    // Run has already stopped the recording, so this second call must not add another "stop".
    replays->StopRecording();
    EXPECT_EQ(service->calls, (std::vector<std::string>{"init", "start", "stop"}));
    replays->SetMetadata("Birch Driver", 106.8f);
    EXPECT_EQ(service->calls.back(), "distance_yards=106.8");
    // The club name goes out before the distance, which is why it is the entry before the last.
    EXPECT_EQ(service->calls[service->calls.size() - 2], "club_name=Birch Driver");
}

TEST_F(EveryplayManagerTest, UnsupportedDeviceDoesNothingAndReportsFalse) {
    Make(false);
    std::vector<bool> states;
    replays->OnEverplayStateChanged.Listen([&](bool on) { states.push_back(on); });
    Run();
    replays->ShareVideo();
    replays->ShowReplays();
    replays->TakeScreenshot();
    replays->SetMetadata("Birch Driver", 1.0f);
    replays->SendEveryplayEvent();
    // Not even "init" may appear: an unsupported service is left alone from the start.
    EXPECT_TRUE(service->calls.empty());
    EXPECT_EQ(states, std::vector<bool>{false});
}

TEST_F(EveryplayManagerTest, RecordingSwitchedOffInTheSettingsHidesEverything) {
    // Written after the manager has started, so the checks below also show that the preference is
    // read when needed and not just once at start.
    Engine::PlayerPrefs::SetInt("EveryplayEnabledAndroid", 0);
    EXPECT_FALSE(replays->EveryplayEnabled());
    std::vector<bool> states;
    replays->OnEverplayStateChanged.Listen([&](bool on) { states.push_back(on); });
    replays->SendEveryplayEvent();
    Run();
    EXPECT_EQ(states, std::vector<bool>{false});
    // Only "start" is counted, because the setup ran with recording enabled and may already have
    // logged other calls.
    EXPECT_EQ(std::count(service->calls.begin(), service->calls.end(), "start"), 0);
}

// Progress alone never counts: an upload cancelled at any point earns nothing, and only the
// completion of the remembered video does, once.
TEST_F(EveryplayManagerTest, SharedOnlyWhenTheUploadCompletes) {
    Run();
    service->UploadStarted.Invoke(7);
    // The id of the started upload is what a later completion is matched against: 8 is ignored,
    // the first 7 counts and resets the id to -1, and the second 7 then matches nothing.
    EXPECT_EQ(replays->StoredVideoId(), 7);
    for (float p : {0.05f, 0.1f, 0.11f, 0.99f})
        service->UploadProgressed.Invoke(7, p);
    EXPECT_EQ(shared, 0);
    service->UploadCompleted.Invoke(8);  // another video
    EXPECT_EQ(shared, 0);
    service->UploadCompleted.Invoke(7);
    service->UploadCompleted.Invoke(7);
    EXPECT_EQ(shared, 1);
    EXPECT_EQ(replays->StoredVideoId(), -1);
}

TEST_F(EveryplayManagerTest, FailedUploadCanBeSentAgain) {
    Run();
    service->UploadStarted.Invoke(3);
    service->UploadProgressed.Invoke(3, 0.6f);
    service->UploadFailed.Invoke(3);
    EXPECT_EQ(shared, 0);
    // A failure clears the remembered id, so starting video 3 again is treated like a fresh upload
    // and its completion counts.
    EXPECT_EQ(replays->StoredVideoId(), -1);
    service->UploadStarted.Invoke(3);
    service->UploadCompleted.Invoke(3);
    EXPECT_EQ(shared, 1);
}

TEST_F(EveryplayManagerTest, SavingCountsAsSharedOnceAndTheMenuDropsPendingUploads) {
    Run();
    service->VideoSaved.Invoke(1);
    // Saving the same video twice must still announce one share.
    service->VideoSaved.Invoke(1);
    EXPECT_EQ(shared, 1);
    EXPECT_TRUE(replays->VideoShared());
    // Back to the menu: an upload still running no longer reports.
    service->UploadStarted.Invoke(1);
    game->SetGameState(GameStates::Menu);
    EXPECT_FALSE(replays->VideoShared());
    service->UploadCompleted.Invoke(1);
    EXPECT_EQ(shared, 1);
}

// A window records unless switched off; a headless run only when asked (FFmpeg is opened at
// launch by the same answer).
TEST(ReplayRecordingWanted, FollowsTheSettingForWindowsAndHeadlessRuns) {
    Engine::Testing::ScopedEnvironment environment;
    // Removed so that a value in the shell running the tests can't take part in the answers below.
    environment.Unset("GORSEFIELD_REPLAY_RECORDING");
    struct Case {
        const char* setting;
        bool window, headless;
    };
    // A word that is neither "on" nor "off", such as "maybe", leaves the default for each kind of
    // run: a window records, a headless run doesn't.
    for (const Case& c : {Case{"", true, false}, Case{"on", true, true}, Case{"off", false, false},
                          Case{"maybe", true, false}}) {
        Engine::Settings::Set("replay_recording", c.setting);
        EXPECT_EQ(ReplayRecordingWanted(false), c.window) << '"' << c.setting << '"';
        EXPECT_EQ(ReplayRecordingWanted(true), c.headless) << '"' << c.setting << '"';
    }
    // Settings outlive a single test, so the last case's value is cleared for whatever runs next.
    Engine::Settings::Set("replay_recording", "");
}

}  // namespace
}  // namespace Gorsefield::Testing
