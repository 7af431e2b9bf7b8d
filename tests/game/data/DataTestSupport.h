/*
 * Gives the data tests a fixture that runs each test in a folder of its own, with a known key, a
 * pinned clock and an empty log. SetUp points the process-wide paths, settings, preferences, clock
 * and log at test values before it resets the catalogues and the profile store and creates the
 * runtime. TearDown drops the store and the runtime first and then puts the globals back. The free
 * functions also work without the fixture.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Settings.h"
#include "engine/platform/WallClock.h"
#include "game/app/GameIdentity.h"
#include "game/data/BallTrailCodex.h"
#include "game/data/ClubCodex.h"
#include "game/data/DailyRewards.h"
#include "game/data/FlagRewardCodex.h"
#include "game/data/PlayerLoader.h"
#include "game/data/TrophyCodex.h"

namespace Gorsefield::Testing {

namespace fs = std::filesystem;

// 32 printable characters; tests only.
inline constexpr const char* TestKey = "0123456789abcdefghijklmnopqrstuv";
inline constexpr const char* OtherKey = "vutsrqponmlkjihgfedcba9876543210";

// The shipped content folder, captured before any test points the content path elsewhere.
inline const fs::path& ShippedContent() {
    static const fs::path path = Engine::Paths::ContentPath();
    return path;
}

// What the file holds once every profile save asked for so far is on disk (saves are written
// off the game thread).
inline std::string ReadText(const fs::path& file) {
    PlayerLoader::FinishSaves();
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteText(const fs::path& file, const std::string& text) {
    // An ofstream does not create missing folders, so they are made first; a file already there is
    // truncated.
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

inline void ResetCatalogues() {
    ClubCodex::Reset();
    BallTrailCodex::Reset();
    FlagRewardCodex::Reset();
    TrophyCodex::Reset();
    DailyRewards::Reset();
}

inline Engine::DateTime At(int year, int month, int day, int hour = 0, int minute = 0,
                           int second = 0, Engine::DateTimeKind kind = Engine::DateTimeKind::Utc,
                           int offsetMinutes = 0) {
    // The result is dereferenced without a check, so the arguments must form a real date and time.
    return *Engine::DateTime::Create(year, month, day, hour, minute, second, 0, kind,
                                     offsetMinutes);
}

// A private data folder, the shipped content, the test key, a pinned clock and a fresh
// profile store and runtime for every test. Log lines are kept for checks.
struct DataTest : ::testing::Test {
    fs::path dir;
    std::unique_ptr<Engine::Runtime> runtime;
    std::vector<std::string> logLines;

    void SetUp() override {
        ShippedContent();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Names of parameterised tests contain slashes, which would turn into nested folders:
        // "A/B-C/0" becomes "A_B-C_0".
        for (char& c : name)
            if (c == '/') c = '_';
        // The process id keeps parallel runs of the same test out of each other's folder.
        dir = fs::temp_directory_path() / ("gorsefield-" + name + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        Engine::SetAppIdentity(GameIdentity());
        Engine::Paths::SetPersistentDataPath(dir / "data");
        Engine::Paths::SetContentPath(ShippedContent());
        Engine::Settings::Clear();
        Engine::Settings::Set("profile_key", TestKey);
        Engine::PlayerPrefs::Reload();
        Engine::PlayerPrefs::DeleteAll();
        // 10:00 local time at an offset of 120 minutes, which is 08:00 UTC.
        Engine::WallClock::Pin(At(2024, 5, 17, 10, 0, 0, Engine::DateTimeKind::Local, 120));
        Engine::Log::SetLevel(Engine::Log::Level::Debug);
        // The sink captures this fixture, so TearDown has to replace it before the fixture is
        // destroyed.
        Engine::Log::SetSink(
            [this](Engine::Log::Level, std::string_view line) { logLines.emplace_back(line); });
        ResetCatalogues();
        PlayerLoader::ResetInstance();
        runtime = std::make_unique<Engine::Runtime>();
    }

    void TearDown() override {
        // The store goes first, while the data path, the key and the clock are still the test's
        // own.
        PlayerLoader::ResetInstance();
        ResetCatalogues();
        runtime.reset();
        Engine::Paths::SetContentPath(ShippedContent());
        Engine::Log::SetSink({});
        Engine::Log::SetLevel(Engine::Log::Level::Info);
        Engine::WallClock::Unpin();
        Engine::Settings::Clear();
        Engine::PlayerPrefs::DeleteAll();
        Engine::PlayerPrefs::Reload();
        std::error_code ec;
        // With an error code passed in, a folder that cannot be removed does not throw out of
        // TearDown.
        fs::remove_all(dir, ec);
    }

    fs::path PlayerFolder() const { return dir / "data" / "Player"; }

    // Counts lines, not occurrences: a line that holds the text twice adds one.
    int LogCount(std::string_view part) const {
        int n = 0;
        for (const auto& line : logLines)
            n += line.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
};

}  // namespace Gorsefield::Testing
