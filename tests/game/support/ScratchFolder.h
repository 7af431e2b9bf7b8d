#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/support/ScratchDir.h"
#include "game/app/GameApp.h"

// Scenario tests run the whole game program in-process, from a scratch folder of their own.
namespace Gorsefield::Testing {

// A folder of the running test's own, emptied first and removed afterwards.
using ScratchFolder = Engine::Testing::ScratchDir;

// How every first launch begins: the how-to that opens over the menu is closed, play pressed,
// and the swing waited for.
inline constexpr const char* kFirstLaunchToSwing =
    "wait-state Menu\nwait 0.5\npress BackButton\nwait 0.5\npress PlayButton\nwait-state Swing\n";

// A headless run of the script file `script` with `seed` and the data folder `data`, writing
// its report to `report`.
inline LaunchOptions HeadlessRun(std::uint64_t seed, const std::filesystem::path& data,
                                 const std::filesystem::path& script,
                                 const std::filesystem::path& report) {
    LaunchOptions o;
    o.headless = true;
    o.seed = seed;
    o.dataDir = data.string();
    o.scriptFile = script.string();
    o.reportFile = report.string();
    return o;
}

// Files put in the data folder before a launch: name, then text.
using DataFiles = std::vector<std::pair<std::string, std::string>>;

// Plays `script` as a first launch (the data folder emptied, then holding only `dataFiles`)
// headless with `seed`; returns the exit status and puts the report's text in `report`.
inline int RunFirstLaunch(const ScratchFolder& scratch, const std::string& script,
                          std::uint64_t seed, std::string& report,
                          const DataFiles& dataFiles = {}) {
    const std::filesystem::path data = scratch.Path() / "data";
    std::filesystem::remove_all(data);
    if (!dataFiles.empty()) std::filesystem::create_directories(data);
    for (const auto& [name, text] : dataFiles)
        std::ofstream(data / name) << text;
    const LaunchOptions o = HeadlessRun(seed, data, scratch.Write("script.txt", script),
                                        scratch.Path() / "report.json");
    const int status = RunGame(o);
    report = ScratchFolder::Read(o.reportFile);
    return status;
}

}  // namespace Gorsefield::Testing
