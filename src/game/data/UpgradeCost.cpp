/*
 * Reads the upgrade price table from JSON text and looks up single prices in it. LoadUpgradeCosts
 * fetches the text and hands it to ParseUpgradeCosts, which checks the whole table and flattens it
 * into one row per upgrade and level. The first broken rule ends the parse with a message and no
 * rows, so a caller never gets half a table.
 */
#include "game/data/UpgradeCost.h"

#include <nlohmann/json.hpp>

#include "engine/platform/BoundedFile.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Paths.h"
#include "game/core/TallowmereConstants.h"
#include "game/data/xml/XmlValue.h"

namespace Gorsefield {

using Tallowmere::TallowmereConstants;

std::filesystem::path UpgradeCostsFile() {
    return Engine::Paths::ContentPath() / "tuning" / "upgrades.json";
}

std::optional<std::vector<UpgradeCost>> LoadUpgradeCosts(const std::filesystem::path& file,
                                                         std::string& error) {
    std::string text;
    if (!Engine::BoundedFile::Read(file, text)) {
        error = file.string() + ": the upgrade price table is missing or cannot be read";
        return std::nullopt;
    }
    auto rows = ParseUpgradeCosts(text, error);
    // The parser knows only the text, so the file name is put in front of its message here.
    if (!rows) error = file.string() + ": " + error;
    return rows;
}

std::optional<std::vector<UpgradeCost>> ParseUpgradeCosts(std::string_view json,
                                                          std::string& error) {
    constexpr int levels = TallowmereConstants::UPGRADE_MAX_LEVEL;
    std::string why;
    const auto parsed = Engine::JsonFile::Parse(json, {}, why);
    if (!parsed || !parsed->is_object()) {
        error = "not a JSON object of upgrade prices" + (why.empty() ? "" : " (" + why + ")");
        return std::nullopt;
    }
    const nlohmann::json& document = *parsed;
    // Unknown keys are looked for before missing ones, so a misspelt name is reported as itself
    // and not as a missing price list. Keys starting with an underscore are skipped, which leaves
    // room for notes in the file.
    for (const auto& [key, value] : document.items()) {
        GameUpgrades stat{};
        if (!key.starts_with("_") && !Xml::ParseEnum(key, stat)) {
            error = "\"" + key + "\" is not an upgrade";
            return std::nullopt;
        }
    }
    std::vector<UpgradeCost> rows;
    // Walks the enumeration and not the document, so each upgrade must be present and the rows
    // come out in enumeration order, levels rising. The cast takes the values to run from 0
    // without gaps.
    for (std::size_t i = 0; i < Xml::EnumCount<GameUpgrades>(); ++i) {
        const auto stat = static_cast<GameUpgrades>(i);
        const std::string name(Xml::EnumName(stat));
        const auto it = document.find(name);
        if (it == document.end()) {
            error = "no prices for \"" + name + "\"";
            return std::nullopt;
        }
        if (!it->is_array() || it->size() != static_cast<std::size_t>(levels)) {
            error = "\"" + name + "\" needs a list of " + std::to_string(levels) +
                    " prices, level 1 first";
            return std::nullopt;
        }
        for (int level = 1; level <= levels; ++level) {
            // Lists count from 0 and levels from 1: the price of level 3 is entry 2.
            const auto& price = (*it)[static_cast<std::size_t>(level - 1)];
            // The type is tested first because the conversions after it need a number. A price
            // written as 120.0 is refused, since JSON holds it as a floating-point value. The
            // upper limit also keeps the later conversion to int in range.
            if (!price.is_number_integer() || price.get<long long>() < 0 ||
                price.get<long long>() > 9'999'999) {
                error = "\"" + name + "\" level " + std::to_string(level) +
                        " needs a whole price from 0 to 9999999";
                return std::nullopt;
            }
            UpgradeCost row;
            row.UpgradeLevel.UpgradeKey = stat;
            row.UpgradeLevel.Level = level;
            row.Cost = price.get<int>();
            rows.push_back(row);
        }
    }
    return rows;
}

// Parsed rows start at level 1, so level 0 costs 0. A listed price may be 0 as well, so the result
// does not tell a free level from an absent one.
int FindUpgradeCost(const std::vector<UpgradeCost>& rows, GameUpgrades stat, int level) {
    for (const UpgradeCost& row : rows)
        if (row.UpgradeLevel.UpgradeKey == stat && row.UpgradeLevel.Level == level) return row.Cost;
    return 0;
}

}  // namespace Gorsefield
