#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "game/audio/SoundName.h"
#include "game/course/BallStoppedState.h"

namespace Gorsefield {

// Timing grades of a meter stop, worst first.
enum class FanfareLevels : std::int32_t {
    FANFARE_TERRIBLE = 0,
    FANFARE_BAD = 1,
    FANFARE_OK = 2,
    FANFARE_GOOD = 3,
    FANFARE_AWESOME = 4,
    FANFARE_PERFECT = 5,
};

// How one grade looks: its colour (alpha unused) and the scale it pops up to.
struct Fanfare {
    FanfareLevels Term = FanfareLevels::FANFARE_OK;
    Engine::Color FontColor = Engine::Color::White();
    float Scale = 1.0f;
};

// The grade of a stop `diff` away from the target (a fraction of the meter) and the
// announcer line that calls it.
FanfareLevels LevelForDiff(float diff);
SoundName SoundForLevel(FanfareLevels level);
// The grade's term; an unknown value reads as OK.
std::string FanfareTerm(FanfareLevels level);

// The ball's power over the club's; a club without power grades as no power at all.
float PowerRatio(int ballPower, int clubPower);
// The word for an ordinary stop at `ratio`.
std::string TermForPower(float ratio);
// The word for a stop: the power's word for an ordinary one, the outcome's otherwise.
std::string TermForResult(BallStoppedState state, float ratio);
// The announcer line for a result word; none for any other word.
std::optional<SoundName> SoundForTerm(std::string_view term);
Engine::Color ColorForResult(BallStoppedState state, float ratio);

}  // namespace Gorsefield
