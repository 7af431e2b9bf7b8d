#pragma once

#include <vector>

#include "game/data/FlagRewardData.h"

namespace Gorsefield {

// A flag's colour tier, from 1: the place of its colour among the distinct colours of the
// reward bands, in band order. Each cloth shows that many pips beside its colour, so a player
// who cannot tell the colours apart still reads the tier. 0 for a colour no band has.
int FlagColourTier(const std::vector<FlagRewardData>& bands, const Engine::Color& colour);

inline constexpr int kMaxFlagPips = 4;

}  // namespace Gorsefield
