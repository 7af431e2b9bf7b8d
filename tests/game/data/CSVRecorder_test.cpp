/*
 * Records rounds through the component and compares the saved file as exact text. Setters hold the
 * current values, AddDataToTable turns them into a row, and the file is written by SAVEGAME or the
 * S key.
 */
#include "game/data/CSVRecorder.h"

#include <gtest/gtest.h>

#include "game/data/DataTestSupport.h"

namespace Gorsefield {
namespace {

using Testing::DataTest;
namespace fs = std::filesystem;

struct Recorder : DataTest {
    CSVRecorder* recorder = nullptr;
    void SetUp() override {
        DataTest::SetUp();
        // Takes number 0 before the recorder exists, so it must settle on 1 and leave this file
        // alone.
        Testing::WriteText(dir / "data" / "CSV" / "Saved_Data0.csv", "an earlier table");
        recorder = &runtime->CreateObject("CSVRecorder").AddComponent<CSVRecorder>();
        runtime->Step();
    }
};

TEST_F(Recorder, SavingBeforeAnyRowWritesTheHeaderToTheFirstFreeNumberedFile) {
    EXPECT_TRUE(recorder->FilenameEstablished);
    EXPECT_EQ(recorder->FilePath(), dir / "data" / "CSV" / "Saved_Data1.csv");
    ASSERT_TRUE(recorder->SAVEGAME());
    EXPECT_EQ(Testing::ReadText(recorder->FilePath()),
              "Round Number,Club Used,Power Hit,Distance,Money Earned\n\n");
    EXPECT_EQ(Testing::ReadText(dir / "data" / "CSV" / "Saved_Data0.csv"), "an earlier table");
    EXPECT_EQ(LogCount("Saving file..."), 1);
    EXPECT_EQ(LogCount("Saving complete!"), 1);
}

TEST_F(Recorder, RowsNumberOnWithoutEscapingAnything) {
    recorder->SetClub("Old Hickory");
    recorder->SetPower(412);
    recorder->SetDistance(96.5f);
    recorder->SetMoneyEarned(120.625f);
    recorder->AddDataToTable();
    recorder->SetClub("Birch, Driver");  // shifts this row's later columns
    recorder->AddDataToTable();
    // Adding a row already moves the number on, from 0 to 1 to 2. NextRound moves it once more, so
    // the last row is numbered 3 and repeats the values set earlier.
    recorder->NextRound();
    recorder->AddDataToTable();
    EXPECT_EQ(LogCount("Data added."), 3);
    // The key press is only queued here; the next step handles it and saves.
    runtime->GetInput().Push({Engine::InputEvent::Kind::KeyDown, {}, 0, "S"});
    runtime->Step();
    EXPECT_EQ(Testing::ReadText(recorder->FilePath()),
              "Round Number,Club Used,Power Hit,Distance,Money Earned\n"
              "0,Old Hickory,412,96.5,120.625\n"
              "1,Birch, Driver,412,96.5,120.625\n"
              "3,Birch, Driver,412,96.5,120.625\n\n");
}

}  // namespace
}  // namespace Gorsefield
