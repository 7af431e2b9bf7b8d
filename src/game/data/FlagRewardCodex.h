#pragma once

#include <string>
#include <vector>

#include "game/core/TallowmereConstants.h"
#include "game/data/Catalogue.h"
#include "game/data/FlagRewardData.h"

namespace Gorsefield {

// Coin rewards of flag holes by distance band, in authored order.
class FlagRewardCodex : public Catalogue<FlagRewardCodex> {
public:
    static constexpr const char* ResourceName = Tallowmere::TallowmereConstants::FLAG_FILE;
    static constexpr const char* RootName = "Flags";

    int Version = 0;
    std::vector<FlagRewardData> FlagRewards;

    // The first band, in list order, with MinYardage <= distance < MaxYardage; none outside.
    const FlagRewardData* GetFlagForDistance(float distance) const;

    // Authoring (content tools).
    FlagRewardData& AddFlag();
    void RemoveFlag(const FlagRewardData& flag);
    // By upper bound.
    void OrderFlags();
    static bool SortFlags(const FlagRewardData& a, const FlagRewardData& b);

    std::string Validate() const;

    template <class V>
    void Fields(V& v) {
        v.Element("Version", Version);
        v.List("Flags", "Flag", FlagRewards);
    }
};

}  // namespace Gorsefield
