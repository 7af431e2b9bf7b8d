#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Gorsefield {

// One value of an event's map, passed to the services with its own type.
using AnalyticsValue = std::variant<int, float, bool, std::string>;
// Keys in the order the caller gave them: the services' JSON keeps that order.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

// One custom event as the game logs it: a name, its map and when it happened (Unix ms of the
// engine's wall clock), so an event sent late from the offline queue still says when it came.
struct AnalyticsEvent {
    std::string name;
    AnalyticsParams params;
    long long timeMs = 0;

    bool operator==(const AnalyticsEvent&) const = default;
};

// A float as the shortest decimal that reads back as the same float (123.4f is 123.4, not
// 123.40000152587891), for JSON numbers.
double ShortestDouble(float value);

// The map as a JSON object in the caller's order, values typed.
nlohmann::ordered_json ParamsToJson(const AnalyticsParams& params);

// The offline queue's form of an event: [name, timeMs, [[key, type, value]...]]. FromStored
// gives false for anything it cannot read back exactly.
nlohmann::json ToStored(const AnalyticsEvent& event);
bool FromStored(const nlohmann::json& stored, AnalyticsEvent& event);

}  // namespace Gorsefield
