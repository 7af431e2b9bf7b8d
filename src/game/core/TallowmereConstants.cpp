/*
 * Maps game states to names and back through one table, so both directions agree, and reads the
 * deployment values from the settings by key when called.
 */
#include "game/core/TallowmereConstants.h"

#include <array>
#include <string_view>

#include "engine/platform/Settings.h"

namespace Tallowmere {
namespace {
using GS = TallowmereConstants::GameStates;
// The size is fixed at 8, so a ninth state needs a larger size as well as a new row; without the
// row ToString gives "Unknown" and parsing fails.
constexpr std::array<std::pair<GS, const char*>, 8> kStateNames{{
    {GS::Menu, "Menu"},
    {GS::Reset, "Reset"},
    {GS::Swing, "Swing"},
    {GS::Ball, "Ball"},
    {GS::Putt, "Putt"},
    {GS::Rage, "Rage"},
    {GS::Results, "Results"},
    {GS::None, "None"},
}};
}  // namespace

std::string TallowmereConstants::ADS_GAME_ID() {
    return Engine::Settings::GetOr("ads_game_id", "");
}
std::string TallowmereConstants::AUTH_GOOGLE_CLIENT_ID() {
    return Engine::Settings::GetOr("google_web_client_id", "");
}
std::string TallowmereConstants::SERVER_URL_PREFIX() {
    return Engine::Settings::GetOr("storage_url_prefix", "");
}
std::string TallowmereConstants::SERVER_DEFAULT() {
    return Engine::Settings::GetOr("storage_bucket", "");
}

const char* ToString(GS state) {
    for (const auto& [s, name] : kStateNames) {
        if (s == state) return name;
    }
    return "Unknown";
}

// Matches whole names with case, so "putt" fails and leaves state as it was.
bool ParseGameState(std::string_view text, GS& state) {
    for (const auto& [s, name] : kStateNames) {
        if (text == name) {
            state = s;
            return true;
        }
    }
    return false;
}

}  // namespace Tallowmere
