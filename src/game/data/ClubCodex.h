#pragma once

#include <string>
#include <vector>

#include "game/core/TallowmereConstants.h"
#include "game/data/Catalogue.h"
#include "game/data/GolfClubData.h"

namespace Gorsefield {

// The golf clubs on sale, in authored order.
class ClubCodex : public Catalogue<ClubCodex> {
public:
    static constexpr const char* ResourceName = Tallowmere::TallowmereConstants::CLUB_FILE;
    static constexpr const char* RootName = "Club";

    int Version = 0;
    std::vector<GolfClubData> Clubs;

    // Authoring (content tools): a new club with fresh identifiers and editor defaults.
    GolfClubData& AddClub();
    void RemoveClub(const GolfClubData& club);
    // By power, then stages, then name.
    void OrderClubs();

    // The first broken content rule, or empty.
    std::string Validate() const;

    template <class V>
    void Fields(V& v) {
        v.Element("Version", Version);
        // The wrapper is spelled so in every club document.
        v.List("GlofClubs", "GolfClub", Clubs);
    }
};

}  // namespace Gorsefield
