#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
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

// Puts the particles of the trail `templateName` on `ball`, as a child named after
// BALL_PARTICLES drawn at `sortingOrder`. Null, with one warning line, when the name or its
// preset cannot be used: the ball then flies without a trail.
Engine::ParticleSystem* AttachBallTrail(Engine::Runtime& runtime, Engine::Transform& ball,
                                        const std::string& templateName, int sortingOrder);

}  // namespace Gorsefield
