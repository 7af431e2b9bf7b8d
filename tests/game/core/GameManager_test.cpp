/*
 * Tests how the game manager changes state, whom it tells and in what order, and how a reset or a
 * scene load drives those changes. The fixture loads the start-up scene, takes the manager from it
 * and attaches a log to its events. Each log entry carries a frame number, so a test can compare
 * order and timing in one list of strings.
 */
#include "game/core/GameManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "game/core/LoadingManager.h"
#include "game/scenes/SceneContent.h"

namespace Gorsefield {
namespace {

using GS = GameManager::GameStates;

struct StateLog : Engine::Component {
    std::vector<std::string> log;
    GameManager* gm = nullptr;
    // The event passes the new state first, but the entry is written as old>new. The "seen" part
    // asks the manager during the call and gives the old state, which shows that listeners run
    // before the new state is stored.
    void HandleStateChanged(GS current, GS previous) {
        log.push_back(std::string(Tallowmere::ToString(previous)) + ">" +
                      Tallowmere::ToString(current) + " seen " + Tallowmere::ToString(gm->State()) +
                      " @" + std::to_string(Engine::Time::FrameCount()));
    }
    void HandleReset() { log.push_back("reset @" + std::to_string(Engine::Time::FrameCount())); }
};

struct GameManagerTest : ::testing::Test {
    Engine::Runtime runtime;
    GameManager* gm = nullptr;
    LoadingManager* loading = nullptr;
    StateLog* states = nullptr;

    void SetUp() override {
        RegisterScenes(runtime.GetScenes());
        runtime.GetScenes().LoadScene(kStartupScene);
        gm = GameManager::Instance();
        loading = LoadingManager::Instance();
        states = &runtime.CreateObject("log").AddComponent<StateLog>();
        // Set before the handlers are attached, because HandleStateChanged dereferences it.
        states->gm = gm;
        gm->OnStateChanged.Attach(states, &StateLog::HandleStateChanged);
        gm->OnGameReset.Attach(states, &StateLog::HandleReset);
    }
};

TEST_F(GameManagerTest, ListenersSeeThePreviousStateAndRepeatsAreSilent) {
    EXPECT_EQ(gm->State(), GS::None);
    gm->SetGameState(GS::Swing);
    gm->SetGameState(GS::Swing);
    // One entry for two calls: the second asks for the state already held and tells nobody. It
    // ends in @0 because SetUp runs no frame.
    EXPECT_EQ(states->log, std::vector<std::string>{"None>Swing seen None @0"});
    EXPECT_EQ(gm->State(), GS::Swing);
}

TEST_F(GameManagerTest, GameplayIsActiveInSwingBallAndRageOnly) {
    const std::vector<std::pair<GS, bool>> cases{
        {GS::Menu, false}, {GS::Reset, false}, {GS::Swing, true},    {GS::Ball, true},
        {GS::Putt, false}, {GS::Rage, true},   {GS::Results, false}, {GS::None, false}};
    // No step is needed between the two calls, as the answer follows the state at once. Each case
    // differs from the state before it, so every call is a real change.
    for (const auto& [state, active] : cases) {
        gm->SetGameState(state);
        EXPECT_EQ(gm->IsGameplayActive(), active) << Tallowmere::ToString(state);
    }
}

TEST_F(GameManagerTest, ResetSequenceRunsCurtainResetThenTarget) {
    runtime.Step();  // frame 0
    gm->SetGameState(GS::Results);
    // Drops the entry for None>Results, so that the log holds the reset sequence alone.
    states->log.clear();
    gm->ResetToState(GS::Swing);
    EXPECT_TRUE(loading->IsLoading());  // curtain requested at once
    // Half a second is 15 frames at 30 fps, well past the swap in frame 6. The reset event must
    // fall between the two state changes, so its listeners run while the game is on its way
    // through Reset.
    runtime.RunFor(0.5);
    // The preloader set 30 fps: 0.2 s is frame 6. The target follows at the end of that frame.
    EXPECT_EQ(states->log, (std::vector<std::string>{"Results>Reset seen Results @6", "reset @6",
                                                     "Reset>Swing seen Reset @6"}));
}

TEST_F(GameManagerTest, ResetWhileTheCurtainIsBusyStillRunsTheStates) {
    runtime.Step();
    loading->ShowReset();  // another screen borrowed the curtain
    gm->SetGameState(GS::Results);
    // The curtain is already up, so the manager gets none of its own, yet the states must still go
    // through Reset to the target.
    gm->ResetToState(GS::Menu);
    runtime.RunFor(0.5);
    EXPECT_EQ(gm->State(), GS::Menu);
    EXPECT_TRUE(loading->IsLoading());  // nobody hid the borrowed curtain
}

TEST_F(GameManagerTest, ASecondManagerDestroysItselfAndTheFirstKeepsItsState) {
    gm->SetGameState(GS::Results);
    Engine::GameObject& again = runtime.CreateObject("Managers");
    auto& second = again.AddComponent<GameManager>();
    // Checked without a step in between: the duplicate is already destroyed when AddComponent
    // returns.
    EXPECT_TRUE(second.IsDestroyed());
    EXPECT_EQ(GameManager::Instance(), gm);
    EXPECT_EQ(gm->State(), GS::Results);
    // The log attached in SetUp is still connected, so the duplicate did not clear the first
    // manager's listeners.
    EXPECT_TRUE(gm->OnStateChanged.HasListeners());
}

TEST_F(GameManagerTest, OnlyTheGameplaySceneStartsTheGame) {
    runtime.GetScenes().Register("Other", [](Engine::Runtime& r) { r.CreateObject("x"); });
    runtime.Step();
    runtime.GetScenes().LoadSceneAsync("Other");
    runtime.RunFor(0.5);
    // Loading a scene of another name leaves the state at None, where it was before.
    EXPECT_EQ(gm->State(), GS::None);
    runtime.GetScenes().LoadSceneAsync("Gameplay");
    runtime.RunFor(0.5);
    EXPECT_EQ(gm->State(), GS::Menu);
    // Moves away from Menu first; otherwise the last check would pass even if the second load did
    // nothing.
    gm->SetGameState(GS::Results);
    runtime.GetScenes().LoadSceneAsync("Gameplay");  // loading it again restarts the game
    runtime.RunFor(0.5);
    EXPECT_EQ(gm->State(), GS::Menu);
}

}  // namespace
}  // namespace Gorsefield
