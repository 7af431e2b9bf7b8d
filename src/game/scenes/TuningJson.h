#pragma once

#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>
#include <type_traits>

#include "engine/math/Vector.h"

// Reading the scene builders' tuning files (content/tuning/*.json): every value has a built-in
// fallback, so a missing file, section or key, or one of the wrong type, still builds a scene.
namespace Gorsefield::TuningJson {

using json = nlohmann::json;

// The file's top object (comments allowed), or an empty one with one warning line
// "<system> - cannot read <file>; <fallbackNote>".
json Read(const std::filesystem::path& file, std::string_view system,
          std::string_view fallbackNote);

// The number (or, for bool, the boolean) at `key`, else `fallback`; also `fallback` for a
// number `T` cannot hold (an int past its range, a float that overflows to infinity), which
// would otherwise be undefined or break the physics downstream.
template <class T>
T Value(const json& doc, const char* key, T fallback) {
    const auto it = doc.find(key);
    if (it == doc.end()) return fallback;
    if constexpr (std::is_same_v<T, bool>) {
        return it->is_boolean() ? it->get<bool>() : fallback;
    } else {
        if (!it->is_number()) return fallback;
        const double v = it->get<double>();
        if (!(v >= static_cast<double>(std::numeric_limits<T>::lowest()) &&
              v <= static_cast<double>(std::numeric_limits<T>::max())))
            return fallback;
        return static_cast<T>(v);
    }
}

// The object at `key`, else an empty object.
const json& Section(const json& doc, const char* key);

// A [x, y] pair of numbers at `key`, else `fallback`.
Engine::Vector2 Pair(const json& doc, const char* key, Engine::Vector2 fallback);

}  // namespace Gorsefield::TuningJson
