#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Gorsefield {

// What the command line asked for.
struct LaunchOptions {
    bool headless = false;
    bool fullscreen = false;
    bool windowModeGiven = false;  // --fullscreen or --windowed: the saved mode gives way
    int width = 0;                 // 0: the display's choice
    int height = 0;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    std::string dataDir;
    std::string contentDir;
    std::string settingsFile;
    std::string scriptFile;
    std::string reportFile;
    std::optional<double> maxSeconds;  // game time
    std::string now;                   // ISO 8601 date-time to pin the wall clock to
    std::string scene;                 // start here instead of the start-up scene ("Demo")
    struct Screenshot {
        double at = 0.0;
        std::string file;
    };
    std::vector<Screenshot> screenshots;
    std::string recordAudioFile;  // headless: the run's sound as OGG
    std::string replayFile;       // a drive record to play again
    std::string renderer;         // auto, gpu or software; empty: the "renderer" setting
    // In-process runs only (the balance simulator), never on the command line:
    bool silent = false;       // no sound device, not even the headless mix
    bool recordDrives = true;  // false: no Drives/ records, so no ghost and nothing to replay
    bool help = false;
};

// False with a one-line message on a bad command line.
bool ParseLaunchOptions(const std::vector<std::string>& args, LaunchOptions& out,
                        std::string& error);
// The short form, after a bad command line.
const char* LaunchUsage();
// What --help prints: every option, the controls, the language and the files.
const char* LaunchHelp();

}  // namespace Gorsefield
