/*
 * Runs a table of argument lists through ParseLaunchOptions and checks the verdict, the renderer
 * text left in the options and, on a refusal, that the message names the flag.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/LaunchOptions.h"

namespace Gorsefield {
namespace {

TEST(RendererOption, TakesAutoGpuOrSoftware) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        std::string renderer;
    } cases[] = {
        {{"--renderer", "software"}, true, "software"},
        {{"--renderer", "gpu", "--size", "1280x720"}, true, "gpu"},
        {{}, true, ""},
        {{"--renderer", "opengl"}, false, "opengl"},
        {{"--renderer"}, false, ""},
    };
    for (const Case& c : cases) {
        LaunchOptions o;
        std::string error;
        EXPECT_EQ(ParseLaunchOptions(c.args, o, error), c.ok) << c.renderer;
        // Compared on refusals as well: "opengl" fails to parse, yet its text still ends up in the
        // options.
        EXPECT_EQ(o.renderer, c.renderer);
        if (!c.ok) {
            EXPECT_NE(error.find("--renderer"), std::string::npos) << error;
        }
    }
}

}  // namespace
}  // namespace Gorsefield
