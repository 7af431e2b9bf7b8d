#include "BalancePlan.h"

#include <algorithm>
#include <cstdio>
#include <pugixml.hpp>
#include <random>
#include <sstream>

namespace Balance {

std::vector<ClubLevel> ReadClubs(const std::filesystem::path& clubFile, std::string& error) {
    pugi::xml_document doc;
    if (!doc.load_file(clubFile.c_str())) {
        error = clubFile.string() + ": cannot read the clubs";
        return {};
    }
    struct Club {
        std::vector<ClubLevel> levels;
    };
    std::vector<Club> clubs;
    for (const pugi::xml_node c : doc.child("Club").child("GlofClubs").children("GolfClub")) {
        Club club;
        for (const pugi::xml_node u : c.child("UpgradeData").children("UpgradeData")) {
            ClubLevel l;
            l.id = c.attribute("UniqueId").as_string();
            l.name = c.attribute("Name").as_string();
            l.level = u.attribute("Level").as_int();
            l.stages = std::max(1, u.child("Stages").text().as_int());
            l.price = u.child("UpgradeCost").text().as_int();
            club.levels.push_back(l);
        }
        if (!club.levels.empty()) clubs.push_back(club);
    }
    // The shop's order: by the price of the club itself.
    std::stable_sort(clubs.begin(), clubs.end(), [](const Club& a, const Club& b) {
        return a.levels.front().price < b.levels.front().price;
    });
    std::vector<ClubLevel> out;
    for (std::size_t i = 0; i < clubs.size(); ++i)
        for (ClubLevel l : clubs[i].levels) {
            l.clubIndex = static_cast<int>(i);
            out.push_back(l);
        }
    if (out.empty()) error = clubFile.string() + ": no clubs";
    return out;
}

std::vector<Cell> Cells(const std::vector<ClubLevel>& clubs) {
    std::vector<Cell> cells;
    for (const ClubLevel& c : clubs)
        for (int s = 0; s < kSkillCount; ++s)
            cells.push_back({static_cast<int>(cells.size()), c, s});
    return cells;
}

DrivePlan PlanDrive(const Cell& cell, int drive) {
    DrivePlan p;
    p.seed = 1000003ull * static_cast<std::uint64_t>(cell.club.clubIndex * 16 + cell.club.level) +
             static_cast<std::uint64_t>(drive) + 1;
    // The skill does not change the seed: every skill meets the same courses and targets.
    std::mt19937_64 random(p.seed * 31 + static_cast<std::uint64_t>(cell.skill));
    std::normal_distribution<double> error(0.0, kSkills[cell.skill].sigma);
    for (int i = 0; i < cell.club.stages; ++i)
        p.errors.push_back(std::clamp(error(random), -1.0, 1.0));
    return p;
}

std::string ProfileXml(const ClubLevel& club) {
    std::ostringstream x;
    x << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
         "<PlayerData UniqueId=\"sim\" ReferenceId=\"sim\" UserId=\"\">\n"
         "  <GolfClubs>\n    <Club ReferenceId=\""
      << club.id << "\" UniqueId=\"" << club.id << "\" Name=\"" << club.name << "\">\n"
      << "      <Level>" << club.level
      << "</Level>\n      <Equipped>true</Equipped>\n      <Owned>true</Owned>\n"
         "      <Unlocked>true</Unlocked>\n    </Club>\n  </GolfClubs>\n</PlayerData>\n";
    return x.str();
}

std::string RunScript(const std::vector<ScriptedDrive>& drives) {
    if (drives.empty()) return {};
    std::ostringstream s;
    // The first drive is the launch's own: its profile seeded, the run started from its seed.
    // A first launch shows the how-to over the menu, which Escape closes.
    s << "seed-profile " << drives.front().profileFile << "\n";
    s << "wait-state Menu\nwait 0.5\nkey Escape\nwait 0.5\npress PlayButton\n";
    for (std::size_t i = 0; i < drives.size(); ++i) {
        const ScriptedDrive& d = drives[i];
        if (i > 0) {
            // Home from the results (they take a button half a second after they open), then
            // the drive's seed and profile at the menu, as a launch has them. The press on
            // frame 1 of the cycle of 3 frames and 5 fixed steps brings the menu 6 frames later
            // on the frame of the cycle a launch's menu comes on, and play 30 frames after it
            // as a launch's: the swing and the ball then take the same fixed steps.
            s << "wait 0.6\nwait-frame-phase 3 1\npress MenuButton\nwait-state Menu\n";
            s << "reseed " << d.plan.seed << "\nload-profile " << d.profileFile << "\n";
            // What a launch draws after its profile's flags came before the seed here: draw as
            // many, so the drive meets the targets and first flags of a launch with its seed.
            s << "skip-random " << kLaunchDrawsAfterFlags << "\n";
            s << "wait 0.5\nwait 0.5\npress PlayButton\n";
        }
        for (const double e : d.plan.errors) {
            char stop[48];
            std::snprintf(stop, sizeof stop, "stop-meter %.4f\n", e);
            s << stop;
        }
        // The ball flies as struck: no slams or stop taps, so the numbers show the meter alone.
        s << "wait-state Results\n";
    }
    s << "quit\n";
    return s.str();
}

}  // namespace Balance
