// Saves a changing profile as fast as it can until it is killed. The profile crash test runs
// it and kills it at random moments; it says "saving" once the first save is on disk.
#include <unistd.h>

#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "game/data/PlayerLoader.h"

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    Engine::Log::SetLevel(Engine::Log::Level::Off);
    Engine::Paths::SetPersistentDataPath(argv[1]);
    Engine::Paths::SetContentPath(argv[2]);
    Engine::Settings::Set("profile_key", argv[3]);
    using Gorsefield::PlayerLoader;
    PlayerLoader::Load();
    Gorsefield::PlayerData* player = PlayerLoader::Player();
    if (!player) return 3;
    for (long i = 0;; ++i) {
        // The file grows and shrinks from save to save.
        player->Email = std::string(static_cast<std::size_t>(i % 300), 'e');
        player->TrophyStats[static_cast<std::size_t>(i % 17)].Progress += 1;
        PlayerLoader::Instance().AddCoins(1);
        if (i == 0) {
            PlayerLoader::FinishSaves();
            if (::write(STDOUT_FILENO, "saving\n", 7) != 7) return 4;
        }
    }
}
