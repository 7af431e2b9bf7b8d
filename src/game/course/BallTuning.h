#pragma once

#include <filesystem>
#include <string>

#include "engine/math/Vector.h"

namespace Gorsefield {

// How the ball controller flies a drive, on top of the physics: the launch's apex, what
// bounces keep, the slams' and the player's stop, the flames' fades and when a flight ends.
struct BallFlightTuning {
    // The launch's apex: this share of the reach, kept between the two heights (world units).
    float apexShare = 0.1f;
    float apexMin = 10.0f;
    float apexMax = 70.0f;
    // Seconds from the hit until the flight counts (its sound, "hit", the statistic).
    float hitStall = 0.1f;
    // The share of its forward speed a slam that will plug leaves the ball.
    float plugSlamForwardShare = 0.1f;
    // A bounce keeps its rise divided by this; a slam's bounce keeps this share of it.
    float bounceRiseDivisor = 1.25f;
    float slamBounceRiseShare = 0.5f;
    // Spin: the forward speed over this, as torque each step.
    float torqueDivisor = 5.0f;
    // Linear and angular drag (1/s) from the first touch of the ground on.
    float dragAfterGround = 0.5f;
    // Taps after the last slam that stop a ball rolling within this height (units) of the tee's.
    int clicksToStop = 5;
    float stopHeightOffset = 0.02f;
    // Seconds a ball may sit on a picker before it stops meeting obstacles.
    float pickerStuckMax = 3.0f;
    // Seconds of flight after which the ball is stopped where it is.
    float maxFlightTime = 45.0f;
    // Physics steps the resting test averages the velocity over.
    int velocityHistory = 31;
    // The flames' fades (seconds): out at once when run over or grounded, in, and out.
    float fireOutAtOnce = 0.01f;
    float fireIn = 0.5f;
    float fireOut = 0.25f;
    // Seconds between the ball coming to rest and its stop being announced.
    float stoppedAnnounceDelay = 0.5f;
};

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
    BallFlightTuning flight;  // "flight" in the file
};

// Reads the tuning file; keys it lacks keep their defaults. False with `error` set when the file
// cannot be read or is not a JSON object (`tuning` is then untouched).
bool LoadBallTuning(const std::filesystem::path& file, BallTuning& tuning, std::string& error);

// Sets the world's 2D gravity and the launch aim's 3D gravity from the tuning.
void ApplyWorldGravity(const BallTuning& tuning);

}  // namespace Gorsefield
