// The profile store and the catalogues: a full profile (8 clubs, 22 trails, 17 trophies,
// 6 upgrades) saved and loaded through the device file, its encode/decode alone, and the
// start-up load of all five catalogues.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "game/data/BallTrailCodex.h"
#include "game/data/Catalogues.h"
#include "game/data/ClubCodex.h"
#include "game/data/DailyRewards.h"
#include "game/data/FlagRewardCodex.h"
#include "game/data/PlayerLoader.h"
#include "game/data/ProfileCodec.h"
#include "game/data/TrophyCodex.h"

namespace {

namespace fs = std::filesystem;
using namespace Gorsefield;

// A data folder of its own, the shipped content and a loaded full profile.
struct FullProfile {
    fs::path dir;
    FullProfile() {
        static const fs::path content = Engine::Paths::ContentPath();
        dir = fs::temp_directory_path() / ("gorsefield-bench-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        Engine::Paths::SetPersistentDataPath(dir);
        Engine::Paths::SetContentPath(content);
        Engine::Settings::Set("profile_key", "bench-key-0123456789abcdefghijkl");
        Engine::Log::SetLevel(Engine::Log::Level::Warning);
        PlayerLoader::ResetInstance();
        PlayerLoader::Load();
        PlayerData& player = *PlayerLoader::Player();
        player.Coins = PlayerLoader::MaxCoins;
        for (const GolfClubData& club : ClubCodex::Instance().Clubs)
            if (!PlayerLoader::GetPlayerClubData(*club.UniqueId)) PlayerLoader::PurchaseClub(club);
        for (const auto& trail : BallTrailCodex::Instance().BallTrailList)
            if (!PlayerLoader::GetPlayerBallTrailData(*trail->UniqueId))
                PlayerLoader::PurchaseBallTrail(trail);
        for (TrophyProgress& t : player.TrophyStats)
            t.Progress = 123456;
        for (Upgrade& u : player.Upgrades)
            u.Level = 3;
        player.Email = "player@example.com";
        PlayerLoader::Save();
    }
    ~FullProfile() {
        PlayerLoader::ResetInstance();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// What a save costs the game thread: the encoding, then the bytes handed to the writer.
void SaveFullProfile(benchmark::State& state) {
    FullProfile profile;
    for (auto _ : state)
        PlayerLoader::Save();
    PlayerLoader::FinishSaves();
    state.counters["bytes"] = static_cast<double>(fs::file_size(DeviceProfile::File()));
}
BENCHMARK(SaveFullProfile)->Unit(benchmark::kMicrosecond);

// A save all the way to the disk: encoding, then the writer's write, flushes and renames of the
// device copy and its backup.
void SaveFullProfileToDisk(benchmark::State& state) {
    FullProfile profile;
    for (auto _ : state) {
        PlayerLoader::Save();
        PlayerLoader::FinishSaves();
    }
}
BENCHMARK(SaveFullProfileToDisk)->Unit(benchmark::kMicrosecond);

void LoadFullProfile(benchmark::State& state) {
    FullProfile profile;
    for (auto _ : state) {
        PlayerLoader::ResetInstance();
        PlayerLoader::Load();
        benchmark::DoNotOptimize(PlayerLoader::Player()->Coins);
    }
}
BENCHMARK(LoadFullProfile)->Unit(benchmark::kMicrosecond);

void EncodeFullProfile(benchmark::State& state) {
    FullProfile profile;
    std::string error;
    const auto key = ProfileKey::FromSettings(error);
    for (auto _ : state)
        benchmark::DoNotOptimize(EncodeProfile(*PlayerLoader::Player(), *key));
}
BENCHMARK(EncodeFullProfile)->Unit(benchmark::kMicrosecond);

void DecodeFullProfile(benchmark::State& state) {
    FullProfile profile;
    std::string error;
    const auto key = ProfileKey::FromSettings(error);
    const std::string bytes = *EncodeProfile(*PlayerLoader::Player(), *key);
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeProfile(bytes, *key));
}
BENCHMARK(DecodeFullProfile)->Unit(benchmark::kMicrosecond);

void LoadAllFiveCatalogues(benchmark::State& state) {
    FullProfile profile;
    std::string error;
    for (auto _ : state) {
        ClubCodex::Reset();
        BallTrailCodex::Reset();
        FlagRewardCodex::Reset();
        TrophyCodex::Reset();
        DailyRewards::Reset();
        if (!LoadAllCatalogues(error)) state.SkipWithError(error.c_str());
    }
}
BENCHMARK(LoadAllFiveCatalogues)->Unit(benchmark::kMicrosecond);

}  // namespace
