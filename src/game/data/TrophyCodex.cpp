/*
 * Creates, deletes, saves and checks trophies in the catalogue. Validate stops at the first
 * problem and returns it as text; an empty string means none was found. Saving does not run that
 * check. A trophy fresh from CreateTrophy does not pass it yet, because its targets start at 0.
 */
#include "game/data/TrophyCodex.h"

#include <algorithm>
#include <set>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Paths.h"
#include "game/data/CatalogueRules.h"

namespace Gorsefield {

using Tallowmere::TallowmereConstants;

// The returned reference leads into Trophies, so finish editing through it before adding or
// deleting another trophy.
TrophyData& TrophyCodex::CreateTrophy() {
    TrophyData trophy;
    trophy.StoredName = "NEW_TROPHY";
    trophy.Description = "TROPHY_NEW_DESCRIPTION";
    Engine::Log::Debug("NEW TROPHY " + std::to_string(trophy.Tiers.size()));
    for (int level = 0; level < TallowmereConstants::TROPHIES_NUMBER_OF_TIERS; ++level) {
        TrophyTier tier;
        tier.Level = static_cast<TrophyLevels>(level);
        tier.Name = "TROPHY_NEW_" + std::string(Xml::EnumName(tier.Level));
        trophy.Tiers.push_back(std::move(tier));
    }
    Trophies.push_back(std::move(trophy));
    return Trophies.back();
}

// Compares addresses, because two new trophies can have equal contents. Pass a reference to an
// element of Trophies: a copy deletes nothing, and after a deletion the reference must not be
// used.
void TrophyCodex::DeleteTrophy(const TrophyData& trophy) {
    const auto it = std::find_if(Trophies.begin(), Trophies.end(),
                                 [&](const TrophyData& t) { return &t == &trophy; });
    if (it != Trophies.end()) Trophies.erase(it);
}

bool TrophyCodex::Save(std::string* error) const {
    return SaveTo(Engine::Paths::ContentPath(), error);
}

bool TrophyCodex::SaveTo(const std::filesystem::path& folder, std::string* error) const {
    // The whole text is built before the file is touched, so a failed conversion leaves the
    // existing file as it is.
    auto text = ToXml(error);
    if (!text) return false;
    return Engine::AtomicFile::Write(
        folder / (std::string(ResourceName) + TallowmereConstants::XML_EXTENSION), *text, error);
}

std::string TrophyCodex::Validate() const {
    constexpr int tiers = TallowmereConstants::TROPHIES_NUMBER_OF_TIERS;
    if (Trophies.empty()) return "the catalogue lists no trophies (wrapper <Trophies>)";
    std::set<TrophyStat> seen;
    for (std::size_t i = 0; i < Trophies.size(); ++i) {
        const TrophyData& trophy = Trophies[i];
        const std::string who = Describe("trophy", i, trophy.StoredName);
        // The profile keeps its progress per statistic, so two trophies on the same one would both
        // advance a single entry.
        if (!seen.insert(trophy.Stat).second)
            return who + " counts " + std::string(Xml::EnumName(trophy.Stat)) +
                   ", which an earlier trophy already counts";
        if (!trophy.Description || trophy.Description->empty())
            return who + " has no Description term";
        // Has to come before the loop below, which indexes the tiers up to the fixed count.
        if (static_cast<int>(trophy.Tiers.size()) != tiers)
            return who + " has " + std::to_string(trophy.Tiers.size()) + " tiers instead of " +
                   std::to_string(tiers);
        for (int t = 0; t < tiers; ++t) {
            const TrophyTier& tier = trophy.Tiers[static_cast<std::size_t>(t)];
            const std::string where = who + " tier " + std::to_string(t);
            // PlayerLoader relies on this order: CheckForUnlock climbs the tiers in one pass, and
            // GetActualProgress adds up the targets of those before.
            if (tier.Level != static_cast<TrophyLevels>(t))
                return where + " must be " +
                       std::string(Xml::EnumName(static_cast<TrophyLevels>(t))) +
                       " (tiers go Bronze, Silver, Gold, Platinum)";
            if (!tier.Name || tier.Name->empty()) return where + " has no Name term";
            // A target of 0 would be reached with no progress at all.
            if (tier.Target < 1) return where + " needs a Target of at least 1";
            // ClaimReward passes the reward to AddCoins, where a negative one would be a charge.
            if (tier.Reward < 0) return where + " has a negative Reward";
        }
    }
    return {};
}

}  // namespace Gorsefield
