/*
 * Converts events to JSON in two ways. ParamsToJson makes a plain object of the parameters, while
 * ToStored and FromStored are a pair for the queue file, with a type tag beside each value so that
 * it comes back as the same variant alternative. A change to one of the pair needs the matching
 * change in the other.
 */
#include "game/services/AnalyticsEvent.h"

#include <charconv>
#include <cstdlib>

namespace Gorsefield {

double ShortestDouble(float value) {
    char text[32];
    // std::to_chars writes no terminator, so one byte is held back for the one that strtod needs.
    const auto [end, ec] = std::to_chars(text, text + sizeof text - 1, value);
    if (ec != std::errc{}) return static_cast<double>(value);
    *end = '\0';
    return std::strtod(text, nullptr);
}

nlohmann::ordered_json ParamsToJson(const AnalyticsParams& params) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [name, value] : params) {
        std::visit(
            [&out, &key = name](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, float>) {
                    out[key] = ShortestDouble(v);
                } else {
                    // A key given twice keeps its first place in the object and takes the later
                    // value.
                    out[key] = v;
                }
            },
            value);
    }
    return out;
}

namespace {

// Type tags of the stored form.
constexpr const char* kTypes[] = {"i", "f", "b", "s"};

}  // namespace

nlohmann::json ToStored(const AnalyticsEvent& event) {
    nlohmann::json params = nlohmann::json::array();
    for (const auto& [key, value] : event.params) {
        // index() is the position of the held type in AnalyticsValue, so kTypes must keep that
        // order: "Power" with the int 7 has index 0 and is stored as ["Power","i",7].
        nlohmann::json entry = {key, kTypes[value.index()]};
        std::visit([&entry](const auto& v) { entry.push_back(v); }, value);
        params.push_back(std::move(entry));
    }
    return {event.name, event.timeMs, std::move(params)};
}

bool FromStored(const nlohmann::json& stored, AnalyticsEvent& event) {
    if (!stored.is_array() || stored.size() != 3 || !stored[0].is_string() ||
        !stored[1].is_number_integer() || !stored[2].is_array())
        return false;
    AnalyticsEvent out;
    out.name = stored[0].get<std::string>();
    out.timeMs = stored[1].get<long long>();
    for (const nlohmann::json& entry : stored[2]) {
        // One bad entry rejects the whole event. The result is built in out and moved over at the
        // end, so the caller's event is untouched on false.
        if (!entry.is_array() || entry.size() != 3 || !entry[0].is_string() ||
            !entry[1].is_string())
            return false;
        const std::string key = entry[0].get<std::string>();
        const std::string type = entry[1].get<std::string>();
        const nlohmann::json& v = entry[2];
        if (type == "i" && v.is_number_integer()) {
            out.params.emplace_back(key, v.get<int>());
        } else if (type == "f" && v.is_number()) {
            // Storing widened the float to a double, which is exact, so narrowing it here gives
            // the same float back.
            out.params.emplace_back(key, v.get<float>());
        } else if (type == "b" && v.is_boolean()) {
            out.params.emplace_back(key, v.get<bool>());
        } else if (type == "s" && v.is_string()) {
            out.params.emplace_back(key, v.get<std::string>());
        } else {
            return false;
        }
    }
    event = std::move(out);
    return true;
}

}  // namespace Gorsefield
