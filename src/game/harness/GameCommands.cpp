#include "game/harness/GameCommands.h"

#include "engine/core/Runtime.h"
#include "engine/platform/BoundedFile.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameManager.h"
#include "game/data/PlayerLoader.h"

namespace Gorsefield {

using Engine::Harness::CommandContext;
using Engine::Harness::StepResult;

void AddGameCommands(Engine::Harness::ScriptRunner& runner) {
    runner.AddCommand(
        "wait-state",
        [](const std::vector<std::string>& args) -> std::optional<std::string> {
            GameManager::GameStates s{};
            if (args.size() != 1 || !Tallowmere::ParseGameState(args[0], s))
                return "expects a game state: Menu, Reset, Swing, Ball, Putt, Rage, Results or "
                       "None";
            return std::nullopt;
        },
        [](CommandContext& c) {
            GameManager::GameStates wanted{};
            Tallowmere::ParseGameState(c.command.args[0], wanted);
            const GameManager* gm = GameManager::Instance();
            return gm && gm->State() == wanted ? StepResult::Done : StepResult::Wait;
        });

    runner.AddCommand(
        "press",
        [](const std::vector<std::string>& args) -> std::optional<std::string> {
            if (args.size() != 1 || args[0].empty()) return "expects the name of a button's object";
            return std::nullopt;
        },
        [](CommandContext& c) {
            const std::string& name = c.command.args[0];
            if (!c.runtime.Find(name)) {
                c.error = "no active object named \"" + name + "\"";
                return StepResult::Fail;
            }
            if (Engine::PressButtonNamed(c.runtime, name)) return StepResult::Done;
            c.error = "\"" + name + "\" has no button that can be pressed now";
            return StepResult::Fail;
        },
        true);

    // Puts a profile file in place of the device copy; use it before the profile loads
    // (the first 1.5 s), for scenario tests that start from a given player.
    runner.AddCommand(
        "seed-profile", Engine::Harness::ExpectCount(1, 1),
        [](CommandContext& c) {
            // A device or a pipe named here would hang the run or fill memory: only a regular
            // file of a profile's size goes on.
            std::string bytes;
            if (const auto read = Engine::BoundedFile::Read(c.command.args[0], bytes); !read) {
                c.error = read.error;
                return StepResult::Fail;
            }
            if (PlayerLoader::SeedDeviceCopy(c.command.args[0], c.error)) return StepResult::Done;
            return StepResult::Fail;
        },
        true);
}

}  // namespace Gorsefield
