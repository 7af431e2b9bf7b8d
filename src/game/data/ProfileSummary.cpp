/*
 * Builds a JSON picture of a profile in one pass, section by section, without changing the
 * profile. The ordered JSON type keeps keys in the order they are inserted, so moving statements
 * here changes the order of the output. Lists come out as arrays, while upgrades and trophies
 * become objects keyed by their enum names.
 */
#include "game/data/ProfileSummary.h"

#include <string>

#include "game/data/xml/XmlValue.h"

namespace Gorsefield {
namespace {

// An absent value becomes JSON null, which a reader can tell from an empty string.
nlohmann::ordered_json Text(const std::optional<std::string>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

}  // namespace

nlohmann::ordered_json ProfileSummary(const PlayerData& player) {
    nlohmann::ordered_json out;
    out["coins"] = player.Coins;
    out["longest_drive"] = player.LongestDrive;

    nlohmann::ordered_json clubs = nlohmann::ordered_json::array();
    nlohmann::ordered_json equippedClub = nullptr;
    for (const GolfClubData& club : player.OwnedClubs) {
        nlohmann::ordered_json entry;
        entry["name"] = Text(club.Name);
        entry["unique_id"] = Text(club.UniqueId);
        entry["level"] = club.Level;
        entry["equipped"] = club.Equipped;
        // The first equipped club is the one reported; a value that is still null means none has
        // been found. Writing a key below turns that null into an object.
        if (club.Equipped && equippedClub.is_null()) {
            equippedClub["name"] = Text(club.Name);
            equippedClub["level"] = club.Level;
        }
        clubs.push_back(std::move(entry));
    }
    out["owned_clubs"] = std::move(clubs);
    out["equipped_club"] = std::move(equippedClub);

    nlohmann::ordered_json trails = nlohmann::ordered_json::array();
    nlohmann::ordered_json equippedTrail = nullptr;
    for (const auto& trail : player.OwnedBallTrails) {
        // Empty pointers are left out, so the array can be shorter than the owned list.
        if (!trail) continue;
        trails.push_back(Text(trail->Name));
        // An equipped trail without a name leaves this null, so a later equipped trail can still
        // fill it.
        if (trail->Equipped && equippedTrail.is_null()) equippedTrail = Text(trail->Name);
    }
    out["owned_trails"] = std::move(trails);
    out["equipped_trail"] = std::move(equippedTrail);

    // Starting from an object makes a profile without upgrades show {} instead of null. If a key
    // occurs twice, the later level replaces the earlier one.
    nlohmann::ordered_json upgrades = nlohmann::ordered_json::object();
    for (const Upgrade& upgrade : player.Upgrades)
        upgrades[std::string(Xml::EnumName(upgrade.UpgradeKey))] = upgrade.Level;
    out["upgrades"] = std::move(upgrades);

    nlohmann::ordered_json trophies = nlohmann::ordered_json::object();
    for (const TrophyProgress& t : player.TrophyStats) {
        nlohmann::ordered_json entry;
        entry["progress"] = t.Progress;
        entry["active_level"] = std::string(Xml::EnumName(t.ActiveLevel));
        entry["last_claimed_level"] = std::string(Xml::EnumName(t.LastClaimedLevel));
        entry["complete"] = t.Complete;
        entry["claimed_all"] = t.ClaimedAll;
        // Keyed by statistic, so a second entry for the same statistic would replace the first.
        trophies[std::string(Xml::EnumName(t.Stat))] = std::move(entry);
    }
    out["trophies"] = std::move(trophies);
    return out;
}

}  // namespace Gorsefield
