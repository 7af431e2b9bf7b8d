/*
 * Works out how far the player is through a trophy's tiers, which tier a waiting claim pays, and
 * the order trophies are listed in. Sorted draws on most of the rest: for each trophy it fetches
 * progress through ProgressOf, then asks Offered and Ratio for its sort keys, and Ratio in turn
 * asks Current for the tier. Current and Offered return pointers into the caller's TrophyData, so
 * they last only while that tier list is unchanged.
 */
#include "game/menus/TrophyTiers.h"

#include <algorithm>

#include "game/data/PlayerLoader.h"

namespace Gorsefield::TrophyTiers {

const TrophyTier* Current(const TrophyData& data, int progress) {
    if (data.Tiers.empty()) return nullptr;
    long long sum = 0;
    for (const TrophyTier& tier : data.Tiers) {
        sum += tier.Target;
        // Strictly above, so meeting a running sum moves on: with targets 10 and 20, progress 9 is
        // in the first tier and 10 in the second.
        if (sum > progress) return &tier;
    }
    return &data.Tiers.back();
}

const TrophyTier* Offered(const TrophyData& data, const TrophyProgress& progress) {
    if (!PlayerLoader::HasClaimWaiting(progress, progress.LastClaimedLevel)) return nullptr;
    for (const TrophyTier& tier : data.Tiers)
        if (tier.Level == progress.LastClaimedLevel) return &tier;
    return nullptr;
}

float Ratio(const TrophyData& data, const TrophyProgress& progress) {
    const TrophyTier* tier = Current(data, progress.Progress);
    if (!tier) return 0.0f;
    const int actual = PlayerLoader::GetActualProgress(data, *tier, progress);
    if (tier->Target <= 0) return 1.0f;
    return static_cast<float>(actual) / static_cast<float>(tier->Target);
}

Engine::Color Colour(TrophyLevels level) {
    switch (level) {
        case TrophyLevels::Bronze:
            return Engine::Color::FromBytes(255, 90, 13);
        case TrophyLevels::Silver:
            return Engine::Color::FromBytes(212, 203, 193);
        case TrophyLevels::Gold:
            return Engine::Color::FromBytes(255, 230, 0);
        case TrophyLevels::Platinum:
            return Engine::Color::FromBytes(215, 252, 249);
    }
    return Engine::Color::FromBytes(0, 255, 255);
}

TrophyProgress ProgressOf(const TrophyData& data) {
    if (const TrophyProgress* entry = PlayerLoader::Instance().GetTrophyProgress(data.Stat))
        return *entry;
    TrophyProgress fresh;
    fresh.Stat = data.Stat;
    return fresh;
}

std::vector<TrophyData> Sorted(const std::vector<TrophyData>& trophies) {
    struct Keyed {
        bool redeemable;
        int level;
        float ratio;
        // Points into `trophies`, so the sort moves small keys and each trophy is copied just
        // once, at the end.
        const TrophyData* data;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(trophies.size());
    for (const TrophyData& data : trophies) {
        const TrophyProgress progress = ProgressOf(data);
        keyed.push_back({Offered(data, progress) != nullptr, static_cast<int>(progress.ActiveLevel),
                         Ratio(data, progress), &data});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.redeemable != b.redeemable) return a.redeemable;
        // Waiting claims compare as equal, which lets the stable sort keep their incoming order;
        // level and ratio never separate them.
        if (a.redeemable) return false;
        if (a.level != b.level) return a.level > b.level;
        return a.ratio > b.ratio;
    });
    std::vector<TrophyData> out;
    out.reserve(keyed.size());
    for (const Keyed& k : keyed)
        out.push_back(*k.data);
    return out;
}

}  // namespace Gorsefield::TrophyTiers
