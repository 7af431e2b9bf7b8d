#include "game/harness/BallCommands.h"

#include <string>
#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "game/course/GolfBallController.h"

namespace Gorsefield {

using Engine::Harness::CheckNumberIn;
using Engine::Harness::ParseNumber;

namespace {

// Where a ball can be on the course, in world units: from behind the tee to further than any
// drive (place-flag's 100,000 yards), from below the ground to far above the view, and no
// faster than ten times the ball's own speed cap. Past these Box2D asserts and the ground's
// strips fall hopelessly behind.
constexpr double kMinX = -1000.0;
constexpr double kMaxX = 100000.0;
constexpr double kMinY = -1000.0;
constexpr double kMaxY = 20000.0;
constexpr double kMaxSpeed = 13200.0;

}  // namespace

void AddBallCommands(Engine::Harness::ScriptRunner& runner) {
    runner.AddCommand(
        "place-ball",
        [](const std::vector<std::string>& args) -> std::optional<std::string> {
            if (args.size() != 2 && args.size() != 4)
                return "expects X Y, or X Y VX VY (world units and units a second)";
            if (auto e = CheckNumberIn(args[0], kMinX, kMaxX, "a world x")) return e;
            if (auto e = CheckNumberIn(args[1], kMinY, kMaxY, "a world y")) return e;
            for (std::size_t i = 2; i < args.size(); ++i)
                if (auto e = CheckNumberIn(args[i], -kMaxSpeed, kMaxSpeed, "a speed")) return e;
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
