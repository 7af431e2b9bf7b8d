/*
 * Reads the golfer's parts and poses from JSON and builds the animator states from them.
 * LoadGolferRig and LoadGolferPoses fill a local result and hand it over only on success, so a
 * failed load leaves the caller's data as it was. GolferAnimatorController then turns poses into
 * rotation tracks, one for each part the poses name, addressed by the object path that PathOf
 * gives. The state names and the hit event are shared with GolferController, which plays and
 * listens for them by those names.
 */
#include "game/swing/GolferRig.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/platform/ContentPath.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Log.h"
#include "game/core/TallowmereConstants.h"
#include "game/swing/GolferController.h"

namespace Gorsefield {

using Engine::AnimationTrack;
using Engine::AnimatorState;
using Engine::MakeState;
using Engine::Easing::Ease;
using Tallowmere::TallowmereConstants;

namespace {

bool ReadJson(const std::filesystem::path& file, nlohmann::json& out, std::string& error) {
    const auto read = Engine::JsonFile::Read(file, out);
    if (!read) error = read.error;
    return static_cast<bool>(read);
}

bool ReadVector(const nlohmann::json& j, Engine::Vector2& out) {
    // Exactly two numbers are accepted; on failure out keeps the value it had.
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}

std::string StageName(int stage) {
    return GolferController::AnimBackSwingName + std::to_string(stage);
}

}  // namespace

// Underscores are dropped and the letter after each is raised: "upper_arm_l" becomes "UpperArmL".
std::string PartObjectName(const std::string& part) {
    // The club's object is the golfer's club sprite, which the equipped club fills.
    if (part == "club") return "ClubSprite";
    std::string out;
    bool upper = true;
    for (const char c : part) {
        if (c == '_') {
            upper = true;
            continue;
        }
        out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return out;
}

// The pointer refers into parts and stays valid only while that vector is unchanged.
const GolferPart* GolferRig::Find(const std::string& name) const {
    for (const GolferPart& p : parts)
        if (p.name == name) return &p;
    return nullptr;
}

std::string GolferRig::PathOf(const std::string& name) const {
    std::string path;
    // The parent chain is short; a cycle in a broken file stops at the part count.
    const GolferPart* part = Find(name);
    for (std::size_t guard = 0; part && guard <= parts.size(); ++guard) {
        // Each parent goes in front of the path so far: for a head on a torso on hips, "Head",
        // then "Torso/Head", then "Hips/Torso/Head". An unknown name gives an empty path.
        path = path.empty() ? PartObjectName(part->name) : PartObjectName(part->name) + "/" + path;
        part = part->parent.empty() ? nullptr : Find(part->parent);
    }
    return path;
}

bool LoadGolferRig(const std::filesystem::path& file, GolferRig& rig, std::string& error) {
    nlohmann::json j;
    if (!ReadJson(file, j, error)) return false;
    const auto fail = [&](const std::string& what) {
        error = file.string() + ": " + what;
        return false;
    };
    if (!j.is_object() || !j.contains("parts") || !j["parts"].is_object())
        return fail("expects an object with \"parts\"");
    GolferRig out;
    if (j.contains("pixelsPerUnit") && j["pixelsPerUnit"].is_number())
        out.pixelsPerUnit = j["pixelsPerUnit"].get<float>();
    if (!(out.pixelsPerUnit > 0.0f)) return fail("pixelsPerUnit must be above 0");
    // A vector of the wrong shape fails the load, whereas a pixelsPerUnit or order of the wrong
    // type is passed over and the default stays.
    if (j.contains("hipsPosition") && !ReadVector(j["hipsPosition"], out.hipsPosition))
        return fail("hipsPosition must be [x, y]");
    if (j.contains("ball") && !ReadVector(j["ball"], out.ball)) return fail("ball must be [x, y]");
    for (const auto& [name, p] : j["parts"].items()) {
        GolferPart part;
        part.name = name;
        if (!p.is_object()) return fail("part " + name + " must be an object");
        // The club's entry describes the equipped club, which the atlas supplies.
        if (p.contains("file") && p["file"].is_string() && name != "club") {
            part.file = p["file"].get<std::string>();
            if (!Engine::ContentPath::IsRelative(part.file)) {
                Engine::Log::Warning("GOLFER - " + file.string() + ": part " + name +
                                     " has file \"" + part.file +
                                     "\", not a path inside the sprites folder; drawn without it");
                part.file.clear();
            }
        }
        if (p.contains("pivot") && !ReadVector(p["pivot"], part.pivot))
            return fail("part " + name + ": pivot must be [x, y]");
        if (p.contains("parent") && p["parent"].is_string())
            part.parent = p["parent"].get<std::string>();
        if (p.contains("offset") && !ReadVector(p["offset"], part.offset))
            return fail("part " + name + ": offset must be [x, y]");
        if (p.contains("order") && p["order"].is_number_integer())
            part.order = p["order"].get<int>();
        out.parts.push_back(std::move(part));
    }
    // Parents before children, whatever order the file lists them in.
    std::vector<GolferPart> sorted;
    while (sorted.size() < out.parts.size()) {
        const std::size_t before = sorted.size();
        // Each pass adds the parts whose parent is already in sorted, including those added
        // earlier in the same pass. With arm, hand and hips, where hand hangs on arm and arm on
        // hips, the first pass adds hips and the second adds arm and then hand.
        for (const GolferPart& p : out.parts) {
            const auto placed = [&](const std::string& n) {
                for (const GolferPart& s : sorted)
                    if (s.name == n) return true;
                return false;
            };
            if (placed(p.name)) continue;
            if (p.parent.empty() || placed(p.parent)) sorted.push_back(p);
        }
        // Without this check a pass that adds nothing would repeat for ever.
        if (sorted.size() == before) return fail("a part's parent is missing or a cycle");
    }
    out.parts = std::move(sorted);
    rig = std::move(out);
    return true;
}

bool LoadGolferPoses(const std::filesystem::path& file, GolferPoses& poses, std::string& error) {
    nlohmann::json j;
    if (!ReadJson(file, j, error)) return false;
    if (!j.is_object()) {
        error = file.string() + ": expects an object of poses";
        return false;
    }
    GolferPoses out;
    for (const auto& [name, pose] : j.items()) {
        if (!pose.is_object()) continue;  // comments
        // The entry is made before its angles are read, so a pose without a usable number still
        // exists, and PoseNamed finds it without a warning.
        GolferPose& p = out[name];
        for (const auto& [part, angle] : pose.items())
            if (angle.is_number()) p[part] = angle.get<float>();
    }
    poses = std::move(out);
    return true;
}

namespace {

// Every part of the rig turns from `from` to `to` over the keys' times.
struct PoseKey {
    const GolferPose* pose = nullptr;
    float time = 0.0f;
    Ease ease = Ease::Linear;
};

std::vector<AnimationTrack> PoseTracks(const GolferRig& rig, const std::vector<PoseKey>& keys) {
    std::vector<AnimationTrack> tracks;
    for (const GolferPart& part : rig.parts) {
        AnimationTrack t;
        t.path = rig.PathOf(part.name);
        t.property = "rotation";
        for (const PoseKey& k : keys) {
            // A missing pose, or an angle it does not give, leaves out just that key. If Idle
            // lacks a part that Stage1 has, the part's track in Stage1 holds one key, at the end.
            if (!k.pose) continue;
            const auto it = k.pose->find(part.name);
            if (it == k.pose->end()) continue;
            t.floats.push_back({k.time, it->second, k.ease});
        }
        // A part without keys gets no track, so the state has nothing to turn it by.
        if (!t.floats.empty()) tracks.push_back(std::move(t));
    }
    return tracks;
}

const GolferPose* PoseNamed(const GolferPoses& poses, const std::string& name) {
    const auto it = poses.find(name);
    if (it == poses.end()) {
        Engine::Log::Warning("GOLFER - the poses have no \"" + name + "\"; its parts hold still");
        return nullptr;
    }
    // Points into poses, so the map must outlive the use; the tracks copy the angles.
    return &it->second;
}

}  // namespace

std::shared_ptr<const Engine::AnimatorController> GolferAnimatorController(
    const GolferRig& rig, const GolferPoses& poses, const GolferTiming& timing) {
    constexpr int maxStages = TallowmereConstants::POWER_METER_MAX_STAGES;
    auto c = std::make_shared<Engine::AnimatorController>();
    c->parameters = {{GolferController::AnimStarted, false}};
    c->defaultState = GolferController::AnimIdle;

    const GolferPose* idle = PoseNamed(poses, GolferController::AnimIdle);
    c->states.push_back(
        MakeState(GolferController::AnimIdle, 0.0f, PoseTracks(rig, {{idle, 0.0f}})));

    // Slot 0 is the idle pose and slot s the pose of stage s, so stage 1 finds its starting pose
    // the same way as the others.
    std::vector<const GolferPose*> stage(maxStages + 1, idle);
    for (int s = 1; s <= maxStages; ++s)
        stage[static_cast<std::size_t>(s)] = PoseNamed(poses, StageName(s));
    for (int s = 1; s <= maxStages; ++s) {
        const float step = timing.backSwingStep;
        // Each state moves from the previous stage's pose to its own, so Stage3 begins where
        // Stage2 ended.
        c->states.push_back(MakeState(
            StageName(s), step,
            PoseTracks(rig, {{stage[static_cast<std::size_t>(s - 1)], 0.0f, Ease::CubicOut},
                             {stage[static_cast<std::size_t>(s)], step}})));
    }

    const GolferPose* impact = PoseNamed(poses, "Impact");
    const GolferPose* follow = PoseNamed(poses, "Follow");
    const float hit = timing.downToImpact;
    const float end = hit + timing.impactToFinish;
    // Starts at 2 because the first stop has already raised the golfer's count once before a down
    // swing can play.
    for (int s = 2; s <= maxStages; ++s) {
        // SwingFromStage<n> starts from the pose n - 1 stops reached; the last one from Stage7,
        // where seven stops end.
        const int from = s < maxStages ? s - 1 : maxStages;
        // With a hit time of 0.2 and 0.3 more to the finish, the start pose is at 0, Impact at 0.2
        // and Follow at 0.5.
        AnimatorState state =
            MakeState(GolferController::AnimDownSwingName + std::to_string(s), end,
                      PoseTracks(rig, {{stage[static_cast<std::size_t>(from)], 0.0f, Ease::CubicIn},
                                       {impact, hit, Ease::CubicOut},
                                       {follow, end}}));
        // Placed at the time of the Impact key, so OnBallHit fires as the parts reach that pose.
        state.clip.events.push_back({hit, GolferController::BallHitEvent});
        c->states.push_back(std::move(state));
    }
    std::string error;
    // A controller that fails the check is logged and still returned.
    if (!c->Validate(error)) Engine::Log::Error("GOLFER - animator: " + error);
    return c;
}

}  // namespace Gorsefield
