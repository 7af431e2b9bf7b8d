#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/math/Vector.h"

namespace Gorsefield {

// How the golfer's parts hang together, as the art describes it: each part's picture, its pivot
// (the joint, normalised from the bottom-left), its parent and where its pivot sits on the
// parent's (world units, before the parent turns), and the draw order back to front.
struct GolferPart {
    std::string name;  // "lead_upper_arm"
    std::string file;  // relative to the sprites folder; empty for the club
    Engine::Vector2 pivot{0.5f, 0.5f};
    std::string parent;  // empty for the root
    Engine::Vector2 offset;
    int order = 0;
};

struct GolferRig {
    float pixelsPerUnit = 100.0f;
    Engine::Vector2 hipsPosition;   // the root's pivot from the golfer's origin on the ground
    Engine::Vector2 ball;           // where the ball rests at address
    std::vector<GolferPart> parts;  // parents before children

    const GolferPart* Find(const std::string& name) const;
    // The object path of a part below the golfer's root: "Hips/Torso/LeadUpperArm".
    std::string PathOf(const std::string& name) const;
};

// A key pose: local rotation in degrees of each part.
using GolferPose = std::map<std::string, float>;
using GolferPoses = std::map<std::string, GolferPose>;

// "lead_upper_arm" -> "LeadUpperArm", the object's name.
std::string PartObjectName(const std::string& part);

// False with `error` naming the file when it is missing or does not describe a rig (or poses).
bool LoadGolferRig(const std::filesystem::path& file, GolferRig& rig, std::string& error);
bool LoadGolferPoses(const std::filesystem::path& file, GolferPoses& poses, std::string& error);

// Timing of the golfer's clips, seconds.
struct GolferTiming {
    float backSwingStep = 0.3f;  // from one back-swing pose to the next
    float downToImpact = 0.22f;  // from the pose reached to the club at the ball
    float impactToFinish = 0.4f;
};

// The golfer's animator: "Idle", "Stage1".."Stage7" (each winding on from the pose before),
// "SwingFromStage2".."SwingFromStage7" (down from the pose reached through "Impact", where the
// clip raises "HandleBallHit", to "Follow"), and the boolean "started". Poses the file lacks
// leave their parts as they are.
std::shared_ptr<const Engine::AnimatorController> GolferAnimatorController(
    const GolferRig& rig, const GolferPoses& poses, const GolferTiming& timing = {});

}  // namespace Gorsefield
