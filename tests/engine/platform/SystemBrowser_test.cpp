/*
 * Starts programs through SpawnDetached and OpenInSystemBrowser and checks the arguments they
 * receive. A recorder script takes the place of the real program and leaves its arguments in a
 * file, which the test polls for because the program runs on its own.
 */
#include "engine/platform/SystemBrowser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "engine/support/ScratchDir.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// A stand-in program that writes each argument it was given on a line of `out`.
fs::path ArgumentRecorder(const Testing::ScratchDir& dir, const std::string& name) {
    const fs::path out = dir / "args.txt";
    // The script writes to a .part file and renames it when done, so a waiting test never reads
    // half the arguments.
    const fs::path program =
        dir.Write("bin/" + name, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                                     out.string() + ".part'\nmv '" + out.string() + ".part' '" +
                                     out.string() + "'\n");
    fs::permissions(program, fs::perms::owner_all);
    return program;
}

std::string WaitForFile(const fs::path& file) {
    // After ten seconds the result is an empty string, so the comparison fails instead of hanging.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(file) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(SystemBrowser, HandsTheAddressOverAsOneArgumentThatNoShellReads) {
    Testing::ScratchDir dir("browser");
    const fs::path program = ArgumentRecorder(dir, "recorder");
    // A shell would run the touch and create "pwned", or expand the id commands. The recorder must
    // receive the text unchanged.
    const std::string url =
        "https://example.com/a?b=1;touch '" + (dir / "pwned").string() + "'&c=$(id)`id` x";
    std::string error;
    ASSERT_TRUE(SpawnDetached({program.string(), url, "--second"}, error)) << error;
    EXPECT_EQ(WaitForFile(dir / "args.txt"), url + "\n--second\n");
    EXPECT_FALSE(fs::exists(dir / "pwned"));
}

TEST(SystemBrowser, OpensThroughXdgOpenOnThePath) {
    Testing::ScratchDir dir("browser");
    ArgumentRecorder(dir, "xdg-open");
    const char* path = std::getenv("PATH");
    const std::string saved = path ? path : "";
    // The scratch folder goes first, so the recorder is found before an installed xdg-open.
    setenv("PATH", ((dir / "bin").string() + ":" + saved).c_str(), 1);
    std::string error;
    const bool opened = OpenInSystemBrowser("https://example.com/privacy", error);
    // PATH is restored before the assertion, which may leave the test early.
    setenv("PATH", saved.c_str(), 1);
    ASSERT_TRUE(opened) << error;
    EXPECT_EQ(WaitForFile(dir / "args.txt"), "https://example.com/privacy\n");
}

TEST(SystemBrowser, AProgramThatCannotStartIsAnErrorNotACrash) {
    std::string error;
    EXPECT_FALSE(SpawnDetached({"gorsefield-no-such-program"}, error));
    EXPECT_NE(error.find("gorsefield-no-such-program"), std::string::npos);
    // An empty list names no program to start.
    EXPECT_FALSE(SpawnDetached({}, error));
}

}  // namespace
}  // namespace Engine
