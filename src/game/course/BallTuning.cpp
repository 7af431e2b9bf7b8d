#include "game/course/BallTuning.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/physics/Physics2D.h"

namespace Gorsefield {

namespace {

void Read(const nlohmann::json& doc, const char* key, float& value) {
    if (auto it = doc.find(key); it != doc.end() && it->is_number()) value = it->get<float>();
}

void Read(const nlohmann::json& doc, const char* key, Engine::Vector2& value) {
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_array() || it->size() != 2) return;
    if (!(*it)[0].is_number() || !(*it)[1].is_number()) return;
    value = {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

void Read(const nlohmann::json& doc, const char* key, Engine::Vector3& value) {
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_array() || it->size() != 3) return;
    for (const auto& v : *it)
        if (!v.is_number()) return;
    value = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

}  // namespace

bool LoadBallTuning(const std::filesystem::path& file, BallTuning& tuning, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false,
                                                     /*ignore_comments=*/true);
    if (!doc.is_object()) {
        error = file.string() + " is not a JSON object";
        return false;
    }
    BallTuning read = tuning;
    Read(doc, "gravity", read.gravity);
    Read(doc, "gravity3D", read.gravity3D);
    Read(doc, "radius", read.radius);
    Read(doc, "mass", read.mass);
    Read(doc, "gravityScale", read.gravityScale);
    Read(doc, "bounciness", read.bounciness);
    Read(doc, "friction", read.friction);
    tuning = read;
    return true;
}

void ApplyWorldGravity(const BallTuning& tuning) {
    Engine::Physics2D::SetGravity(tuning.gravity);
    Engine::Physics2D::SetGravity3D(tuning.gravity3D);
}

}  // namespace Gorsefield
