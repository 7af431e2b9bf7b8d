#include "game/menus/ProgressNotice.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/localization/Localization.h"
#include "game/data/ProfileCodec.h"
#include "game/menus/MenuTestSupport.h"
#include "game/support/ScratchFolder.h"

namespace Gorsefield {
namespace {

namespace fs = std::filesystem;

struct ProgressNoticeTest : Testing::MenuGameTest {
    ProgressNotice& Notice() const { return *runtime->FindObjectOfType<ProgressNotice>(true); }
    bool PanelShown() const {
        const Engine::GameObject* panel = runtime->Find("ProgressNotice");
        return panel && panel->ActiveInHierarchy();
    }
};

TEST_F(ProgressNoticeTest, AFailingSaveIsShownInWordsAndRetriedEveryMinute) {
    // A folder where the profile file goes: every save fails.
    fs::create_directories(DeviceProfile::File() / "in the way");
    StartGame();
    Key("Escape");  // the how-to of a first start covers the main menu
    EXPECT_EQ(Notice().Shown(), ProgressNotice::Kind::SaveFailed);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Notice().Text(),
              "Progress can't be saved: something is in the way of the profile file");
    ASSERT_TRUE(Engine::Localization::Current().SetLanguage("fr"));
    Wait(0.1);
    EXPECT_EQ(
        Notice().Text(),
        "Impossible d'enregistrer la progression : quelque chose bloque le fichier du profil");

    PlayerLoader::Instance().AddCoins(25);  // this save fails too, and restarts the minute
    PlayerLoader::FinishSaves();            // written off the frame: failed before the way clears
    const int attempts = PlayerLoader::SaveAttempts();
    fs::remove_all(DeviceProfile::File());
    Wait(59.9);
    EXPECT_EQ(PlayerLoader::SaveAttempts(), attempts);
    EXPECT_EQ(Notice().Shown(), ProgressNotice::Kind::SaveFailed);
    Wait(0.2);
    EXPECT_EQ(PlayerLoader::SaveAttempts(), attempts + 1);
    PlayerLoader::FinishSaves();
    EXPECT_EQ(PlayerLoader::SaveFailure(), SaveProblem::None);
    EXPECT_EQ(DecodeProfile(Testing::ReadText(DeviceProfile::File()))->Coins, 25);
    Wait(0.1);
    EXPECT_EQ(Notice().Shown(), ProgressNotice::Kind::None);
    EXPECT_FALSE(PanelShown());
}

TEST_F(ProgressNoticeTest, ProgressKeptAsideIsToldOnceOnTheMainMenu) {
    // A device copy written with another key: the game starts again and keeps it aside.
    std::string error;
    PlayerData old;
    old.Coins = 369;
    Testing::WriteText(DeviceProfile::File(),
                       *EncodeProfile(old, *ProfileKey::FromText(Testing::OtherKey, error)));
    StartGame();
    EXPECT_EQ(PlayerLoader::Player()->Coins, 0);
    EXPECT_EQ(Notice().Shown(), ProgressNotice::Kind::KeptAside);
    EXPECT_EQ(Notice().Text(),
              "Your earlier progress could not be read, so you start again. It was kept aside, "
              "untouched, in " +
                  DeviceProfile::UnreadableFolder().string());
    Key("Escape");  // the how-to of a new start
    EXPECT_TRUE(PanelShown());

    Press("PlayButton");
    EXPECT_EQ(Notice().Shown(), ProgressNotice::Kind::None);
    EXPECT_FALSE(PlayerLoader::OldProgressKeptAside());
}

TEST(ProgressNoticeHarness, TheReportListsTheNoticesAsThePlayerReadsThem) {
    // A file where the profile's folder goes: every save fails.
    Testing::ScratchFolder scratch("progress-notice");
    std::string text;
    ASSERT_EQ(Testing::RunFirstLaunch(scratch, "wait-state Menu\nwait 0.5\nquit\n", 1, text,
                                      {{"Player", "not a folder"}}),
              kExitOk);
    const auto report = nlohmann::json::parse(text);
    ASSERT_EQ(report["notices"].size(), 1u) << report["notices"].dump();
    EXPECT_EQ(report["notices"][0]["notice"], "saveFailed");
    EXPECT_EQ(report["notices"][0]["text"],
              "Progress can't be saved: something is in the way of the profile file");
}

}  // namespace
}  // namespace Gorsefield
