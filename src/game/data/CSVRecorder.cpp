/*
 * Gathers one row at a time from the public "ToRecord" fields and keeps the table in memory until
 * a save. Begin adds the header and fixes the path; each save then rewrites the whole table to
 * that same path.
 */
#include "game/data/CSVRecorder.h"

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "game/data/xml/XmlValue.h"

namespace Gorsefield {

CSVRecorder* CSVRecorder::Instance() {
    return Engine::Instance<CSVRecorder>();
}

// Appends the header, so it has to run once and before the first data row.
void CSVRecorder::Begin() {
    CSVData.push_back({"Round Number", "Club Used", "Power Hit", "Distance", "Money Earned"});
    EstablishFilename();
}

void CSVRecorder::EstablishFilename() {
    if (FilenameEstablished) return;
    const std::filesystem::path folder = Engine::Paths::PersistentDataPath() / "CSV";
    std::error_code ec;
    for (int n = 0;; ++n) {
        std::filesystem::path candidate = folder / (Filename + std::to_string(n) + ".csv");
        // With Saved_Data0.csv and Saved_Data1.csv present, this settles on Saved_Data2.csv. A
        // failed check also counts as free, so the loop ends there.
        if (!std::filesystem::is_regular_file(candidate, ec)) {
            _path = std::move(candidate);
            break;
        }
    }
    // From here Filename is the full path instead of a prefix; the flag keeps it from being used
    // as a prefix again.
    Filename = _path.string();
    FilenameEstablished = true;
}

void CSVRecorder::Update() {
    if (Engine::Input::GetKeyDown("S")) SaveOutFile();
}

// Fields that are not set again carry over into the next row.
void CSVRecorder::AddDataToTable() {
    Engine::Log::Warning("Data added.");
    CSVData.push_back({std::to_string(CurrentRound), CurrentClubToRecord,
                       std::to_string(SwingPowerToRecord), Xml::FormatFloat(DistanceToRecord),
                       Xml::FormatFloat(MoneyEarnedToRecord)});
    ++CurrentRound;
}

std::string CSVRecorder::ToText() const {
    std::string text;
    for (const Row& row : CSVData) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) text += ',';
            text += row[i];
        }
        text += '\n';
    }
    text += '\n';
    return text;
}

bool CSVRecorder::SaveOutFile() {
    Engine::Log::Warning("Saving file...");
    // Covers a save made before Begin has chosen the path.
    EstablishFilename();
    std::string error;
    if (!Engine::AtomicFile::Write(_path, ToText(), &error)) {
        Engine::Log::Error("CSV RECORDER -- saving failed: " + error);
        return false;
    }
    Engine::Log::Warning("Saving complete!");
    return true;
}

}  // namespace Gorsefield
