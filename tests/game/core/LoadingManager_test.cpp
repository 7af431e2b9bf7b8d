/*
 * Tests how long the loading and reset curtains stay up, what a scene load waits for and when a
 * guest is signed in on the way. The rig replaces the profile load and the cloud merge with flags,
 * so a test decides itself when the profile has arrived by calling HandleLocalPlayerLoaded. Frames
 * are fixed at 30 a second, which turns each waiting time into an exact frame number. Only one
 * curtain can be up at a time, and several tests rest on that rule.
 */
#include "game/core/LoadingManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Runtime.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "engine/support/LocalServers.h"
#include "engine/support/ScratchDir.h"
#include "game/scenes/SceneContent.h"
#include "game/services/AuthenticationManager.h"
#include "game/services/AuthenticationSession.h"

namespace Gorsefield {
namespace {

// A loading manager with its curtain, at 30 frames a second, curtain raised in frame 0.
struct Rig {
    Engine::Runtime runtime;
    LoadingManager* loading = nullptr;
    Engine::Animator* curtain = nullptr;
    bool profileRequested = false;
    bool mergeRequested = false;
    // Zero means the scene never became active; a load cannot finish that early, as frame 0 is
    // used up by the constructor.
    std::uint64_t gameplayActiveFrame = 0;

    Rig() {
        runtime.GetApplication().targetFrameRate = 30;
        RegisterScenes(runtime.GetScenes());
        Engine::GameObject& managers = runtime.CreateObject("Managers");
        // The scene load under test would otherwise take the manager away halfway through. The
        // curtain is a child of this object and stays with it.
        runtime.DontDestroyOnLoad(managers);
        loading = &managers.AddComponent<LoadingManager>();
        curtain =
            &runtime.CreateObject("Curtain", &managers.GetTransform())
                 .AddComponent<Engine::Animator>(std::vector<std::string>{"Loading", "Reset"});
        loading->SetLoadingAnimator(curtain);
        // Only notes the request. Until the test calls HandleLocalPlayerLoaded the profile counts
        // as not loaded, so the load goes on waiting.
        loading->SetProfileLoadStarter([this](LoadingManager&) { profileRequested = true; });
        loading->SetCloudMergeStarter([this](LoadingManager&) { mergeRequested = true; });
        // This and the two starters hold a pointer to the rig, so a rig must stay where it was
        // built.
        runtime.GetScenes().ActiveSceneChanged.Listen([this](Engine::Scene, Engine::Scene now) {
            if (now.name == "Gameplay") gameplayActiveFrame = Engine::Time::FrameCount();
        });
        runtime.Step();  // frame 0
    }
    // Takes an absolute frame number and returns once that frame has run; a number already reached
    // runs nothing.
    void StepThrough(std::uint64_t frame) {
        while (Engine::Time::FrameCount() < frame)
            runtime.Step();
    }
};

TEST(LoadingManager, SceneLoadWaitsTwoSecondsAndForTheProfile) {
    struct Case {
        std::uint64_t profileLoadedAfterFrame;
        std::uint64_t expectedActiveFrame;
    };
    // Fast profile: load requested at 2 s (frame 60), active next frame. Slow profile (after
    // frame 90): requested in the first frame after it loaded, active the frame after.
    for (const Case c : {Case{15, 61}, Case{90, 92}}) {
        // A new rig for each case starts the frame count over, which the absolute numbers in the
        // table rely on.
        Rig t;
        t.loading->LoadScene("Gameplay", true);
        EXPECT_TRUE(t.profileRequested);
        EXPECT_TRUE(t.curtain->GetBool("Loading"));
        t.StepThrough(c.profileLoadedAfterFrame);
        t.loading->HandleLocalPlayerLoaded();
        // One frame past the activation, by which time the curtain must be down again.
        t.StepThrough(c.expectedActiveFrame + 1);
        EXPECT_EQ(t.gameplayActiveFrame, c.expectedActiveFrame) << c.profileLoadedAfterFrame;
        EXPECT_FALSE(t.curtain->GetBool("Loading"));
        EXPECT_FALSE(t.loading->IsLoading());
    }
}

// With the rig as a base class its members can be used by name, and each test gets a newly built
// one.
struct LoadingManagerTest : ::testing::Test, Rig {};

TEST_F(LoadingManagerTest, NeverLoadedProfileKeepsTheCurtainUp) {
    loading->LoadScene("Gameplay", true);
    // Five times the two-second minimum, so it is the missing profile and not the timer that holds
    // the load back.
    runtime.RunFor(10.0);
    EXPECT_EQ(gameplayActiveFrame, 0u);
    EXPECT_TRUE(loading->IsLoading());
}

TEST_F(LoadingManagerTest, ResetCurtainHoldsOneOrThreeSecondsPlusAFrame) {
    for (const auto& [adWillPlay, frames] : {std::pair{false, 30}, std::pair{true, 90}}) {
        // The second round begins where the first ended, so its frames are counted from here and
        // not from 0.
        const std::uint64_t start = Engine::Time::FrameCount();
        loading->ResetScene(adWillPlay);
        EXPECT_TRUE(curtain->GetBool("Reset"));
        // Brackets the end to one frame: without an ad the curtain is still up at start + 29 and
        // gone at start + 30; with an ad the same holds for 89 and 90.
        StepThrough(start + frames - 1);
        EXPECT_TRUE(loading->IsLoading()) << adWillPlay;
        StepThrough(start + frames);
        EXPECT_FALSE(loading->IsLoading()) << adWillPlay;
        EXPECT_FALSE(curtain->GetBool("Reset"));
    }
}

TEST_F(LoadingManagerTest, RequestsWhileACurtainIsUpAreDropped) {
    loading->ShowReset();  // borrowed as a busy indicator
    // Neither this nor the scene load is queued for later: after 5 s, longer than both would take,
    // the borrowed curtain is still up and no scene has changed.
    loading->ResetScene(false);
    loading->LoadScene("Gameplay", true);
    EXPECT_FALSE(profileRequested);
    runtime.RunFor(5.0);
    EXPECT_TRUE(loading->IsLoading());
    EXPECT_EQ(gameplayActiveFrame, 0u);
}

TEST_F(LoadingManagerTest, InactiveCurtainOnlyChangesTheFlag) {
    curtain->GetGameObject().SetActive(false);
    loading->ShowLoading();
    EXPECT_TRUE(loading->IsLoading());
    // The manager counts as loading, but the animator of an inactive curtain was not told.
    EXPECT_FALSE(curtain->GetBool("Loading"));
    curtain->GetGameObject().SetActive(true);
    loading->HideLoading();
    EXPECT_FALSE(loading->IsLoading());
}

}  // namespace
}  // namespace Gorsefield

