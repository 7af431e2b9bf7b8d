/*
 * Turns a screen's layout document into numbers for its builder: a lookup by widget and key either
 * returns the stored value or records the gap. Lookups are const yet append to the mutable list of
 * gaps, so reading changes shared state.
 */
#include "game/menus/ScreenLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/platform/Log.h"

namespace Gorsefield {

namespace {
// NaN marks a value that was not found, because 0 is a legitimate coordinate and could not be told
// from a gap.
constexpr float kAbsent = std::numeric_limits<float>::quiet_NaN();
}

ScreenLayout::ScreenLayout(TuningJson::json doc, std::string file)
    : _doc(std::move(doc)), _file(std::move(file)) {}

ScreenLayout ScreenLayout::Load(const std::filesystem::path& contentRoot,
                                const std::string& screen) {
    const std::filesystem::path file = contentRoot / "layouts" / (screen + ".json");
    return ScreenLayout(TuningJson::Read(file, "MENUS", "the screen is drawn collapsed"),
                        "layouts/" + screen + ".json");
}

Engine::Vector2 ScreenLayout::Pair(const char* widget, const char* key) const {
    const Engine::Vector2 v =
        TuningJson::Pair(TuningJson::Section(_doc, widget), key, {kAbsent, kAbsent});
    // The fallback carries NaN in x, so a missing pair shows up there.
    if (std::isnan(v.x)) {
        Miss(widget, key);
        return {};
    }
    return v;
}

float ScreenLayout::Number(const char* widget, const char* key) const {
    const float v = TuningJson::Value(TuningJson::Section(_doc, widget), key, kAbsent);
    if (std::isnan(v)) {
        Miss(widget, key);
        return 0.0f;
    }
    return v;
}

void ScreenLayout::Miss(const char* widget, const char* key) const {
    std::string name = std::string(widget) + "." + key;
    if (std::find(_missing.begin(), _missing.end(), name) != _missing.end()) return;
    // Only a file that was read names its gaps; an unreadable one said so once already.
    if (!_doc.empty()) Engine::Log::Warning("MENUS - " + _file + " has no " + name + "; it is 0");
    // Recorded even when nothing was logged, so Missing() also lists what an unreadable file could
    // not supply.
    _missing.push_back(std::move(name));
}

}  // namespace Gorsefield
