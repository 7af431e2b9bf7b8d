#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/Upgrade.h"

namespace Gorsefield {

// One row of the upgrade price table: the key and level it prices, and the coins.
struct UpgradeCost {
    Upgrade UpgradeLevel;
    int Cost = 0;
};

// The price table's file in the content folder.
std::filesystem::path UpgradeCostsFile();

// Reads the table: a JSON object mapping each GameUpgrades name to its five level prices,
// level 1 first. None, with the file and the rule, when a key is missing or unknown or a
// price list is not five whole non-negative numbers.
std::optional<std::vector<UpgradeCost>> LoadUpgradeCosts(const std::filesystem::path& file,
                                                         std::string& error);
std::optional<std::vector<UpgradeCost>> ParseUpgradeCosts(std::string_view json,
                                                          std::string& error);

// The cost of the first row for `stat` at `level`; 0 when no row matches.
int FindUpgradeCost(const std::vector<UpgradeCost>& rows, GameUpgrades stat, int level);

}  // namespace Gorsefield
