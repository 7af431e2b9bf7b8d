#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// What the balance simulator plays: every club at every level against every skill model.
namespace Balance {

struct ClubLevel {
    std::string id;
    std::string name;
    int clubIndex = 0;  // in the shop's price order, from 0
    int level = 1;
    int stages = 1;
    int price = 0;  // coins to buy this level (the club itself at level 1)
};

// A skill is the spread of the stop error: each stop misses the target by a normal error of
// this deviation (a fraction of the arc), signed, cut at the arc's ends.
struct Skill {
    const char* name;
    double sigma;
};
inline constexpr Skill kSkills[] = {
    {"perfect", 0.01}, {"good", 0.05}, {"average", 0.12}, {"poor", 0.25}};
inline constexpr int kSkillCount = 4;

struct Cell {
    int index = 0;
    ClubLevel club;
    int skill = 0;
};

// The clubs of Club.xml, each at each level; empty with `error` when it cannot be read.
std::vector<ClubLevel> ReadClubs(const std::filesystem::path& clubFile, std::string& error);
std::vector<Cell> Cells(const std::vector<ClubLevel>& clubs);

// One drive's plan, drawn from its cell and number alone so any drive can be played again.
struct DrivePlan {
    std::uint64_t seed = 0;
    std::vector<double> errors;  // one per stage
};
DrivePlan PlanDrive(const Cell& cell, int drive);

// The profile a drive starts from: the club owned and equipped at its level.
std::string ProfileXml(const ClubLevel& club);

// How many numbers a launch draws from the random source after its profile's flags and
// before the swing's first target that a return to the main menu draws before the drive's
// seed is set (the background's pieces as the menu comes): measured, and pinned by the
// simulator commands' test, which plays a drive both ways.
inline constexpr int kLaunchDrawsAfterFlags = 28;

// One drive of a game run: the profile file it starts from and its plan.
struct ScriptedDrive {
    std::string profileFile;
    DrivePlan plan;
};
// The harness script of one game run playing `drives` one after another: the first as the
// launch's own, each next one from the main menu with its own seed and profile; one stop per
// stage and the results each. Empty for no drives.
std::string RunScript(const std::vector<ScriptedDrive>& drives);

}  // namespace Balance
