/*
 * Takes a full picture of the shop in each frame it is open and reports it only when it differs
 * from the last one. Snapshot builds the picture from the open tab, the player's coins and the
 * rows of all three tabs. LateUpdate compares it with the kept copy, so purchases, upgrades and
 * tab changes show up without any event from the shop.
 */
#include "game/harness/ShopRecorder.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/data/PlayerLoader.h"
#include "game/data/xml/XmlValue.h"

namespace Gorsefield {
namespace {

const char* TabName(ShopTabs tab) {
    switch (tab) {
        case ShopTabs::clubs:
            return "clubs";
        case ShopTabs::upgrades:
            return "upgrades";
        case ShopTabs::trails:
            return "trails";
    }
    // Reached only by a value outside the listed tabs, which is reported as an empty name.
    return "";
}

// An absent value becomes null, so a missing price is not mistaken for a price of 0.
nlohmann::ordered_json Optional(std::optional<int> value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json();
}

// An active shop with its buttons locked counts as closed, so nothing is recorded until the lock
// is off.
bool Open(const ShopMenuController& shop) {
    return !shop.ButtonLock() && shop.GetGameObject().ActiveInHierarchy();
}

}  // namespace

// Holds no time or frame number: either would make each picture differ from the last and put an
// entry in the report every frame.
nlohmann::ordered_json ShopRecorder::Snapshot(const ShopMenuController& shop) {
    const PlayerData* player = PlayerLoader::Player();
    nlohmann::ordered_json out;
    out["tab"] = TabName(shop.OpenTab());
    out["coins"] = player ? player->Coins : 0;
    nlohmann::ordered_json clubs = nlohmann::ordered_json::array();
    for (const ShopClubController* row : shop.ClubRows()) {
        // The level is 0 for a club the player has no copy of, and the silhouette is simply the
        // reverse of owned.
        clubs.push_back({{"row", row->GetGameObject().Name()},
                         {"name", row->Data().Name.value_or("")},
                         {"owned", row->Owned()},
                         {"level", row->OwnedCopy() ? row->OwnedCopy()->Level : 0},
                         {"equipped", row->EquippedRow()},
                         {"affordable", row->Affordable()},
                         {"price", Optional(row->Price())},
                         {"silhouette", !row->Owned()}});
    }
    out["clubs"] = std::move(clubs);
    nlohmann::ordered_json upgrades = nlohmann::ordered_json::array();
    for (const ShopUpgradeController* row : shop.UpgradeRows()) {
        // A row may have no data yet; it is still listed, with an empty name and level 0.
        const auto& data = row->Data();
        upgrades.push_back(
            {{"row", row->GetGameObject().Name()},
             {"upgrade", data ? std::string(Xml::EnumName(data->UpgradeKey)) : std::string()},
             {"level", data ? data->Level : 0},
             {"topLevel", row->AtTopLevel()},
             {"price",
              row->AtTopLevel() ? nlohmann::ordered_json() : nlohmann::ordered_json(row->Price())},
             {"affordable", row->CheckPlayerCoins()}});
    }
    out["upgrades"] = std::move(upgrades);
    nlohmann::ordered_json trails = nlohmann::ordered_json::array();
    for (const ShopBallTrailController* row : shop.TrailRows()) {
        const auto& data = row->Data();
        trails.push_back(
            {{"row", row->GetGameObject().Name()},
             {"name", data ? data->Name.value_or("") : std::string()},
             {"owned", row->Owned()},
             {"equipped", row->EquippedRow()},
             {"affordable", row->Affordable()},
             {"price", data ? nlohmann::ordered_json(data->Cost) : nlohmann::ordered_json()}});
    }
    out["trails"] = std::move(trails);
    return out;
}

void ShopRecorder::Start() {
    if (_report) _report->Section("shop") = nlohmann::ordered_json::array();
}

void ShopRecorder::LateUpdate() {
    if (!_report) return;
    if (!_shop) _shop = GetGameObject().GetRuntime().FindObjectOfType<ShopMenuController>(true);
    const ShopMenuController* shop = _shop.Get();
    if (!shop || !Open(*shop)) {
        // Forgetting the last picture on closing makes the next opening write an entry even if
        // nothing in the shop has changed.
        _last = nlohmann::ordered_json();
        return;
    }
    nlohmann::ordered_json now = Snapshot(*shop);
    // Any differing field is enough: spending 50 of 80 coins changes "coins" to 30 and gives a new
    // entry. A cleared copy is null and never equals a picture, which is an object.
    if (now == _last) return;
    _last = now;
    nlohmann::ordered_json entry = {
        {"time", Engine::Harness::Report::Seconds(Engine::Time::NowPrecise())}};
    // The fields are copied in after the time, and since this JSON type keeps insertion order,
    // each entry starts with its time.
    for (auto& [key, value] : now.items())
        entry[key] = value;
    _report->Section("shop").push_back(std::move(entry));
}

}  // namespace Gorsefield
