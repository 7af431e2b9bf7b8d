#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "game/scenes/TuningJson.h"

namespace Gorsefield {

// Where a screen's widgets go, read from content/layouts/<screen>.json: one object per widget
// with its "position" and "size" (canvas units, as pairs), "font" and any other number the
// builder asks for by key. The code keeps the structure (what hangs on what, anchors,
// colours); the file keeps the numbers. A value that is not there reads as 0, is logged once
// and is listed by Missing(), so a screen still builds and a test can say what it lacked.
class ScreenLayout {
public:
    ScreenLayout() = default;
    ScreenLayout(TuningJson::json doc, std::string file);
    static ScreenLayout Load(const std::filesystem::path& contentRoot, const std::string& screen);

    Engine::Vector2 Position(const char* widget) const { return Pair(widget, "position"); }
    Engine::Vector2 Size(const char* widget) const { return Pair(widget, "size"); }
    float Font(const char* widget) const { return Number(widget, "font"); }
    Engine::Vector2 Pair(const char* widget, const char* key) const;
    float Number(const char* widget, const char* key) const;

    // "<widget>.<key>" for every value asked for and not found, in the order first asked.
    const std::vector<std::string>& Missing() const { return _missing; }

private:
    void Miss(const char* widget, const char* key) const;

    TuningJson::json _doc = TuningJson::json::object();
    std::string _file;
    mutable std::vector<std::string> _missing;
};

}  // namespace Gorsefield
