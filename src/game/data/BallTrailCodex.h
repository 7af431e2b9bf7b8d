#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/TallowmereConstants.h"
#include "game/data/BallTrailData.h"
#include "game/data/Catalogue.h"

namespace Gorsefield {

// The ball trails on sale. Records are shared: the profile holds the very records it buys.
class BallTrailCodex : public Catalogue<BallTrailCodex> {
public:
    static constexpr const char* ResourceName = Tallowmere::TallowmereConstants::BALL_TRAILS_FILE;
    static constexpr const char* RootName = "BallTrails";

    int Version = 0;
    std::vector<std::shared_ptr<BallTrailData>> BallTrailList;

    // Authoring (content tools).
    std::shared_ptr<BallTrailData> AddBallTrail();
    void RemoveBallTrail(const BallTrailData& trail);
    // By cost, then name.
    void OrderBallTrails();
    static bool SortFlags(const std::shared_ptr<BallTrailData>& a,
                          const std::shared_ptr<BallTrailData>& b);

    std::string Validate() const;

    template <class V>
    void Fields(V& v) {
        v.Element("Version", Version);
        v.List("BallTrails", "BallTrail", BallTrailList);
    }
};

}  // namespace Gorsefield
