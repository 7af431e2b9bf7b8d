/*
 * Checks how ParseScript turns script text into commands, and the exact error text for a line it
 * refuses. The known commands come from a ScriptRunner, which brings some of its own and takes
 * more through AddCommand. The scripts are only parsed here and never run.
 */
#include "engine/harness/Script.h"

#include <gtest/gtest.h>

#include "engine/harness/ScriptRunner.h"

namespace Engine::Harness {
namespace {

TEST(ScriptParse, ReadsCommandsCommentsAndBlankLines) {
    ScriptRunner runner;
    // The runner does not bring press itself, so it has to be added before parsing.
    runner.AddCommand("press", ExpectCount(1, 1), nullptr, true);
    Script script;
    std::string error;
    ASSERT_TRUE(
        ParseScript("# a drive\n\nwait 1.5\ntap\ntap 10 20  # corner\nhold 0.5\n"
                    "swipe Up\nkey Escape\npress Play Button\npad a\npad righttrigger 2\nquit\n",
                    "s.txt", runner.Commands(), script, error))
        << error;
    ASSERT_EQ(script.commands.size(), 10u);
    EXPECT_EQ(script.commands[0].line, 3);
    // The trailing comment and the spaces before it leave no argument behind.
    EXPECT_EQ(script.commands[2].args, (std::vector<std::string>{"10", "20"}));
    // The space does not split the name: press gets one argument, as ExpectCount(1, 1) demands.
    EXPECT_EQ(script.commands[6].args, std::vector<std::string>{"Play Button"});
}

TEST(ScriptParse, BadLinesNameTheFileAndLine) {
    ScriptRunner runner;
    const std::vector<std::pair<std::string, std::string>> cases{
        {"jump", "s.txt:1: unknown command \"jump\""},
        {"wait", "s.txt:1: wait: expects a number of seconds"},
        {"wait -1", "s.txt:1: wait: \"-1\" is not a number of seconds"},
        {"wait soon", "s.txt:1: wait: \"soon\" is not a number of seconds"},
        {"tap 10", "s.txt:1: tap: expects 0 argument(s), then optionally x y"},
        {"swipe sideways", "s.txt:1: swipe: expects left, right, up or down"},
        {"quit now", "s.txt:1: quit: expects 0 argument(s)"},
        {"wait 1\n\nkey", "s.txt:3: key: expects 1 argument(s)"},
        {"type", "s.txt:1: type: expects 1 argument(s)"},
        {"pad", "s.txt:1: pad: expects a button, then optionally seconds"},
        {"pad z", "s.txt:1: pad: \"z\" is not a gamepad button (a, b, start, dpup...)"},
        {"pad Pad:a", "s.txt:1: pad: \"Pad:a\" is not a gamepad button (a, b, start, dpup...)"},
        {"pad a -1", "s.txt:1: pad: \"-1\" is not a number of seconds"},
        {"pad a 1 2", "s.txt:1: pad: expects a button, then optionally seconds"},
    };
    for (const auto& [text, expected] : cases) {
        Script script;
        std::string error;
        EXPECT_FALSE(ParseScript(text, "s.txt", runner.Commands(), script, error)) << text;
        EXPECT_EQ(error, expected);
    }
}

}  // namespace
}  // namespace Engine::Harness
