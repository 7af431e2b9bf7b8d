#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Vector.h"

namespace Gorsefield {

// One recorded drive: everything a replay needs to play it again from the launch (the seed,
// the player's state at the start, the view's shape and every input with its frame), and the
// ball's path, which the ghost shows without simulating anything.
struct DriveRecord {
    struct TimedInput {
        std::uint64_t frame = 0;
        Engine::InputEvent event;
    };
    std::string build;  // the build that recorded it: a replay runs only in that build
    std::uint64_t seed = 0;
    int width = 0;  // the view's shape, which decides where the course spawns
    int height = 0;
    std::string profileXml;  // the profile as it stood when the drive's run loaded it
    std::string prefsJson;   // the preferences as they stood at the launch
    int driveNumber = 1;     // the run's how-manieth drive this was
    bool assisted = false;
    std::vector<TimedInput> inputs;
    // Each frame's length from the second frame on, for a run on the real clock; empty for a
    // run on the simulated clock, whose frames all last the same.
    std::vector<double> frameSeconds;
    std::vector<Engine::Vector2> path;  // the ball's position each frame of the flight
    float teeX = 0.0f;
    std::string outcome;
    float yards = 0.0f;  // as shown to the player
    int coins = 0;
};

// This build's name in records.
std::string RecordBuild();

std::string WriteDriveRecord(const DriveRecord& record);
// The record in `text`, or none with a line saying why (unreadable, or from another build).
std::optional<DriveRecord> ReadDriveRecord(const std::string& text, std::string& error);
std::optional<DriveRecord> LoadDriveRecord(const std::filesystem::path& file, std::string& error);
bool SaveDriveRecord(const DriveRecord& record, const std::filesystem::path& file,
                     std::string& error);

// The records in the data folder: the last drive and the best, assisted ones kept apart.
std::filesystem::path LastDriveFile();
std::filesystem::path BestDriveFile(bool assisted);

}  // namespace Gorsefield
