#include "game/harness/BallCommands.h"

#include <string>
#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "game/course/GolfBallController.h"

namespace Gorsefield {

using Engine::Harness::ParseNumber;

void AddBallCommands(Engine::Harness::ScriptRunner& runner) {
    runner.AddCommand(
        "place-ball",
        [](const std::vector<std::string>& args) -> std::optional<std::string> {
            if (args.size() != 2 && args.size() != 4)
                return "expects X Y, or X Y VX VY (world units and units a second)";
            float v = 0.0f;
            for (const std::string& a : args)
                if (!ParseNumber(a, v)) return "\"" + a + "\" is not a number";
            return std::nullopt;
        },
        [](Engine::Harness::CommandContext& c) {
            GolfBallController* ball = GolfBallController::Instance();
            Engine::Rigidbody2D* body = ball ? ball->Body() : nullptr;
            if (!body) {
                c.error = "there is no ball in the scene";
                return Engine::Harness::StepResult::Fail;
            }
            const auto& a = c.command.args;
            float x = 0, y = 0;
            ParseNumber(a[0], x);
            ParseNumber(a[1], y);
            body->SetPosition({x, y});
            if (a.size() == 4) {
                float vx = 0, vy = 0;
                ParseNumber(a[2], vx);
                ParseNumber(a[3], vy);
                body->SetVelocity({vx, vy});
            }
            return Engine::Harness::StepResult::Done;
        });
}

}  // namespace Gorsefield
