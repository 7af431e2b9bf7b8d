/*
 * Numbers colours by first appearance among the bands, comparing red, green and blue exactly: for
 * bands coloured white, white, red, the second white adds nothing and red is tier 2.
 */
#include "game/course/FlagTier.h"

namespace Gorsefield {

namespace {
bool Same(const Engine::Color& a, const Engine::Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}
}  // namespace

int FlagColourTier(const std::vector<FlagRewardData>& bands, const Engine::Color& colour) {
    std::vector<Engine::Color> seen;
    for (const FlagRewardData& band : bands) {
        bool known = false;
        for (const Engine::Color& c : seen)
            known = known || Same(c, band.FlagColour);
        if (!known) seen.push_back(band.FlagColour);
        if (Same(band.FlagColour, colour)) return static_cast<int>(seen.size());
    }
    return 0;
}

}  // namespace Gorsefield
