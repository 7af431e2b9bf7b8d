// Fuzzes the harness script reader with every command the game registers.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "engine/harness/Script.h"
#include "engine/harness/ScriptRunner.h"
#include "game/harness/BallCommands.h"
#include "game/harness/CourseCommands.h"
#include "game/harness/GameCommands.h"
#include "game/harness/ObstacleCommands.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built on the first input and kept for later ones, with every command registered before its
    // list is handed to the parser.
    static const auto runner = [] {
        auto r = std::make_unique<Engine::Harness::ScriptRunner>();
        Gorsefield::AddGameCommands(*r);
        Gorsefield::AddBallCommands(*r);
        Gorsefield::AddCourseCommands(*r);
        Gorsefield::AddObstacleCommands(*r);
        return r;
    }();
    Engine::Harness::Script script;
    std::string error;
    const bool read = Engine::Harness::ParseScript(FuzzInput::Text(data, size), "fuzz.txt",
                                                   runner->Commands(), script, error);
    // `rfind` from position 0 matches only at the start, so this is a prefix test, and an empty
    // error fails it too. The prefix repeats the name given to ParseScript; change both together.
    if (!read && error.rfind("fuzz.txt:", 0) != 0) __builtin_trap();  // errors name the line
    return 0;
}
