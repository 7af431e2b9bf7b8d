/*
 * Checks the two forms in which the longest drive is kept: internal yards, which decide whether a
 * drive is a record, and the yards shown on screen. RecordDrive updates them in a PlayerData; the
 * second test sends them through the profile's XML and then reads a file that lacks the shown
 * yards.
 */
#include "game/data/LongestDrive.h"

#include <gtest/gtest.h>

#include "game/data/ProfileCodec.h"

namespace Gorsefield {
namespace {

// The old profile has no shown yards, and a shorter drive must not fill them in: 1000 showed
// 191.6, less than 1093.61 would show, so the kept value stays 0.
TEST(LongestDrive, ALongerDriveSetsTheRecordWithTheYardsItShowed) {
    struct Case {
        const char* name;
        float longest, kept, drive, shown;
        bool record;
        float longestAfter, keptAfter;
    } cases[] = {
        {"first drive", 0.0f, 0.0f, 290.0f, 55.5f, true, 290.0f, 55.5f},
        {"shorter drive", 290.0f, 55.5f, 200.0f, 38.3f, false, 290.0f, 55.5f},
        {"longer drive", 290.0f, 55.5f, 290.1f, 55.6f, true, 290.1f, 55.6f},
        // Level in internal yards yet a tenth more on screen: the best must not read less.
        {"level drive showing more", 290.0f, 55.5f, 290.0f, 55.6f, false, 290.0f, 55.6f},
        {"level drive showing the same", 290.0f, 55.5f, 290.0f, 55.5f, false, 290.0f, 55.5f},
        {"an old profile's record", 1093.61f, 0.0f, 1000.0f, 191.6f, false, 1093.61f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData player;
        player.LongestDrive = c.longest;
        player.LongestDriveYards = c.kept;
        EXPECT_EQ(RecordDrive(player, c.drive, c.shown), c.record);
        EXPECT_FLOAT_EQ(player.LongestDrive, c.longestAfter);
        EXPECT_FLOAT_EQ(player.LongestDriveYards, c.keptAfter);
    }
}

TEST(LongestDrive, TheProfileFileKeepsTheShownYardsAndReadsFilesWithoutThem) {
    PlayerData player;
    RecordDrive(player, 290.0f, 55.5f);
    const auto text = WritePlayerXml(player);
    ASSERT_TRUE(text);
    const auto back = ReadPlayerXml(*text);
    ASSERT_TRUE(back);
    EXPECT_FLOAT_EQ(back->LongestDrive, 290.0f);
    EXPECT_FLOAT_EQ(BestDriveShownYards(*back), 55.5f);

    // Written before the shown yards were kept: the longest drive converted.
    const auto old = ReadPlayerXml(R"(<?xml version="1.0" encoding="utf-8"?>
<PlayerData UniqueId="aa11"><Coins>5</Coins><LongestDrive>290</LongestDrive></PlayerData>)");
    ASSERT_TRUE(old);
    EXPECT_FLOAT_EQ(old->LongestDriveYards, 0.0f);
    // The conversion gives 55.6 where the kept value above was 55.5 for the same 290, so the two
    // sources can be told apart.
    EXPECT_FLOAT_EQ(BestDriveShownYards(*old), 55.6f);
}

}  // namespace
}  // namespace Gorsefield
