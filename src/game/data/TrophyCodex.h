#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/core/TallowmereConstants.h"
#include "game/data/Catalogue.h"
#include "game/data/TrophyData.h"

namespace Gorsefield {

// The trophies, one per statistic, each with four tiers.
class TrophyCodex : public Catalogue<TrophyCodex> {
public:
    static constexpr const char* ResourceName = Tallowmere::TallowmereConstants::TROPHY_FILE;
    static constexpr const char* RootName = "Trophies";

    int Version = 0;
    std::vector<TrophyData> Trophies;

    // Authoring (content tools): a trophy with placeholder terms and the four tiers.
    TrophyData& CreateTrophy();
    void DeleteTrophy(const TrophyData& trophy);
    // Writes the catalogue to <folder>/Trophies.xml (the content folder by default).
    bool Save(std::string* error = nullptr) const;
    bool SaveTo(const std::filesystem::path& folder, std::string* error = nullptr) const;

    std::string Validate() const;

    template <class V>
    void Fields(V& v) {
        v.Element("Version", Version);
        v.List("Trophies", "Trophy", Trophies);
    }
};

}  // namespace Gorsefield
