#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/ParticleSystem.h"

namespace Gorsefield {

// A ball trail's particle preset as shipped in content/particles/trails/<name>.json.
struct BallTrailPreset {
    Engine::ParticleSystemConfig config;
    // A content path of the particle picture ("sprites/course/coin"); empty: a soft disc.
    std::string sprite;
};

// The preset file of a trail's particle-template name, or nothing when the name could leave
// the trails folder (the name comes from the player's profile, which is outside input).
std::optional<std::filesystem::path> TrailPresetPath(const std::filesystem::path& contentRoot,
                                                     std::string_view templateName);

// Reads a preset; keys it lacks keep the engine's defaults. False with `error` set when the file
// is missing or not a JSON object.
bool LoadBallTrailPreset(const std::filesystem::path& file, BallTrailPreset& preset,
                         std::string& error);

}  // namespace Gorsefield
