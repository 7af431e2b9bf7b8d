#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Harness {

// One line of a harness script: a command and its arguments.
struct ScriptCommand {
    int line = 0;
    std::string name;
    std::vector<std::string> args;
};

struct Script {
    std::string file;  // as given, for messages
    std::vector<ScriptCommand> commands;
};

// Checks a command's arguments when the script is read; returns an error text or nothing.
using ArgumentCheck = std::function<std::optional<std::string>(const std::vector<std::string>&)>;

// The commands a script may use. The engine's own are always there; the game and the
// subsystems add theirs.
class CommandSet {
public:
    void Add(std::string name, ArgumentCheck check, bool restOfLineIsOneArgument = false);
    bool Has(std::string_view name) const;
    std::optional<std::string> Check(const ScriptCommand& command) const;
    bool TakesRestOfLine(std::string_view name) const;

private:
    struct Entry {
        ArgumentCheck check;
        bool restOfLine = false;
    };
    std::map<std::string, Entry, std::less<>> entries_;
};

// Reads a script: one command a line, arguments split on blanks, '#' starts a comment.
// On a bad line returns false with "FILE:LINE: message".
bool ParseScript(std::string_view text, const std::string& file, const CommandSet& commands,
                 Script& out, std::string& error);
bool LoadScript(const std::filesystem::path& file, const CommandSet& commands, Script& out,
                std::string& error);

// Argument checks shared by commands.
ArgumentCheck ExpectCount(std::size_t min, std::size_t max);
ArgumentCheck ExpectSeconds();
std::optional<double> ParseNumber(std::string_view text);
// The same as a float, for commands that take world positions and distances.
bool ParseNumber(std::string_view text, float& value);
// Nothing when `text` is a number from `min` to `max`; else "\"TEXT\" is not WHAT from MIN to
// MAX". Commands check their numbers against what the game can hold, so a script cannot push
// an object where physics or drawing break down.
std::optional<std::string> CheckNumberIn(std::string_view text, double min, double max,
                                         std::string_view what);
// Screen pixels a pointer may start from: twice the largest window either way.
inline constexpr double kMaxScreenCoordinate = 32768.0;

}  // namespace Engine::Harness
