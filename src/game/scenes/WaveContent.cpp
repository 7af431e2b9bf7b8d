/*
 * Builds the waves: a clock component that takes the difficulty table, a lane manager and an
 * obstacle manager on one object, and the inactive templates they work from. BuildWaves reads the
 * tuning file once and passes its values on, with built-in fallbacks. Templates are wired first
 * and handed over by pointer: the warning to the lane, the lane to the lane manager, the obstacles
 * to theirs.
 */
#include "game/scenes/WaveContent.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/course/GolfBallGameplayManager.h"
#include "game/course/Lane.h"
#include "game/course/LaneManager.h"
#include "game/course/LaneObstacleController.h"
#include "game/course/LaneObstacleManager.h"
#include "game/course/ObstacleWarning.h"
#include "game/scenes/AtlasArt.h"
#include "game/scenes/TuningJson.h"

namespace Gorsefield {

namespace {

using Engine::GameObject;
using json = nlohmann::json;
using TuningJson::Section;
using TuningJson::Value;

constexpr const char* kAtlas = "sprites/obstacles";

// The warning blinks; its animator's speed sets how fast.
std::shared_ptr<const Engine::AnimatorController> WarningController() {
    auto controller = std::make_shared<Engine::AnimatorController>();
    // Fades to 0.35 and back within 0.4 seconds; ending on the starting value keeps the loop free
    // of a jump.
    controller->states.push_back(Engine::MakeState(
        "Flash", 0.4f,
        {Engine::FloatTrack("SpriteRenderer.color.a", {{0.0f, 1.0f}, {0.2f, 0.35f}, {0.4f, 1.0f}})},
        true));
    return controller;
}

// Idle: a bird beats its wings, a coin or token spins. Hit: a knock that tilts and fades.
std::shared_ptr<const Engine::AnimatorController> ObstacleController(LaneObstacleType type) {
    auto controller = std::make_shared<Engine::AnimatorController>();
    // These single keys undo a hit, which ends tilted at 20 and faded to 0.6: an obstacle going
    // back to Idle has to be upright and opaque again.
    std::vector<Engine::AnimationTrack> idle{
        Engine::FloatTrack("rotation", {{0.0f, 0.0f}}),
        Engine::FloatTrack("SpriteRenderer.color.a", {{0.0f, 1.0f}})};
    float idleLength = 0.8f;
    if (type == LaneObstacleType::bird) {
        Engine::AnimationTrack wings;
        wings.property = "SpriteRenderer.sprite";
        // Two pictures in turn, the second from 0.15 on, half of the 0.3 loop, so both show for
        // equally long.
        wings.texts = {{0.0f, std::string(kAtlas) + "/bird_1"},
                       {0.15f, std::string(kAtlas) + "/bird_2"}};
        idle.push_back(std::move(wings));
        idleLength = 0.3f;
    } else {
        idle.push_back(Engine::FloatTrack("scale.x", {{0.0f, 1.0f}, {0.4f, 0.15f}, {0.8f, 1.0f}}));
    }
    controller->states.push_back(Engine::MakeState("Idle", idleLength, std::move(idle), true));
    // The constant scale.x brings a coin struck in mid-spin, perhaps at 0.15 of its width, back to
    // full width while it is knocked.
    controller->states.push_back(Engine::MakeState(
        "Hit", 0.4f,
        {Engine::FloatTrack("rotation", {{0.0f, 0.0f}, {0.1f, 35.0f}, {0.4f, 20.0f}}),
         Engine::FloatTrack("scale.x", {{0.0f, 1.0f}}),
         Engine::FloatTrack("SpriteRenderer.color.a", {{0.0f, 1.0f}, {0.4f, 0.6f}})}));
    controller->defaultState = "Idle";
    return controller;
}

// The return after the switch covers a value outside the three cases, which falls back to the
// coin's picture.
const char* SpriteName(LaneObstacleType type) {
    switch (type) {
        case LaneObstacleType::bird:
            return "bird_1";
        case LaneObstacleType::coin:
            return "coin";
        case LaneObstacleType::XP:
            return "token";
    }
    return "coin";
}

}  // namespace

std::vector<DifficultyData> ReadWaveTable(const json& tuning) {
    std::vector<DifficultyData> rows;
    const auto it = tuning.find("levels");
    if (it == tuning.end() || !it->is_array()) return rows;
    for (const json& row : *it) {
        // A row without a level is skipped; the others keep the order they are written in, with no
        // sorting or check for duplicates.
        if (!row.is_object() || !row.contains("level")) continue;
        const DifficultyData fallback;
        // Missing columns take the struct's own defaults: {"level": 3, "lanes": 5} gives level 3
        // with 5 lanes and the default obstacles and times. A level that is not a number becomes
        // 0.
        rows.emplace_back(
            Value(row, "level", 0), Value(row, "lanes", fallback.NumberOfLanes),
            Value(row, "obstacles", fallback.MaxObstacles),
            Value(row, "timeBetweenWaves", fallback.TimeBetweenWaves),
            Value(row, "warningTime", fallback.WarningTime),
            Value(row, "timeToIncreaseDifficulty", fallback.TimeToIncreaseDifficulty));
    }
    return rows;
}

void BuildWaves(Engine::Runtime& runtime, GameObject& world, GameObject* camera,
                GameObject& /*canvas*/) {
    auto& library = runtime.GetSubsystem<Engine::SpriteLibrary>();
    const json tuning = TuningJson::Read(library.ContentRoot() / "tuning" / "waves.json", "WAVES",
                                         "the waves use their built-in tuning");
    const AtlasArt art(library, kAtlas);
    // By default a lane stripe draws at -30, obstacles at 20, the warning bubble at 30 and the
    // picture inside it at 31.
    const int laneOrder = Value(tuning, "laneSortingOrder", -30);
    const int obstacleOrder = Value(tuning, "obstacleSortingOrder", 20);
    const int warningOrder = Value(tuning, "warningSortingOrder", 30);
    // A reference into `tuning`, or to a shared empty object, so `tuning` has to live until the
    // pools are filled.
    const json& pools = Section(tuning, "pools");

    GameObject& waves = runtime.CreateObject("Waves", &world.GetTransform());
    auto& clock = waves.AddComponent<GolfBallGameplayManager>();
    // An empty table, from a missing file or one with no usable rows, leaves the clock's own data
    // in place.
    if (std::vector<DifficultyData> rows = ReadWaveTable(tuning); !rows.empty())
        clock.SetWaveData(std::move(rows));

    // Templates, inactive, copied by the lanes and the pools.
    GameObject& templates = runtime.CreateObject("WaveTemplates", &waves.GetTransform());
    // Switching off the parent covers the templates made under it, while their own switches stay
    // as they are.
    templates.SetActive(false);

    GameObject& warning = runtime.CreateObject("Warning", &templates.GetTransform());
    auto& bubble = warning.AddComponent<Engine::SpriteRenderer>(art("warning_bubble"));
    bubble.SetSortingOrder(warningOrder);
    auto& warningAnimator = warning.AddComponent<Engine::Animator>(WarningController());
    GameObject& coming = runtime.CreateObject("ObstacleSprite", &warning.GetTransform());
    // The coming obstacle sits in the bubble's white middle, drawn small.
    coming.GetTransform().SetLocalPosition({0.08f, 0.0f, 0.0f});
    coming.GetTransform().SetLocalScale({0.6f, 0.6f, 1.0f});
    auto& comingSprite = coming.AddComponent<Engine::SpriteRenderer>();
    comingSprite.SetSortingOrder(warningOrder + 1);
    auto& warningLogic = warning.AddComponent<ObstacleWarning>();
    warningLogic.SetAnimator(&warningAnimator);
    warningLogic.SetObstacleSprite(&comingSprite);
    std::vector<WarningSprite> looks;
    for (int i = 0; i < kLaneObstacleTypeCount; ++i) {
        // The cast needs the enumerators to run from 0 to one below the count without gaps; a new
        // type also needs a case in SpriteName.
        const auto type = static_cast<LaneObstacleType>(i);
        looks.push_back({type, art(SpriteName(type))});
    }
    warningLogic.SetSprites(std::move(looks));

    GameObject& lane = runtime.CreateObject("Lane", &templates.GetTransform());
    GameObject& stripe = runtime.CreateObject("Stripe", &lane.GetTransform());
    auto& stripeSprite = stripe.AddComponent<Engine::SpriteRenderer>(art("lane_stripe"));
    stripeSprite.SetSortingOrder(laneOrder);
    auto& laneLogic = lane.AddComponent<Lane>();
    laneLogic.SetSprite(&stripeSprite);
    laneLogic.SetWarningTemplate(&warning);

    // The lanes ride with the camera so that warnings and crossings stay on screen.
    GameObject* cameraObject = camera;
    GameObject& laneParent = runtime.CreateObject(
        "Lanes", cameraObject ? &cameraObject->GetTransform() : &world.GetTransform());
    // A child at local z 0 would lie at the camera's own depth, so the lanes go 10 along z from
    // it; without a camera they stay on the world's plane.
    laneParent.GetTransform().SetLocalPosition({0.0f, 0.0f, cameraObject ? 10.0f : 0.0f});

    auto& lanes = waves.AddComponent<LaneManager>();
    lanes.SetNumberOfLanes(Value(tuning, "numberOfLanes", 7));
    lanes.SetLaneTemplate(&lane);
    lanes.SetLaneParent(&laneParent.GetTransform());
    lanes.SetSetupOnStart(true);

    auto& obstacles = waves.AddComponent<LaneObstacleManager>();
    for (int i = 0; i < kLaneObstacleTypeCount; ++i) {
        const auto type = static_cast<LaneObstacleType>(i);
        GameObject& o = runtime.CreateObject(std::string("Obstacle_") + ToString(type),
                                             &templates.GetTransform());
        auto& sprite = o.AddComponent<Engine::SpriteRenderer>(art(SpriteName(type)));
        sprite.SetSortingOrder(obstacleOrder);
        o.AddComponent<Engine::CircleCollider2D>(0.5f).SetIsTrigger(true);
        auto& animator = o.AddComponent<Engine::Animator>(ObstacleController(type));
        auto& controller = o.AddComponent<LaneObstacleController>();
        controller.SetType(type);
        controller.SetSprite(&sprite);
        controller.SetAnimator(&animator);
        // The pool size is looked up under the type's name in "pools", 12 when absent; the
        // template is handed over once its parts are set.
        obstacles.AddObstacle(controller, Value(pools, ToString(type), 12));
    }
}

}  // namespace Gorsefield
