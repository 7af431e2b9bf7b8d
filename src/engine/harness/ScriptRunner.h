#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/harness/Script.h"
#include "engine/math/Vector.h"

namespace Engine {
class Runtime;
}

namespace Engine::Harness {

enum class StepResult { Done, Wait, Fail };

// What a command handler sees while it runs; it is called again each frame while it waits.
struct CommandContext {
    Runtime& runtime;
    const ScriptCommand& command;
    bool first = true;
    double startTime = 0.0;
    int frames = 0;  // frames since the command began
    std::string error;

    double Elapsed() const;
};

using CommandHandler = std::function<StepResult(CommandContext&)>;

// Plays a script against the running game, one step each frame before input is sampled:
// commands run in order, a waiting command holds the rest back. Failures are recorded with
// their line and the script goes on.
class ScriptRunner : public Subsystem {
public:
    ScriptRunner();

    const CommandSet& Commands() const { return commands_; }
    void AddCommand(std::string name, ArgumentCheck check, CommandHandler handler,
                    bool restOfLineIsOneArgument = false);
    void Load(Script script);

    bool Finished() const { return next_ >= script_.commands.size(); }
    // "FILE:LINE: command" of the command running now, for a timeout message.
    std::string Position() const;
    const std::vector<std::string>& Errors() const { return errors_; }

    void OnInput() override;

private:
    void AddBuiltIns();

    CommandSet commands_;
    std::map<std::string, CommandHandler, std::less<>> handlers_;
    Script script_;
    std::size_t next_ = 0;
    bool started_ = false;
    double startTime_ = 0.0;
    int frames_ = 0;
    std::vector<std::string> errors_;
};

// The point taps and swipes start from: the given x y, or the middle of the screen.
Vector2 PointerPosition(Runtime& runtime, const std::vector<std::string>& args, std::size_t first);

}  // namespace Engine::Harness