namespace Gorsefield {
namespace {

// Runs the start-up against three situations. With no service, or with a saved session, the cloud
// merge starts at once; with a service and no session, a guest sign-up comes first and the merge
// waits until it has ended.
TEST(LoadingManager, SignsInAGuestOnlyWhenTheServiceIsThereAndNobodyIsSignedIn) {
    struct Case {
        const char* what;
        bool configured;
        bool sessionSaved;
        bool mergesAtOnce;
    };
    for (const Case& c : {Case{"no authentication service", false, false, true},
                          Case{"signed in from an earlier start", true, true, true},
                          Case{"nobody signed in", true, false, false}}) {
        SCOPED_TRACE(c.what);
        Engine::Testing::ScratchDir data("loading-accounts");
        // Set before a session is written or a manager is created, so each case sees only its own
        // files and finds no session left by the one before.
        Engine::Paths::SetPersistentDataPath(data.Path());
        Engine::Settings::Clear();
        // A local port that refuses connections makes the sign-up fail quickly and without any
        // outside service.
        const std::string refused = "http://127.0.0.1:" + std::to_string(::Testing::RefusedPort());
        if (c.configured) Engine::Settings::Set("auth_emulator_host", refused);
        if (c.sessionSaved) {
            // Saved before the authentication manager exists, as it would be from an earlier run.
            ASSERT_TRUE(AuthenticationSession::Write({"u1", "refresh-1"}));
        }
        Rig t;
        auto& auth = t.loading->GetGameObject().AddComponent<AuthenticationManager>();
        int errors = 0;
        auth.OnAuthenticationError.Listen([&](std::string) { ++errors; });
        t.loading->LoadScene("Gameplay", true);
        // The device copy never waits for the account; the cloud merge does.
        EXPECT_TRUE(t.profileRequested);
        EXPECT_EQ(t.mergeRequested, c.mergesAtOnce);
        EXPECT_EQ(auth.IsAuthenticating(), !c.mergesAtOnce);
        // A sign-up that cannot reach the service still goes on to the merge.
        for (int i = 0; i < 2000 && !t.mergeRequested; ++i) {
            // The refused connection is reported in real time, not game time, so each step is
            // followed by a short sleep. The loop allows 2000 rounds, at least two seconds, before
            // the check below fails.
            t.runtime.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(t.mergeRequested);
        // Only the guest sign-up reaches for the service, so only that case reports an error, and
        // just once.
        EXPECT_EQ(errors, c.mergesAtOnce ? 0 : 1);
        // The one listener left is the counter added above.
        EXPECT_EQ(auth.OnAuthenticationError.ListenerCount(), 1u);  // the start-up let go
        // The settings outlast the rig, so the host is removed before other tests run.
        Engine::Settings::Clear();
    }
}

}  // namespace
}  // namespace Gorsefield
