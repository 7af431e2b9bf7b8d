/*
 * Finds the coin reward for a distance in a list of bands, and edits and checks that list. The
 * first band in list order wins, so where bands overlap OrderFlags can change the result of a
 * lookup.
 */
#include "game/data/FlagRewardCodex.h"

#include <algorithm>
#include <cmath>

#include "game/data/xml/XmlValue.h"

namespace Gorsefield {

const FlagRewardData* FlagRewardCodex::GetFlagForDistance(float distance) const {
    for (const FlagRewardData& band : FlagRewards)
        if (band.Contains(distance)) return &band;
    return nullptr;
}

// The reference holds only until the list next changes, as growth may move the bands.
FlagRewardData& FlagRewardCodex::AddFlag() {
    FlagRewards.emplace_back();
    return FlagRewards.back();
}

// Matches by address, not by value: pass a band of this list, since an equal copy removes nothing.
void FlagRewardCodex::RemoveFlag(const FlagRewardData& flag) {
    const auto it = std::find_if(FlagRewards.begin(), FlagRewards.end(),
                                 [&](const FlagRewardData& f) { return &f == &flag; });
    if (it != FlagRewards.end()) FlagRewards.erase(it);
}

bool FlagRewardCodex::SortFlags(const FlagRewardData& a, const FlagRewardData& b) {
    return a.MaxYardage < b.MaxYardage;
}

void FlagRewardCodex::OrderFlags() {
    std::stable_sort(FlagRewards.begin(), FlagRewards.end(), &SortFlags);
}

std::string FlagRewardCodex::Validate() const {
    if (FlagRewards.empty()) return "the catalogue lists no flag bands (wrapper <Flags>)";
    for (std::size_t i = 0; i < FlagRewards.size(); ++i) {
        const FlagRewardData& band = FlagRewards[i];
        const std::string who = "flag band " + std::to_string(i);
        // Written as a negation so that a NaN bound is rejected too.
        if (!(band.MinYardage < band.MaxYardage)) return who + " needs MinYardage below MaxYardage";
        if (band.Reward < 0) return who + " has a negative Reward";
    }
    // Every distance from 0 to INF must fall in some band (overlaps are allowed: the first
    // listed wins).
    std::vector<const FlagRewardData*> sorted;
    for (const FlagRewardData& band : FlagRewards)
        sorted.push_back(&band);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto* a, const auto* b) { return a->MinYardage < b->MinYardage; });
    // Upper end of the stretch covered so far. Bands [0, 50), [40, 100) and [100, INF) take it
    // from 0 to 50, 100 and INF; a third band starting at 120 would leave a gap from 100 to 120.
    float covered = 0.0f;
    if (sorted.front()->MinYardage > 0.0f) return "the flag bands do not start at 0 yards";
    for (const FlagRewardData* band : sorted) {
        if (band->MinYardage > covered)
            return "the flag bands leave a gap from " + Xml::FormatFloat(covered) + " to " +
                   Xml::FormatFloat(band->MinYardage) + " yards";
        covered = std::max(covered, band->MaxYardage);
    }
    if (!std::isinf(covered))
        return "the flag bands end at " + Xml::FormatFloat(covered) +
               " yards instead of reaching INF";
    return {};
}

}  // namespace Gorsefield
