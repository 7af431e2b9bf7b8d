// Trophy progress on the profile: tier advances and claims.
#include <algorithm>
#include <climits>

#include "game/data/PlayerLoader.h"
#include "game/data/TrophyCodex.h"

namespace Gorsefield {

// Points into the profile's list, so callers change the stored entry directly. Adding a statistic
// can move the entries and leave the pointer stale.
TrophyProgress* PlayerLoader::GetTrophyProgress(TrophyStat stat) {
    if (!_player) return nullptr;
    for (TrophyProgress& entry : _player->TrophyStats)
        if (entry.Stat == stat) return &entry;
    return nullptr;
}

// Only the statistic of tp is used; the progress comes from the profile entry, so new counts must
// be merged there first. Reaching a tier pays nothing until ClaimReward.
void PlayerLoader::CheckForUnlock(const TrophyProgress& tp) {
    TrophyProgress* entry = GetTrophyProgress(tp.Stat);
    if (!entry) return;
    for (const TrophyData& trophy : TrophyCodex::Instance().Trophies) {
        if (trophy.Stat != tp.Stat) continue;
        // Walking on after a raise lets one merge pass several tiers.
        for (const TrophyTier& tier : trophy.Tiers) {
            // With targets 10 and 20 and a progress of 35, Bronze passes, then Silver passes with
            // 35 - 10 = 25, and Gold becomes active. This needs the tiers in rising order.
            if (entry->ActiveLevel != tier.Level || entry->Complete) continue;
            if (GetActualProgress(trophy, tier, *entry) < tier.Target) continue;
            // No level follows Platinum, so finishing it is recorded in a flag.
            if (entry->ActiveLevel == TrophyLevels::Platinum) {
                entry->Complete = true;
            } else {
                entry->ActiveLevel =
                    static_cast<TrophyLevels>(static_cast<int>(entry->ActiveLevel) + 1);
            }
        }
    }
}

// Progress is a running total, so the targets of earlier tiers are taken off: 35 in the third tier
// after 10 and 20 gives 5. The sum is kept in a wider type so large targets cannot overflow.
int PlayerLoader::GetActualProgress(const TrophyData& data, const TrophyTier& currentTier,
                                    const TrophyProgress& progress) {
    long long before = 0;
    for (const TrophyTier& tier : data.Tiers) {
        if (&tier == &currentTier || tier == currentTier) break;
        before += tier.Target;
    }
    return static_cast<int>(std::clamp<long long>(progress.Progress - before, 0, INT_MAX));
}

bool PlayerLoader::CheckForUnclaimedRewards() const {
    if (!_player) return false;
    return std::any_of(
        _player->TrophyStats.begin(), _player->TrophyStats.end(),
        [](const TrophyProgress& t) { return HasClaimWaiting(t, t.LastClaimedLevel); });
}

// LastClaimedLevel holds the tier to be paid next. A claim waits once ActiveLevel has moved past
// it, or when Platinum is complete and not yet paid.
bool PlayerLoader::HasClaimWaiting(const TrophyProgress& t, TrophyLevels level) {
    if (t.LastClaimedLevel != level) return false;
    return t.ActiveLevel != t.LastClaimedLevel ||
           (t.ActiveLevel == TrophyLevels::Platinum && t.Complete && !t.ClaimedAll);
}

bool PlayerLoader::ClaimReward(TrophyStat stat, const TrophyTier& tier) {
    // Only a reached tier that is still unpaid pays, so repeated or stale taps cannot mint
    // coins, and a statistic without progress has nothing to claim.
    TrophyProgress* entry = GetTrophyProgress(stat);
    if (!entry || !HasClaimWaiting(*entry, tier.Level)) return false;
    if (entry->LastClaimedLevel == TrophyLevels::Platinum) {
        entry->ClaimedAll = true;
    } else {
        entry->LastClaimedLevel =
            static_cast<TrophyLevels>(static_cast<int>(entry->LastClaimedLevel) + 1);
    }
    // The entry has already moved on, so a second claim of the same tier fails.
    AddCoins(tier.Reward);
    return true;
}

}  // namespace Gorsefield
