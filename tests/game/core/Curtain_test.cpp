/*
 * Checks in rendered frames that the loading curtain covers the view when it must and clears it
 * afterwards: at start-up, around a reset and when another screen holds it up. The tests step the
 * game, then read the pixels of the frame just run or look up the curtain's objects by path.
 * Pixels are counted by exact colour, so even a gap of one pixel shows as a wrong count.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/localization/LocalizedTerm.h"
#include "engine/render/Display.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/core/LoadingManager.h"
#include "game/menus/LoadingRotate.h"
#include "game/menus/MenuTestSupport.h"

namespace Gorsefield {
namespace {

using GameStates = GameManager::GameStates;

// The whole game from its start-up scene on a small off-screen frame.
struct CurtainTest : Testing::MenuGameTest {
    void SetUp() override {
        MenuGameTest::SetUp();
        Engine::DisplayConfig config;
        config.width = 320;
        config.height = 180;
        // The pixel checks need a display to capture from, so a failure here stops the test before
        // its body runs.
        ASSERT_NE(Engine::CreateDisplay(*runtime, config), nullptr);
    }

    // Takes a point on the game clock, not a duration. The small tolerance avoids an extra frame
    // when the summed frame times end a hair below the target, such as 1.9999999 for 2.0.
    void StepTo(double seconds) {
        while (Engine::Time::NowPrecise() + 1e-6 < seconds)
            runtime->Step();
    }
    // Pixels of the last frame that match `rgb` exactly.
    int Count(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        const Engine::Bitmap frame = Engine::Screenshot::CaptureBitmap(*runtime);
        EXPECT_FALSE(frame.Empty());
        int n = 0;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x) {
                const std::uint8_t* p = frame.At(x, y);
                n += p[0] == r && p[1] == g && p[2] == b ? 1 : 0;
            }
        return n;
    }
    int Black() { return Count(0, 0, 0); }
    // Paths are relative to LoadingCurtain. A wrong path fails the test but returns the curtain
    // itself, so the caller still has an object to work with and the remaining checks run.
    Engine::GameObject& Find(const std::string& path) {
        Engine::GameObject* curtain = runtime->Find("LoadingCurtain");
        Engine::Transform* t = curtain ? curtain->GetTransform().Find(path) : nullptr;
        EXPECT_NE(t, nullptr) << path;
        return t ? t->GetGameObject() : *curtain;
    }
    // An image whose sprite source is named "placeholder" counts as not drawn, so a picture that
    // did not load fails here even though its object exists.
    bool Drawn(const std::string& path) {
        Engine::Image* image = Find(path).GetComponent<Engine::Image>();
        return image && image->GetSprite().Source() &&
               image->GetSprite().Source()->Name() != "placeholder";
    }
};

TEST_F(CurtainTest, StartUpShowsTheGameFromTheFirstFrameAndTheLoadingCurtainHasItsPieces) {
    RegisterScenes(runtime->GetScenes());
    runtime->GetScenes().LoadScene(kStartupScene);
    runtime->Step();
    EXPECT_EQ(Black(), 0) << "first frame";
    StepTo(0.5);
    EXPECT_EQ(Black(), 0) << "before the curtain rises";

    StepTo(2.0);
    ASSERT_TRUE(LoadingManager::Instance()->IsLoading());
    EXPECT_EQ(Black(), 0) << "curtain up";
    EXPECT_TRUE(Find("LoadingScreen").ActiveInHierarchy());
    EXPECT_FALSE(Find("ResetScreen").ActiveInHierarchy());
    for (const char* picture :
         {"LoadingScreen/Sky", "LoadingScreen/TitleLogo", "LoadingScreen/Busy/Spinner"})
        EXPECT_TRUE(Drawn(picture)) << picture;
    Engine::GameObject& label = Find("LoadingScreen/Busy/LoadingText/LoadingTextLabel");
    EXPECT_EQ(label.GetComponent<Engine::TextLabel>()->Text(), "Loading…");
    Engine::GameObject& spinner = Find("LoadingScreen/Busy/Spinner");
    ASSERT_NE(spinner.GetComponent<LoadingRotate>(), nullptr);
    // Copied before the step, because the next check compares the spinner's angle on both sides of
    // exactly one frame.
    const float angle = spinner.GetTransform().LocalRotation();
    runtime->Step();
    EXPECT_NE(spinner.GetTransform().LocalRotation(), angle) << "the ball turns";

    // The curtain falls once the menu is up and lets it show.
    for (int frame = 0; frame < 300 && State() != GameStates::Menu; ++frame)
        runtime->Step();
    // The loop above gives up after 300 frames, so a menu that never comes fails here instead of
    // stepping forever.
    ASSERT_EQ(State(), GameStates::Menu);
    // The menu state comes before the curtain is gone: the screen is still active in this frame
    // and must be inactive 0.6 s later.
    EXPECT_TRUE(Find("LoadingScreen").ActiveInHierarchy()) << "falling";
    Wait(0.6);
    EXPECT_FALSE(Find("LoadingScreen").ActiveInHierarchy());
    EXPECT_EQ(runtime->Find("StartupBackdrop"), nullptr) << "went with the start-up scene";
}

TEST_F(CurtainTest, ResetCurtainCoversTheViewWhenTheStateSwapsAndLiftsAfterwards) {
    StartGame();
    Wait(0.5);
    // A magenta sheet just under the curtain, over every screen of the game: wherever the
    // curtain leaves a gap, magenta shows.
    Engine::GameObject& sheet = runtime->CreateObject("Sheet");
    sheet.AddComponent<Engine::RectTransform>();
    sheet.AddComponent<Engine::Canvas>().SetSortingOrder(999);
    Engine::GameObject& fill = runtime->CreateObject("Fill", &sheet.GetTransform());
    fill.AddComponent<Engine::RectTransform>().Stretch();
    fill.AddComponent<Engine::Image>().SetColor(Engine::Color::FromBytes(255, 0, 255));
    runtime->Step();
    // Must match the size set in SetUp: 320 * 180 = 57600 pixels, all of them magenta when nothing
    // covers the sheet.
    const int frame = 320 * 180;
    // Without this baseline the later counts of 0 would prove nothing, since the sheet might never
    // have been visible.
    ASSERT_EQ(Count(255, 0, 255), frame) << "the curtain is down between resets";

    for (const GameStates target : {GameStates::Swing, GameStates::Menu}) {
        // Zero stands for "not swapped yet". That works because StartGame and the wait have
        // already moved the frame count past 0.
        std::uint64_t swapFrame = 0;
        const auto id =
            GameManager::Instance()->OnStateChanged.Listen([&](GameStates now, GameStates) {
                if (now == GameStates::Reset) swapFrame = Engine::Time::FrameCount();
            });
        // The listener is attached before this call so that it cannot miss the change to Reset.
        GameManager::Instance()->ResetToState(target);
        // Stops right after the frame in which the state became Reset, so the capture below shows
        // that very frame. The limit on the game clock keeps the loop from running forever.
        while (swapFrame == 0 && Engine::Time::NowPrecise() < 600.0)
            runtime->Step();
        // The listener holds a reference to `swapFrame`, which ends with this round of the loop,
        // so it must be removed before then.
        GameManager::Instance()->OnStateChanged.Unlisten(id);
        EXPECT_EQ(Count(255, 0, 255), 0) << "the frame of the swap";
        // The swap is the moment when the view changes under the curtain, so both the frame before
        // and the frame after this step must show no magenta at all.
        runtime->Step();
        EXPECT_EQ(State(), target);
        EXPECT_EQ(Count(255, 0, 255), 0) << "the first frame of the new state";
        Wait(1.3);
        EXPECT_FALSE(LoadingManager::Instance()->IsLoading());
        runtime->Step();
        EXPECT_EQ(Count(255, 0, 255), frame) << "lifted";
    }
}

// Borrowed as a busy curtain it stays over the screen until it is taken down.
TEST_F(CurtainTest, BusyCurtainHoldsUntilHidden) {
    StartGame();
    LoadingManager& loading = *LoadingManager::Instance();
    loading.ShowReset();
    // Far longer than a timed reset curtain stays up, so a curtain that is still there is not
    // running on a timer.
    Wait(5.0);
    EXPECT_TRUE(Find("ResetScreen").ActiveInHierarchy());
    // Exactly 0 means the drop has come to rest; a value still on its way down or up would differ.
    EXPECT_EQ(Find("ResetScreen/Drop").GetTransform().LocalPosition().y, 0.0f);
    EXPECT_TRUE(Find("ResetScreen/Drop/Busy/Spinner").ActiveInHierarchy());
    loading.HideReset();
    Wait(0.5);
    EXPECT_FALSE(Find("ResetScreen").ActiveInHierarchy());
}

}  // namespace
}  // namespace Gorsefield
