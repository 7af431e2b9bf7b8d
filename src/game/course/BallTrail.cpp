/*
 * Turns a trail name into a particle system on the ball. AttachBallTrail checks the name through
 * TrailPresetPath, has LoadBallTrailPreset parse the file into a local preset, and only then
 * creates the child object, so a bad name or file adds nothing to the scene. The Read overloads
 * share one rule: an entry that is missing or of the wrong kind leaves the value passed in, which
 * is how the defaults survive.
 */
#include "game/course/BallTrail.h"

#include <nlohmann/json.hpp>

#include "engine/platform/ContentPath.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "game/core/TallowmereConstants.h"

namespace Gorsefield {

namespace {

using nlohmann::json;

void Read(const json& doc, const char* key, float& value) {
    if (auto it = doc.find(key); it != doc.end())
        value = Engine::JsonFile::Float(*it).value_or(value);
}
void Read(const json& doc, const char* key, int& value) {
    // The integer test comes first because get<int> would turn 2.5 into 2; a fractional count is
    // ignored instead.
    if (auto it = doc.find(key); it != doc.end() && it->is_number_integer()) value = it->get<int>();
}
void Read(const json& doc, const char* key, bool& value) {
    if (auto it = doc.find(key); it != doc.end() && it->is_boolean()) value = it->get<bool>();
}
bool Pair(const json& j, Engine::Vector2& value) {
    if (!j.is_array() || j.size() != 2) return false;
    const auto x = Engine::JsonFile::Float(j[0]);
    const auto y = Engine::JsonFile::Float(j[1]);
    // Both parts are converted before value is written, so a pair such as [1, "a"] changes
    // nothing.
    if (!x || !y) return false;
    value = {*x, *y};
    return true;
}
void Read(const json& doc, const char* key, Engine::Vector2& value) {
    if (auto it = doc.find(key); it != doc.end()) Pair(*it, value);
}
// Colours are [r, g, b, a] in 0-255 channels, as the palette writes them.
bool Colour(const json& j, Engine::Color& value) {
    if (!j.is_array() || j.size() != 4) return false;
    float c[4];
    for (int i = 0; i < 4; ++i) {
        const auto channel = Engine::JsonFile::Float(j[i]);
        if (!channel) return false;
        // Channel 255 becomes 1.0 and 51 becomes 0.2. The results gather in c, so a bad later
        // channel leaves value as it was.
        c[i] = *channel / 255.0f;
    }
    value = {c[0], c[1], c[2], c[3]};
    return true;
}
void Read(const json& doc, const char* key, Engine::Color& value) {
    if (auto it = doc.find(key); it != doc.end()) Colour(*it, value);
}

}  // namespace

std::optional<std::filesystem::path> TrailPresetPath(const std::filesystem::path& contentRoot,
                                                     std::string_view templateName) {
    if (templateName.empty() || templateName.size() > 64) return std::nullopt;
    for (char ch : templateName) {
        // Only letters, digits, '_' and '-' pass. With no dot or slash admitted, a name like
        // "../x" is refused and the joined path stays directly in the trails folder. The ranges
        // are spelled out, so the answer does not depend on the locale.
        const bool plain = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') ||
                           (ch >= '0' && ch <= '9') || ch == '_' || ch == '-';
        if (!plain) return std::nullopt;
    }
    return contentRoot / "particles" / "trails" / (std::string(templateName) + ".json");
}

bool LoadBallTrailPreset(const std::filesystem::path& file, BallTrailPreset& preset,
                         std::string& error) {
    json doc;
    if (const auto read = Engine::JsonFile::Read(file, doc, {.comments = true}); !read) {
        error = "cannot read " + read.error;
        return false;
    }
    if (!doc.is_object()) {
        error = file.string() + " is not a JSON object";
        return false;
    }
    // Starts from the engine's defaults and not from the caller's preset, whose earlier contents
    // are replaced as a whole at the end.
    BallTrailPreset read;
    Engine::ParticleSystemConfig& c = read.config;
    Read(doc, "emissionRate", c.emissionRate);
    Read(doc, "lifetime", c.lifetime);
    Read(doc, "startSpeed", c.startSpeed);
    Read(doc, "startSize", c.startSize);
    Read(doc, "startColorMin", c.startColorMin);
    Read(doc, "startColorMax", c.startColorMax);
    if (auto it = doc.find("colorOverLife"); it != doc.end() && it->is_array()) {
        for (const json& key : *it) {
            Engine::ColorKey k;
            // The order of the tests matters: operator[] on a const json needs the key to exist,
            // so contains comes first. A bad entry is skipped alone and the others still load, in
            // file order.
            if (!key.is_object() || !key.contains("time") || !key.contains("color") ||
                !Engine::JsonFile::Float(key["time"]) || !Colour(key["color"], k.color))
                continue;
            k.time = *Engine::JsonFile::Float(key["time"]);
            c.colorOverLife.push_back(k);
        }
    }
    Read(doc, "sizeStart", c.sizeStart);
    Read(doc, "sizeEnd", c.sizeEnd);
    Read(doc, "gravity", c.gravity);
    Read(doc, "drag", c.drag);
    Read(doc, "direction", c.direction);
    Read(doc, "spread", c.spread);
    Read(doc, "shapeRadius", c.shapeRadius);
    Read(doc, "maxParticles", c.maxParticles);
    Read(doc, "worldSpace", c.worldSpace);
    // A trail streams for as long as the ball lives.
    c.looping = true;
    c.playOnAwake = true;
    if (auto it = doc.find("sprite"); it != doc.end() && it->is_string()) {
        read.sprite = it->get<std::string>();
        // A refused path does not fail the load: the name is cleared, and AttachBallTrail takes an
        // empty name as the request for the disc.
        if (!Engine::ContentPath::IsRelative(read.sprite)) {
            Engine::Log::Warning("BALL TRAIL - " + file.string() + ": sprite \"" + read.sprite +
                                 "\" is not a path inside the content folder; drawn as a disc");
            read.sprite.clear();
        }
    }
    // The caller's preset changes only here, after the last check that can fail.
    preset = std::move(read);
    return true;
}

Engine::ParticleSystem* AttachBallTrail(Engine::Runtime& runtime, Engine::Transform& ball,
                                        const std::string& templateName, int sortingOrder) {
    auto& library = runtime.GetSubsystem<Engine::SpriteLibrary>();
    const auto file = TrailPresetPath(library.ContentRoot(), templateName);
    if (!file) {
        Engine::Log::Warning("GOLFBALL CONTROLLER - trail name \"" + templateName +
                             "\" is not a plain name; the ball flies without a trail");
        return nullptr;
    }
    BallTrailPreset preset;
    std::string error;
    if (!LoadBallTrailPreset(*file, preset, error)) {
        Engine::Log::Warning("GOLFBALL CONTROLLER - " + error + "; the ball flies without a trail");
        return nullptr;
    }
    Engine::Log::Debug(std::string("GOLFBALL CONTROLLER - trail ") +
                       Tallowmere::TallowmereConstants::BALL_TRAILS_PATH + templateName);
    Engine::GameObject& o =
        runtime.CreateObject(Tallowmere::TallowmereConstants::BALL_PARTICLES, &ball);
    // Scale and position are local to the ball: the child sits on the ball's origin and adds no
    // scaling of its own.
    o.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    o.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    auto& particles = o.AddComponent<Engine::ParticleSystem>(preset.config);
    particles.SetSprite(preset.sprite.empty() ? library.ParticleDisc()
                                              : library.LoadSprite(preset.sprite));
    particles.SetSortingOrder(sortingOrder);
    return &particles;
}

}  // namespace Gorsefield
