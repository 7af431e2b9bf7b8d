#include "BalancePlan.h"

#include <algorithm>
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

std::string DriveScript(const std::string& profileFile, const DrivePlan& plan) {
    std::ostringstream s;
    s.precision(4);
    s << "seed-profile " << profileFile << "\n";
    // A first launch shows the how-to over the menu; Escape closes it.
    s << "wait-state Menu\nwait 0.5\nkey Escape\nwait 0.5\npress PlayButton\n";
    for (const double e : plan.errors)
        s << "stop-meter " << std::fixed << e << "\n";
    // The ball flies as struck: no slams or stop taps, so the numbers show the meter alone.
    s << "wait-state Results\nquit\n";
    return s.str();
}

}  // namespace Balance
