/*
 * Loads the ball's numbers from a JSON file over the ones the caller already has, and hands the
 * two gravities to the physics. LoadBallTuning fills a copy and assigns it back in one step at the
 * end. The top-level numbers are taken as they are read, while those under "flight" pass a range
 * check first. Loading alone does not touch the world's gravity; ApplyWorldGravity has to be
 * called with the result.
 */
#include "game/course/BallTuning.h"

#include <nlohmann/json.hpp>

#include "engine/physics/Physics2D.h"
#include "engine/platform/JsonFile.h"

namespace Gorsefield {

namespace {

void Read(const nlohmann::json& doc, const char* key, float& value) {
    if (auto it = doc.find(key); it != doc.end())
        value = Engine::JsonFile::Float(*it).value_or(value);
}

// The flight's numbers are times, heights, shares and divisors: none may be negative, and a
// divisor not even zero; anything else keeps the default.
void ReadNonNegative(const nlohmann::json& doc, const char* key, float& value,
                     bool zeroAllowed = true) {
    float read = value;
    Read(doc, key, read);
    // Written as tests for what is allowed, so a NaN fails both comparisons and is dropped like a
    // negative number.
    if (read > 0.0f || (zeroAllowed && read == 0.0f)) value = read;
}

// A count: a whole number from `min` up; anything else keeps the default.
void ReadCount(const nlohmann::json& doc, const char* key, int& value, int min) {
    if (auto it = doc.find(key); it != doc.end() && it->is_number_integer()) {
        // Read as long long so that the range is tested before narrowing to int: 3000000000 is
        // refused by the upper bound instead of wrapping.
        const auto v = it->get<long long>();
        if (v >= min && v <= 100000) value = static_cast<int>(v);
    }
}

void Read(const nlohmann::json& doc, const char* key, Engine::Vector2& value) {
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_array() || it->size() != 2) return;
    const auto x = Engine::JsonFile::Float((*it)[0]);
    const auto y = Engine::JsonFile::Float((*it)[1]);
    // Assigned only when both parts convert, so a new x is never paired with an old y.
    if (x && y) value = {*x, *y};
}

void Read(const nlohmann::json& doc, const char* key, Engine::Vector3& value) {
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_array() || it->size() != 3) return;
    const auto x = Engine::JsonFile::Float((*it)[0]);
    const auto y = Engine::JsonFile::Float((*it)[1]);
    const auto z = Engine::JsonFile::Float((*it)[2]);
    if (x && y && z) value = {*x, *y, *z};
}

}  // namespace

bool LoadBallTuning(const std::filesystem::path& file, BallTuning& tuning, std::string& error) {
    nlohmann::json doc;
    if (const auto read = Engine::JsonFile::Read(file, doc, {.comments = true}); !read) {
        error = "cannot read " + read.error;
        return false;
    }
    if (!doc.is_object()) {
        error = file.string() + " is not a JSON object";
        return false;
    }
    // A copy of the caller's tuning, not a fresh BallTuning: keys missing from the file keep what
    // was passed in.
    BallTuning read = tuning;
    Read(doc, "gravity", read.gravity);
    Read(doc, "gravity3D", read.gravity3D);
    Read(doc, "radius", read.radius);
    Read(doc, "mass", read.mass);
    Read(doc, "gravityScale", read.gravityScale);
    Read(doc, "bounciness", read.bounciness);
    Read(doc, "friction", read.friction);
    // A "flight" that is missing or not an object skips the whole block, and the load still
    // succeeds.
    if (auto it = doc.find("flight"); it != doc.end() && it->is_object()) {
        BallFlightTuning& f = read.flight;
        const nlohmann::json& flight = *it;
        ReadNonNegative(flight, "apexShare", f.apexShare);
        ReadNonNegative(flight, "apexMin", f.apexMin);
        ReadNonNegative(flight, "apexMax", f.apexMax);
        ReadNonNegative(flight, "hitStall", f.hitStall);
        ReadNonNegative(flight, "plugSlamForwardShare", f.plugSlamForwardShare);
        // The false refuses zero because this is a divisor: 1.25 turns a rise of 10 into 8, while
        // 0 would give no finite result.
        ReadNonNegative(flight, "bounceRiseDivisor", f.bounceRiseDivisor, false);
        ReadNonNegative(flight, "slamBounceRiseShare", f.slamBounceRiseShare);
        ReadNonNegative(flight, "torqueDivisor", f.torqueDivisor, false);
        ReadNonNegative(flight, "dragAfterGround", f.dragAfterGround);
        ReadCount(flight, "clicksToStop", f.clicksToStop, 0);
        ReadNonNegative(flight, "stopHeightOffset", f.stopHeightOffset);
        ReadNonNegative(flight, "pickerStuckMax", f.pickerStuckMax);
        ReadNonNegative(flight, "maxFlightTime", f.maxFlightTime);
        // At least one step, since an average over no samples has nothing to divide by.
        ReadCount(flight, "velocityHistory", f.velocityHistory, 1);
        ReadNonNegative(flight, "fireOutAtOnce", f.fireOutAtOnce);
        ReadNonNegative(flight, "fireIn", f.fireIn);
        ReadNonNegative(flight, "fireOut", f.fireOut);
        ReadNonNegative(flight, "stoppedAnnounceDelay", f.stoppedAnnounceDelay);
    }
    tuning = read;
    return true;
}

void ApplyWorldGravity(const BallTuning& tuning) {
    // The two vectors are set independently, so a file that changes one must change the other too
    // if the aim is to match the flight.
    Engine::Physics2D::SetGravity(tuning.gravity);
    Engine::Physics2D::SetGravity3D(tuning.gravity3D);
}

}  // namespace Gorsefield
