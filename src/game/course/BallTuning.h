#pragma once

#include <filesystem>
#include <string>

#include "engine/math/Vector.h"

namespace Gorsefield {

// Every physical number of the ball and of the world it flies in, with its unit. The shipped
// values live in content/tuning/ball.json; these defaults are the same, so a missing file
// still plays.
struct BallTuning {
    Engine::Vector2 gravity{0.0f, -9.81f};          // world units/s², moves the ball
    Engine::Vector3 gravity3D{0.0f, -9.81f, 0.0f};  // world units/s², read by the launch aim
    float radius = 0.5f;                            // world units
    float mass = 1.0f;                              // mass units
    float gravityScale = 1.0f;
    float bounciness = 0.6f;  // share of the normal speed a bounce gives back
    float friction = 0.3f;
};

// Reads the tuning file; keys it lacks keep their defaults. False with `error` set when the file
// cannot be read or is not a JSON object (`tuning` is then untouched).
bool LoadBallTuning(const std::filesystem::path& file, BallTuning& tuning, std::string& error);

// Sets the world's 2D gravity and the launch aim's 3D gravity from the tuning.
void ApplyWorldGravity(const BallTuning& tuning);

}  // namespace Gorsefield
