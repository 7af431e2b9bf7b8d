#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Gorsefield {

// A tuning aid: one row per round (round, club, power, distance, coins), written as a
// comma-separated file on request or when S is pressed. The file goes to "CSV/" in the data
// folder, under the first free name "<Filename><N>.csv", since the content folder may be
// read-only. Nothing is quoted: a comma in a club name shifts that row's later columns.
class CSVRecorder : public Engine::Component {
public:
    using Row = std::array<std::string, 5>;

    static CSVRecorder* Instance();

    std::vector<Row> CSVData;
    int CurrentRound = 0;
    std::string CurrentClubToRecord = "NOT INSTANCED";
    int SwingPowerToRecord = 0;
    float DistanceToRecord = 0.0f;
    float MoneyEarnedToRecord = 0.0f;
    std::string Filename = "Saved_Data";
    bool FilenameEstablished = false;

    void NextRound() { ++CurrentRound; }
    void SetClub(std::string ClubName) { CurrentClubToRecord = std::move(ClubName); }
    void SetPower(int PowerOfHit) { SwingPowerToRecord = PowerOfHit; }
    void SetDistance(float EndDistance) { DistanceToRecord = EndDistance; }
    void SetMoneyEarned(float MoneyReceived) { MoneyEarnedToRecord = MoneyReceived; }
    void AddDataToTable();
    // Writes the file; false (logged) when it cannot be written.
    bool SAVEGAME() { return SaveOutFile(); }

    // The header row, then the path of the file (once).
    void Begin();
    std::string ToText() const;
    std::filesystem::path FilePath() const { return _path; }

protected:
    void Start() override { Begin(); }
    void Update() override;

private:
    bool SaveOutFile();
    void EstablishFilename();

    std::filesystem::path _path;
};

}  // namespace Gorsefield
