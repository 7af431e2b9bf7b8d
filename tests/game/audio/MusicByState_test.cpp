/*
 * Walks the game through Menu, Swing, Ball and Results and checks the music volume after each
 * fade, once per music preference. Each wait is slightly longer than the fade it covers.
 */
#include <gtest/gtest.h>

#include "SoundTestSupport.h"
#include "game/core/GameManager.h"

namespace Gorsefield::Testing {
namespace {

using GS = GameManager::GameStates;

struct MusicByStateTest : SoundTest {
    GameManager* game = nullptr;
    void SetUp() override {
        SoundTest::SetUp();
        game = &runtime->CreateObject("GameManager").AddComponent<GameManager>();
        runtime->Step();
    }
};

TEST_F(MusicByStateTest, MenusBringTheMusicUpAndTheSwingTakesItDown) {
    struct Case {
        std::optional<float> musicOn;
        float menu, swing;
    };
    // Volumes expected in the menu and the swing. An unset preference counts as off, and the track
    // still plays, silently.
    const Case cases[] = {{1.0f, 1.0f, 0.45f}, {0.0f, 0.0f, 0.0f}, {std::nullopt, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "music setting " << c.musicOn.value_or(-1.0f));
        SetPrefs(c.musicOn, 1.0f, 1.0f);
        // Stopped and left at 0.8, so the near-silent start below must come from the menu's own
        // fade.
        music->Stop();
        music->SetVolume(0.8f);
        game->SetGameState(GS::Menu);
        EXPECT_TRUE(music->IsPlaying());
        EXPECT_LE(music->Volume(), 0.01f) << "a fresh track starts silent, one frame into its fade";
        // A full rise takes 4 seconds; the fall to 0.45 below takes 2.2.
        RunFor(4.1);
        EXPECT_EQ(music->Volume(), c.menu);

        game->SetGameState(GS::Swing);
        RunFor(2.3);
        EXPECT_EQ(music->Volume(), c.swing);
        game->SetGameState(GS::Ball);
        RunFor(0.5);
        EXPECT_EQ(music->Volume(), c.swing);

        // Results keep the track that plays and only fade it back up.
        const float at = music->Time();
        game->SetGameState(GS::Results);
        // A restart would have put the position back to the beginning.
        EXPECT_GE(music->Time(), at);
        RunFor(4.1);
        EXPECT_EQ(music->Volume(), c.menu);
    }
}

}  // namespace
}  // namespace Gorsefield::Testing
