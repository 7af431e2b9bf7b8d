/*
 * Registers one script command whose first function checks the argument and whose second tries to
 * stop the meter.
 */
#include "game/harness/MeterCommands.h"

#include <string>
#include <vector>

#include "game/swing/PlayerManager.h"
#include "game/swing/PowerMeterController.h"

namespace Gorsefield {

using Engine::Harness::CheckNumberIn;
using Engine::Harness::CommandContext;
using Engine::Harness::StepResult;

void AddMeterCommands(Engine::Harness::ScriptRunner& runner) {
    runner.AddCommand(
        "stop-meter",
        [](const std::vector<std::string>& args) -> std::optional<std::string> {
            if (args.size() != 1) return "expects the stop's error, a fraction of the arc";
            return CheckNumberIn(args[0], -1.0, 1.0, "a stop error");
        },
        [](CommandContext& c) {
            PlayerManager* player = PlayerManager::Instance();
            PowerMeterController* meter = player ? player->PowerMeter() : nullptr;
            float error = 0.0f;
            // The parse result is not tested, because the first function has the argument checked
            // as a number from -1 to 1.
            Engine::Harness::ParseNumber(c.command.args[0], error);
            // No player, no meter and a refused stop all give Wait rather than Fail.
            return meter && meter->StopWithError(error) ? StepResult::Done : StepResult::Wait;
        });
}

}  // namespace Gorsefield
