/*
 * Registers four script commands that put the game into a known state, so that one run can play
 * drive after drive. Where a command takes numbers, a check function turns bad arguments into an
 * error text, and the handler parses the same text again without testing the result, so the two
 * must keep accepting the same input. A handler answers Done, Fail with a reason in the context's
 * error, or Wait when its moment has not come yet. Loading a profile is the order-sensitive one:
 * the file goes to the device first, then into memory, and the equipped club goes into play last.
 */
#include "game/harness/SimulatorCommands.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/platform/BoundedFile.h"
#include "game/core/GameManager.h"
#include "game/course/ObstacleManager.h"
#include "game/data/PlayerLoader.h"
#include "game/swing/PlayerManager.h"

namespace Gorsefield {

using Engine::Harness::CommandContext;
using Engine::Harness::StepResult;

namespace {

// Accepts decimal digits that fill the whole text. "12x" stops at the x, short of the end, and is
// refused, as are an empty text, a sign, a leading space and a value above 64 bits. On a failed
// conversion the seed keeps the value it had.
bool ParseSeed(const std::string& text, std::uint64_t& seed) {
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, seed);
    return ec == std::errc{} && at == end;
}

// A drive in progress keeps the club it was struck with.
bool BetweenDrives() {
    // Without a game manager the answer is no, so a profile cannot be loaded before the game is
    // up.
    const GameManager* game = GameManager::Instance();
    if (!game) return false;
    const GameManager::GameStates s = game->State();
    return s == GameManager::GameStates::Menu || s == GameManager::GameStates::Results;
}

}  // namespace

void AddSimulatorCommands(Engine::Harness::ScriptRunner& runner) {
    runner.AddCommand(
        "load-profile", Engine::Harness::ExpectCount(1, 1),
        [](CommandContext& c) {
            if (!BetweenDrives()) {
                c.error = "only at the main menu or the results, between drives";
                return StepResult::Fail;
            }
            const std::string& file = c.command.args[0];
            std::string bytes;
            // The bytes are not used further on. Reading them here makes an unreadable file fail
            // with the reader's own error while the current profile is still untouched.
            if (const auto read = Engine::BoundedFile::Read(file, bytes); !read) {
                c.error = read.error;
                return StepResult::Fail;
            }
            // A save of the profile going out must not land over the one put in its place.
            PlayerLoader::FinishSaves();
            // The device copy is replaced before the player in memory is dropped, because the load
            // below has to find the new profile. If the copy fails, the player in memory stays as
            // it was.
            if (!PlayerLoader::SeedDeviceCopy(file, c.error)) return StepResult::Fail;
            PlayerLoader::DropPlayer();
            PlayerLoader::LoadLocalPlayer();
            PlayerLoader::UpdateClubData();
            // As at start-up: the club in play and the flag layout follow the new profile.
            PlayerManager* round = PlayerManager::Instance();
            const GolfClubData* club = PlayerLoader::GetEquippedClub();
            // At this point the new profile has already taken the old one's place, so failing here
            // does not bring the old one back.
            if (!round || !club) {
                c.error = "the profile has no club to play";
                return StepResult::Fail;
            }
            round->EquipClub(*club);
            return StepResult::Done;
        },
        true);

    runner.AddCommand(
        "reseed",
        [](const std::vector<std::string>& args) -> std::optional<std::string> {
            std::uint64_t seed = 0;
            // The handler below ignores the result of its own parse and relies on this test having
            // passed.
            if (args.size() != 1 || !ParseSeed(args[0], seed))
                return "expects a seed, a whole number from 0 to 18446744073709551615";
            return std::nullopt;
        },
        [](CommandContext& c) {
            std::uint64_t seed = 0;
            ParseSeed(c.command.args[0], seed);
            // Both sources start from the same seed. The carts' stream is restarted only when an
            // obstacle manager exists.
            c.runtime.GetRandom().Seed(seed);
            if (ObstacleManager* carts = ObstacleManager::Instance())
                carts->RestartCartStream(seed);
            return StepResult::Done;
        });

    runner.AddCommand(
        "skip-random",
        [](const std::vector<std::string>& args) -> std::optional<std::string> {
            if (args.size() != 1) return "expects how many numbers to draw";
            // The range check comes first, since the next line reads the parsed number without
            // asking whether there is one.
            if (auto bad = Engine::Harness::CheckNumberIn(args[0], 0, 1000, "a count")) return bad;
            if (const auto n = Engine::Harness::ParseNumber(args[0]); *n != std::floor(*n))
                return "expects a whole count";
            return std::nullopt;
        },
        [](CommandContext& c) {
            const auto n = static_cast<int>(*Engine::Harness::ParseNumber(c.command.args[0]));
            // The draws all happen within this one step, and a count of 0 draws nothing.
            for (int i = 0; i < n; ++i)
                c.runtime.GetRandom().NextBits();
            return StepResult::Done;
        });

    runner.AddCommand(
        "wait-frame-phase",
        [](const std::vector<std::string>& args) -> std::optional<std::string> {
            if (args.size() != 2) return "expects a period and a phase, in frames";
            if (auto bad = Engine::Harness::CheckNumberIn(args[0], 1, 1000, "a period")) return bad;
            if (auto bad = Engine::Harness::CheckNumberIn(args[1], 0, 999, "a phase")) return bad;
            const auto period = Engine::Harness::ParseNumber(args[0]);
            const auto phase = Engine::Harness::ParseNumber(args[1]);
            // A remainder is always below the period, so a phase equal to it or above would wait
            // forever. The period's lower limit of 1 also keeps the modulo from dividing by zero.
            if (*period != std::floor(*period) || *phase != std::floor(*phase) || *phase >= *period)
                return "expects whole frames, the phase below the period";
            return std::nullopt;
        },
        [](CommandContext& c) {
            const auto period =
                static_cast<std::uint64_t>(*Engine::Harness::ParseNumber(c.command.args[0]));
            const auto phase =
                static_cast<std::uint64_t>(*Engine::Harness::ParseNumber(c.command.args[1]));
            // With period 3 and phase 1, frame 10 leaves 1 and the command is done at once; frame
            // 11 leaves 2, so it waits until frame 13.
            return c.runtime.GetTime().frameCount % period == phase ? StepResult::Done
                                                                    : StepResult::Wait;
        });
}

}  // namespace Gorsefield
