#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "game/app/GameApp.h"
#include "game/app/GameIdentity.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    Gorsefield::LaunchOptions options;
    std::string error;
    if (!Gorsefield::ParseLaunchOptions(args, options, error)) {
        std::fprintf(stderr, "gorsefield: %s\n%s", error.c_str(), Gorsefield::LaunchUsage());
        return Gorsefield::kExitBadInput;
    }
    if (options.help) {
        std::fputs(Gorsefield::LaunchHelp(), stdout);
        return Gorsefield::kExitOk;
    }
    // The game mixes only into OpenAL Soft's loopback device and hands the sound to SDL (or to
    // nobody), so none of OpenAL's own outputs is ever used; left alone it starts them all when
    // the first sound plays (JACK and PulseAudio wait milliseconds for servers that are not
    // there). A player's own choice stands. Before any thread starts, as the environment wants.
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    Engine::SetAppIdentity(Gorsefield::GameIdentity());
    Engine::Log::OpenFile(Engine::Log::DefaultFile());
    return Gorsefield::RunGame(options);
}
