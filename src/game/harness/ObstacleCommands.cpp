#include "game/harness/ObstacleCommands.h"

#include <string>
#include <vector>

#include "game/course/GolfBallController.h"
#include "game/course/ObstacleManager.h"

namespace Gorsefield {

using Engine::Harness::ParseNumber;

void AddObstacleCommands(Engine::Harness::ScriptRunner& runner) {
    runner.AddCommand(
        "place-cart",
        [](const std::vector<std::string>& args) -> std::optional<std::string> {
            if (args.size() != 1) return "expects DISTANCE (world units ahead of the tee)";
            float v = 0.0f;
            if (!ParseNumber(args[0], v)) return "\"" + args[0] + "\" is not a number";
            return std::nullopt;
        },
        [](Engine::Harness::CommandContext& c) {
            ObstacleManager* manager = ObstacleManager::Instance();
            const GolfBallController* ball = GolfBallController::Instance();
            if (!manager || !ball) {
                c.error = "there is no obstacle manager or ball in the scene";
                return Engine::Harness::StepResult::Fail;
            }
            float distance = 0.0f;
            ParseNumber(c.command.args[0], distance);
            if (!manager->PlaceObstacle(ObstacleType::cart, ball->StartPosition().x + distance)) {
                c.error = "no idle cart left in the pool";
                return Engine::Harness::StepResult::Fail;
            }
            return Engine::Harness::StepResult::Done;
        });
}

}  // namespace Gorsefield
