// A process saving its profile is killed at random moments; every start afterwards must find
// a whole profile, the one before or after the interrupted save, and never start afresh.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "game/data/DataTestSupport.h"
#include "game/data/TrophyStat.h"
#include "game/data/xml/XmlValue.h"

extern char** environ;

namespace Gorsefield {
namespace {

using Testing::DataTest;
namespace fs = std::filesystem;

struct ProfileCrash : DataTest {
    // Starts the saving child; returns once it reports its first save.
    pid_t StartChild() {
        int pipeFds[2];
        EXPECT_EQ(::pipe(pipeFds), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        std::string program = PROFILE_CRASH_CHILD;
        std::string data = (dir / "data").string();
        std::string content = Testing::ShippedContent().string();
        std::string key = Testing::TestKey;
        char* args[] = {program.data(), data.data(), content.data(), key.data(), nullptr};
        pid_t pid = 0;
        EXPECT_EQ(posix_spawn(&pid, PROFILE_CRASH_CHILD, &actions, nullptr, args, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeFds[1]);
        char buffer[8] = {};
        EXPECT_GT(::read(pipeFds[0], buffer, sizeof buffer), 0);
        ::close(pipeFds[0]);
        return pid;
    }
};

TEST_F(ProfileCrash, EveryKillLeavesAWholeOldOrNewProfile) {
    PlayerLoader::Load();
    // Saves are written off the frame: the child must find this profile on disk, not race
    // this process's writer for the folder.
    PlayerLoader::FinishSaves();
    const auto id = PlayerLoader::Player()->UniqueId;
    int coins = PlayerLoader::Player()->Coins;
    std::mt19937 random(20240517);
    std::uniform_int_distribution<int> delayUs(0, 4000);

    for (int kill = 0; kill < 200; ++kill) {
        SCOPED_TRACE(kill);
        const pid_t child = StartChild();
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << status;

        PlayerLoader::ResetInstance();
        PlayerLoader::Load();
        PlayerLoader::FinishSaves();
        const PlayerData* player = PlayerLoader::Player();
        ASSERT_NE(player, nullptr);
        ASSERT_EQ(player->UniqueId, id) << "a new profile was made";
        ASSERT_GE(player->Coins, coins) << "an older profile than the last one seen";
        ASSERT_EQ(player->TrophyStats.size(), Xml::EnumCount<TrophyStat>());
        coins = player->Coins;
        ASSERT_FALSE(fs::exists(DeviceProfile::UnreadableFolder())) << "a copy was damaged";
    }
    EXPECT_GE(coins, 200);  // every child saved at least once before it was killed
}

}  // namespace
}  // namespace Gorsefield
