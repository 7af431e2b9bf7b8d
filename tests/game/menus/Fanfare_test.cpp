/*
 * Checks the grading functions against tables of cases, then drives the two fanfare controllers in
 * a scene stepped frame by frame. The fixture sorts the controllers into swing and ball and
 * records sounds and terms through listeners, so a test calls a stop handler and reads what was
 * played and shown. Looks and lifetimes are read from the controller's text after a counted number
 * of frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/SoundTestSupport.h"
#include "game/menus/FanfareController.h"
#include "game/menus/FanfareGrades.h"
#include "game/menus/FanfareScreen.h"

namespace Gorsefield::Testing {
namespace {

using L = FanfareLevels;
using S = BallStoppedState;

const Engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const Engine::Color kYellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
const Engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const Engine::Color kLightBlue{8.0f / 255.0f, 235.0f / 255.0f, 1.0f, 1.0f};

// Compared channel by channel with gtest's float tolerance, so rounding in a value such as 235/255
// does not fail a test and a mismatch names its channel.
void ExpectColor(Engine::Color actual, Engine::Color expected) {
    EXPECT_FLOAT_EQ(actual.r, expected.r);
    EXPECT_FLOAT_EQ(actual.g, expected.g);
    EXPECT_FLOAT_EQ(actual.b, expected.b);
    EXPECT_FLOAT_EQ(actual.a, expected.a);
}

// A diff on a limit keeps the better grade: 0.5 is still BAD, while 0.51 is TERRIBLE.
TEST(FanfareGrades, StopsAreGradedAtTheLimitsInclusive) {
    struct Case {
        float diff;
        L level;
        // The sounds do not share the levels' names: GOOD plays GREAT and OK plays GOOD, so a
        // sound cannot be worked out from the name of its level.
        SoundName sound;
        const char* term;
    } cases[] = {
        {0.0f, L::FANFARE_PERFECT, SoundName::SFX_ANNOUNCER_PERFECT, "FANFARE_PERFECT"},
        {0.03f, L::FANFARE_PERFECT, SoundName::SFX_ANNOUNCER_PERFECT, "FANFARE_PERFECT"},
        {0.1f, L::FANFARE_AWESOME, SoundName::SFX_ANNOUNCER_EXCELLENT, "FANFARE_AWESOME"},
        {0.25f, L::FANFARE_GOOD, SoundName::SFX_ANNOUNCER_GREAT, "FANFARE_GOOD"},
        {0.3f, L::FANFARE_OK, SoundName::SFX_ANNOUNCER_GOOD, "FANFARE_OK"},
        {0.5f, L::FANFARE_BAD, SoundName::SFX_ANNOUNCER_WEAK, "FANFARE_BAD"},
        {0.51f, L::FANFARE_TERRIBLE, SoundName::SFX_ANNOUNCER_TERRIBLE, "FANFARE_TERRIBLE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.diff);
        EXPECT_EQ(LevelForDiff(c.diff), c.level);
        EXPECT_EQ(SoundForLevel(c.level), c.sound);
        EXPECT_EQ(FanfareTerm(c.level), c.term);
    }
    // A value outside the enum falls back to the term for OK, so there is still a word to show.
    EXPECT_EQ(FanfareTerm(static_cast<L>(42)), "FANFARE_OK");
}

// The ratio is ball power over club power, and its limits belong to the better word: 80/100 is
// GOOD and 79/100 is OK, 50/100 is OK and 49/100 is BAD. From 100/100 upwards it stays PERFECT, in
// the same green as GOOD.
TEST(FanfareGrades, OrdinaryStopsReadThePowerOfTheDrive) {
    struct Case {
        int ball, club;
        const char* term;
        Engine::Color color;
    } cases[] = {
        {80, 100, "BALL_RESULT_GOOD", kGreen},
        {50, 100, "BALL_RESULT_OK", kYellow},
        {100, 100, "BALL_RESULT_PERFECT", kGreen},
        {130, 100, "BALL_RESULT_PERFECT", kGreen},
        {79, 100, "BALL_RESULT_OK", kYellow},
        {49, 100, "BALL_RESULT_BAD", kRed},
        // A club without power must not divide by zero.
        {80, 0, "BALL_RESULT_BAD", kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ball) + "/" + std::to_string(c.club));
        const float ratio = PowerRatio(c.ball, c.club);
        EXPECT_EQ(TermForResult(S::normal, ratio), c.term);
        ExpectColor(ColorForResult(S::normal, ratio), c.color);
        ASSERT_TRUE(SoundForTerm(c.term).has_value());
    }
}

TEST(FanfareGrades, OutcomesNameThemselvesWhateverThePower) {
    struct Case {
        S state;
        const char* term;
        SoundName sound;
        Engine::Color color;
    } cases[] = {
        {S::plugged, "BALL_STATE_PLUGGED", SoundName::SFX_ANNOUNCER_RESULT_PLUGGED, kRed},
        {S::holed, "BALL_STATE_HOLED", SoundName::SFX_ANNOUNCER_RESULT_HOLED, kLightBlue},
        {S::slamDunked, "BALL_STATE_SLAM_DUNKED", SoundName::SFX_ANNOUNCER_RESULT_SLAM_DUNKED,
         kLightBlue},
        {S::bounceOutHoled, "BALL_STATE_BOUNCE_OUT_HOLED",
         SoundName::SFX_ANNOUNCER_RESULT_BOUNCE_OUT_HOLED, kLightBlue},
        {S::closeCall, "BALL_STATE_CLOSE_CALL", SoundName::SFX_ANNOUNCER_RESULT_CLOSE_CALL,
         kLightBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        // An ordinary stop would read BAD at 0.1 and PERFECT at 1.5, so getting one term and
        // colour at both shows that the state outranks the power.
        for (float ratio : {0.1f, 1.5f}) {
            EXPECT_EQ(TermForResult(c.state, ratio), c.term);
            ExpectColor(ColorForResult(c.state, ratio), c.color);
        }
        EXPECT_EQ(SoundForTerm(c.term), c.sound);
    }
    EXPECT_FALSE(SoundForTerm("").has_value());
    // Only the ball's words are looked up by term; the meter's grades get their sound from
    // SoundForLevel.
    EXPECT_FALSE(SoundForTerm("FANFARE_PERFECT").has_value());
}

// The fanfare layer as the menus build it, over the test sound manager (which knows the
// "great" announcer line).
struct FanfareTest : SoundTest {
    FanfareController* swing = nullptr;
    FanfareController* ball = nullptr;
    std::vector<SoundName> played;
    std::vector<std::string> shown;

    void SetUp() override {
        SoundTest::SetUp();
        Engine::GameObject& canvas = runtime->CreateObject("Canvas");
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::Canvas>();
        BuildFanfare(*runtime, canvas);
        // A controller whose state is not Swing lands in ball. Both report into the one shown
        // list, so its order is the order of showing across the two.
        for (FanfareController* f : runtime->FindObjectsOfType<FanfareController>(true)) {
            (f->State() == FanfareController::GameStates::Swing ? swing : ball) = f;
            f->OnFanfareShown.Listen([this](const std::string& term) { shown.push_back(term); });
        }
        sounds->OnSoundPlayed.Listen([this](SoundName name) { played.push_back(name); });
        runtime->Step();
    }

    static bool Visible(const FanfareController& f) {
        return f.Text()->GetGameObject().ActiveSelf();
    }
    static float ScaleX(const FanfareController& f) {
        return f.Text()->GetGameObject().GetTransform().LocalScale().x;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            runtime->Step();
    }
};

TEST_F(FanfareTest, MeterStopPopsUpInItsStyleThenGoesAfterASecond) {
    ASSERT_NE(swing, nullptr);
    ASSERT_NE(ball, nullptr);
    EXPECT_FALSE(Visible(*swing));

    // 0.2 lies above the AWESOME case of 0.1 and below the GOOD limit of 0.25, so it grades GOOD,
    // whose sound is the "great" line.
    swing->HandleMeterStopped(0.2f);
    EXPECT_EQ(played, std::vector<SoundName>{SoundName::SFX_ANNOUNCER_GREAT});
    EXPECT_TRUE(Visible(*swing));
    EXPECT_EQ(swing->ShownTerm(), "FANFARE_GOOD");
    // No frame has run since the stop, so these are the values the pop-up starts from: scale 0.4
    // and fully transparent. TargetScale is the size it grows towards.
    EXPECT_FLOAT_EQ(ScaleX(*swing), 0.4f);
    EXPECT_FLOAT_EQ(swing->Text()->GetColor().a, 0.0f);
    const Fanfare style = swing->GetFanfareForAccuracy(L::FANFARE_GOOD);
    EXPECT_FLOAT_EQ(swing->TargetScale(), style.Scale);
    EXPECT_FLOAT_EQ(swing->Text()->GetColor().g, style.FontColor.g);

    // Half a second in the word is opaque; a second in it is gone.
    Steps(kFrameRate / 2);
    EXPECT_FLOAT_EQ(swing->Text()->GetColor().a, 1.0f);
    EXPECT_TRUE(Visible(*swing));
    // Together with the half second above this stops two frames short of a full second, and the
    // three steps after it end one frame past. At 60 frames a second that would be frames 58 and
    // 61.
    Steps(kFrameRate / 2 - 2);
    EXPECT_TRUE(swing->FanfareActive());
    Steps(3);
    EXPECT_FALSE(swing->FanfareActive());
    EXPECT_FALSE(Visible(*swing));
}

TEST_F(FanfareTest, ASecondStopWhileShowingIsIgnoredButABallStopAlwaysShows) {
    swing->HandleMeterStopped(0.2f);
    Steps(5);
    // A diff of 0 would grade PERFECT, but the swing drops it while GOOD is still up, leaving no
    // second sound and no second term.
    swing->HandleMeterStopped(0.0f);
    EXPECT_EQ(played.size(), 1u);
    EXPECT_EQ(shown, std::vector<std::string>{"FANFARE_GOOD"});

    ball->HandleBallStopped(S::holed);
    // No frame passes between the two ball stops, so the second word has to replace the first
    // while it is still showing.
    ball->HandleBallStopped(S::plugged);
    EXPECT_EQ(shown,
              (std::vector<std::string>{"FANFARE_GOOD", "BALL_STATE_HOLED", "BALL_STATE_PLUGGED"}));
    // The ball's word grows from nothing, unlike the swing's, which starts at 0.4. The red belongs
    // to plugged, the later of the two stops.
    EXPECT_FLOAT_EQ(ScaleX(*ball), 0.0f);
    EXPECT_FLOAT_EQ(ball->TargetScale(), 1.2f);
    ExpectColor(ball->Text()->GetColor(), kRed);

    // Once the swing's word is gone the next stop shows again.
    Steps(kFrameRate);
    // The five steps above and these kFrameRate steps add up to more than the one second a word
    // stays, so the swing is free again.
    swing->HandleMeterStopped(0.0f);
    EXPECT_EQ(shown.back(), "FANFARE_PERFECT");
}

TEST_F(FanfareTest, ALongerDurationKeepsTheWordThatLong) {
    swing->SetTextTimeDuration(2.0f);
    swing->HandleMeterStopped(0.6f);
    // The same margins as for one second: two frames before the end of the two seconds, then one
    // frame past it.
    Steps(kFrameRate * 2 - 2);
    EXPECT_TRUE(Visible(*swing));
    Steps(3);
    EXPECT_FALSE(Visible(*swing));
}

}  // namespace
}  // namespace Gorsefield::Testing
