#include "game/scenes/BallContent.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/TallowmereConstants.h"
#include "game/course/BallTuning.h"
#include "game/course/GameLayers.h"
#include "game/course/GolfBallController.h"
#include "game/scenes/AtlasArt.h"
#include "game/scenes/CourseGround.h"
#include "game/swing/GolferRig.h"
#include "game/swing/PlayerManager.h"

namespace Gorsefield {

using Engine::GameObject;
using Engine::Vector2;
using Tallowmere::TallowmereConstants;

namespace {

// Where the ball rests from the golfer's origin when his rig cannot be read.
constexpr Vector2 kBallFromGolfer{1.2f, 0.72f};
// The ball's picture is drawn one unit across; the object is scaled to the tuned radius.
constexpr float kPictureRadius = 0.5f;
// Between the golfer's shoes and the club.
constexpr int kBallOrder = 16;
// How deep the plugged ball's picture sits below the marker, behind the turf.
constexpr float kPluggedDepth = 0.35f;

// "Idle" keeps the marker's picture off; "Plugged" shows it.
std::shared_ptr<const Engine::AnimatorController> PluggedMarkerController() {
    const auto picture = [](const char* state, float shown) {
        return Engine::MakeState(state, 0.1f,
                                 {Engine::FloatTrack("active", {{0.0f, shown}}, "Picture")});
    };
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->states = {picture("Idle", 0.0f), picture("Plugged", 1.0f)};
    controller->defaultState = "Idle";
    std::string error;
    if (!controller->Validate(error)) Engine::Log::Error("BALL - plugged marker: " + error);
    return controller;
}

Vector2 TeePosition(const GameObject* swingGolfer, const std::filesystem::path& contentRoot) {
    // Where the swing put him, or where it would have.
    Vector2 golfer = GolferStand(contentRoot);
    if (const GameObject* g = swingGolfer) {
        const Engine::Vector3 at = g->GetTransform().Position();
        golfer = {at.x, at.y};
    }
    GolferRig rig;
    std::string error;
    const Vector2 offset = LoadGolferRig(contentRoot / "sprites" / "golfer_rig.json", rig, error)
                               ? rig.ball
                               : kBallFromGolfer;
    return golfer + offset;
}

GameObject& BuildTestGround(Engine::Runtime& runtime, GameObject& world, float surfaceY) {
    // Wide enough for any drive the caps allow in half a minute of rolling.
    constexpr float kWidth = 40000.0f;
    constexpr float kThickness = 1.0f;
    constexpr float kBehindTee = 200.0f;
    GameObject& ground = runtime.CreateObject("TestGround", &world.GetTransform());
    ground.SetTag(TallowmereConstants::TAG_GROUND);
    ground.SetLayer(GameLayers::Ground);
    ground.GetTransform().SetPosition(
        {kWidth * 0.5f - kBehindTee, surfaceY - kThickness * 0.5f, 0.0f});
    auto& box = ground.AddComponent<Engine::BoxCollider2D>(Vector2{kWidth, kThickness});
    box.SetSharedMaterial({0.6f, 0.0f});
    return ground;
}

}  // namespace

BallParts BuildBall(Engine::Runtime& runtime, GameObject& world, const SwingParts& swing) {
    RegisterGameLayers();
    auto& library = runtime.GetSubsystem<Engine::SpriteLibrary>();
    BallTuning tuning;
    std::string error;
    if (!LoadBallTuning(library.ContentRoot() / "tuning" / "ball.json", tuning, error))
        Engine::Log::Warning("BALL - " + error + "; the ball flies with its built-in tuning");
    ApplyWorldGravity(tuning);

    const Vector2 tee = TeePosition(swing.golfer, library.ContentRoot());
    const AtlasArt sprite(library, "sprites/course");

    // The golfer's stand-in ball gives way to the real one.
    if (swing.standInBall) swing.standInBall->SetActive(false);

    GameObject& ball = runtime.CreateObject("GolfBall", &world.GetTransform());
    ball.SetTag(TallowmereConstants::TAG_PLAYER);
    ball.SetLayer(GameLayers::Gameplay);
    ball.GetTransform().SetPosition({tee.x, tee.y, 0.0f});
    const float scale = tuning.radius / kPictureRadius;
    ball.GetTransform().SetLocalScale({scale, scale, 1.0f});
    auto& picture = ball.AddComponent<Engine::SpriteRenderer>(sprite("ball"));
    picture.SetSortingOrder(kBallOrder);
    auto& collider = ball.AddComponent<Engine::CircleCollider2D>(kPictureRadius);
    collider.SetSharedMaterial({tuning.friction, tuning.bounciness});
    Engine::Rigidbody2DDef def;
    def.bodyType = Engine::RigidbodyType2D::Kinematic;
    def.angularDrag = 0.0f;
    def.gravityScale = tuning.gravityScale;
    def.mass = tuning.mass;
    // Fast enough to pass through a cart between two steps.
    def.collisionDetection = Engine::CollisionDetectionMode2D::Continuous;
    ball.AddComponent<Engine::Rigidbody2D>(def);

    GameObject& fire = runtime.CreateObject("Fire", &ball.GetTransform());
    auto& flames = fire.AddComponent<Engine::SpriteRenderer>(sprite("ball_fire"));
    flames.SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    flames.SetSortingOrder(kBallOrder - 1);

    GameObject& marker = runtime.CreateObject("PluggedMarker", &world.GetTransform());
    marker.GetTransform().SetPosition({tee.x, tee.y, 0.0f});
    GameObject& sunk = runtime.CreateObject("Picture", &marker.GetTransform());
    sunk.GetTransform().SetLocalPosition({0.0f, -kPluggedDepth, 0.0f});
    sunk.GetTransform().SetLocalScale({scale, scale, 1.0f});
    // Behind the turf, so only its top shows above the grass.
    sunk.AddComponent<Engine::SpriteRenderer>(sprite("ball")).SetSortingOrder(-1);
    sunk.SetActive(false);
    auto& animator = marker.AddComponent<Engine::Animator>();
    if (auto controller = PluggedMarkerController()) animator.SetController(controller);

    auto& controller = ball.AddComponent<GolfBallController>();
    controller.SetFlightTuning(tuning.flight);
    controller.SetSprite(&picture);
    controller.SetFire(&flames);
    controller.SetPluggedAnimator(&animator);

    return BallParts{&ball, &BuildTestGround(runtime, world, tee.y - kBallFromGolfer.y)};
}

}  // namespace Gorsefield
