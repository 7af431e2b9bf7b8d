/*
 * Registers a script command that puts a pooled cart at a distance from the ball's start position.
 * The argument check limits the distance, and the command itself then needs both the obstacle
 * manager and the ball.
 */
#include "game/harness/ObstacleCommands.h"

#include <string>
#include <vector>

#include "game/course/GolfBallController.h"
#include "game/course/ObstacleManager.h"

namespace Gorsefield {

using Engine::Harness::CheckNumberIn;
using Engine::Harness::ParseNumber;

namespace {

// World units ahead of the tee, as far as a ball can be placed.
constexpr double kMaxDistance = 100000.0;

}  // namespace

void AddObstacleCommands(Engine::Harness::ScriptRunner& runner) {
    runner.AddCommand(
        "place-cart",
        [](const std::vector<std::string>& args) -> std::optional<std::string> {
            if (args.size() != 1) return "expects DISTANCE (world units ahead of the tee)";
            return CheckNumberIn(args[0], 0.0, kMaxDistance, "a distance");
        },
        [](Engine::Harness::CommandContext& c) {
            ObstacleManager* manager = ObstacleManager::Instance();
            const GolfBallController* ball = GolfBallController::Instance();
            // Unlike a command that waits, this one fails when either is absent, so a script has
            // to reach a scene with both first.
            if (!manager || !ball) {
                c.error = "there is no obstacle manager or ball in the scene";
                return Engine::Harness::StepResult::Fail;
            }
            float distance = 0.0f;
            ParseNumber(c.command.args[0], distance);
            // The distance is added to the tee's x: with the tee at 5, an argument of 200 asks for
            // a cart at x 205.
            if (!manager->PlaceObstacle(ObstacleType::cart, ball->StartPosition().x + distance)) {
                c.error = "no idle cart left in the pool";
                return Engine::Harness::StepResult::Fail;
            }
            return Engine::Harness::StepResult::Done;
        });
}

}  // namespace Gorsefield
