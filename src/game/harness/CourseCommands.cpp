#include "game/harness/CourseCommands.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "game/core/GameManager.h"
#include "game/course/EnvironmentManager.h"
#include "game/course/FlagManager.h"
#include "game/course/GolfBallController.h"

namespace Gorsefield {

namespace {

// Far enough for any drive; keeps the piece number well inside an int.
constexpr float kMaxFlagYards = 100000.0f;

// The ground piece a distance falls on, or 0 when it is not a distance a flag can stand at
// (the tee's own piece, past the course, or not a number).
int PieceFor(const std::string& text) {
    float yards = 0.0f;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, yards);
    if (ec != std::errc{} || ptr != end || !std::isfinite(yards) || yards > kMaxFlagYards) return 0;
    const float piece = std::nearbyint(yards / FlagManager::kGroundPieceYards);
    return piece >= 1.0f ? static_cast<int>(piece) : 0;
}

}  // namespace

void AddCourseCommands(Engine::Harness::ScriptRunner& runner) {
    runner.AddCommand(
        "place-flag",
        [](const std::vector<std::string>& args) -> std::optional<std::string> {
            if (args.empty() || args.size() > 2)
                return "expects DISTANCE, or DISTANCE rainbow (internal yards)";
            if (PieceFor(args[0]) == 0)
                return "\"" + args[0] +
                       "\" is not a distance in yards past the tee's piece, up to 100000";
            if (args.size() == 2 && args[1] != "rainbow")
                return "\"" + args[1] + "\" is not \"rainbow\"";
            return std::nullopt;
        },
        [](Engine::Harness::CommandContext& c) {
            FlagManager* flags = FlagManager::Instance();
            EnvironmentManager* environment = EnvironmentManager::Instance();
            if (!flags || !environment || !flags->CheckFlagsSet()) {
                c.error = "there is no course with flags in the scene";
                return Engine::Harness::StepResult::Fail;
            }
            // The ground is laid again from the view's left edge, which is the tee only while
            // the camera has not followed a ball.
            const GameManager* game = GameManager::Instance();
            const GolfBallController* ball = GolfBallController::Instance();
            const bool beforeDrive = game &&
                                     (game->State() == GameManager::GameStates::Menu ||
                                      game->State() == GameManager::GameStates::Swing) &&
                                     !(ball && ball->BallHit());
            if (!beforeDrive) {
                c.error = "flags can be placed only in the menu or the swing, before the hit";
                return Engine::Harness::StepResult::Fail;
            }
            const auto& a = c.command.args;
            flags->PlaceFlag(PieceFor(a[0]), a.size() == 2);
            environment->UpdateEnvironment();
            return Engine::Harness::StepResult::Done;
        });
}

}  // namespace Gorsefield
