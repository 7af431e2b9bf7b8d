#pragma once

#include <filesystem>

#include "engine/math/Vector.h"

namespace Gorsefield {

// The one ground line the golfer, his tee stand-in, the ball's stand-in ground and the fairway
// all stand on: "groundY" of content/tuning/course.json, this when the file lacks it.
inline constexpr float kGroundFallbackY = -10.5f;
// The golfer's x on that line.
inline constexpr float kGolferX = -15.0f;

float GroundY(const std::filesystem::path& contentRoot);

// Where the golfer's origin stands: between his feet, on the ground line.
inline Engine::Vector2 GolferStand(const std::filesystem::path& contentRoot) {
    return {kGolferX, GroundY(contentRoot)};
}

}  // namespace Gorsefield
