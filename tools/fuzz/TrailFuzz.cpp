// Fuzzes a ball trail's particle preset.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "engine/platform/ContentPath.h"
#include "game/course/BallTrail.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput::QuietLog();
    const auto file = FuzzInput::Write("trail.json", FuzzInput::Text(data, size));
    Gorsefield::BallTrailPreset preset;
    std::string error;
    // A refused preset ends the run here; the checks below bind only what the loader accepted.
    if (!Gorsefield::LoadBallTrailPreset(file, preset, error)) return 0;
    if (!preset.sprite.empty() && !Engine::ContentPath::IsRelative(preset.sprite)) __builtin_trap();
    const auto& c = preset.config;
    // A JSON number can be finite as a double yet too large for a float, such as 1e39, so the
    // values are checked after they have been stored as floats.
    for (float v : {c.emissionRate, c.lifetime.x, c.lifetime.y, c.startSpeed.x, c.startSize.x,
                    c.sizeStart, c.sizeEnd, c.gravity.y, c.drag, c.direction, c.spread})
        if (!std::isfinite(v)) __builtin_trap();
    return 0;
}
