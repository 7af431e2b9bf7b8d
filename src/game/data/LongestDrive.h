#pragma once

#include "game/data/PlayerData.h"

namespace Gorsefield {

// Internal yards as the yards the player is shown, to one decimal.
float ShownYardsOf(float internalYards);

// The best drive in the yards the player is shown. It is the figure the record-setting drive
// showed, so the best never reads a tenth off that drive; profiles that do not hold that
// figure, or hold one that no longer belongs to their longest drive, show the longest drive
// converted.
float BestDriveShownYards(const PlayerData& player);

// Records a drive of `internalYards` that showed `shownYards`: a longer drive becomes the
// longest (in internal yards, with its shown figure). True when it set a new longest drive.
bool RecordDrive(PlayerData& player, float internalYards, float shownYards);

}  // namespace Gorsefield
