/*
 * Lays out what the ball is played across: fairway, flag holes, camera bounds, sky, background
 * layers, previous-best sign and the ball's shadow. Pieces that repeat are built once as templates
 * under one parent, handed to sprite pools, and the pools go to the controllers that use them.
 * BuildCourse has to run after the swing and the ball, because it reads the golfer, the power
 * meter and the ball's position. One tee x and one ground height, both fixed early on, are shared
 * by the fairway, the sign and the shadow, which keeps them lined up.
 */
#include "game/scenes/CourseContent.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/TallowmereConstants.h"
#include "game/course/CameraController.h"
#include "game/course/EnvironmentController.h"
#include "game/course/EnvironmentManager.h"
#include "game/course/FlagManager.h"
#include "game/course/FlagSectionController.h"
#include "game/course/FlagTier.h"
#include "game/course/GameLayers.h"
#include "game/course/GolfBallController.h"
#include "game/course/ParallaxController.h"
#include "game/course/PreviousBestController.h"
#include "game/course/ShadowController.h"
#include "game/course/SpriteManager.h"
#include "game/course/SpritePool.h"
#include "game/scenes/AtlasArt.h"
#include "game/scenes/CourseGround.h"
#include "game/scenes/TuningJson.h"

namespace Gorsefield {

namespace {

using Engine::GameObject;
using Engine::Vector2;
using Tallowmere::TallowmereConstants;
using json = nlohmann::json;
using TuningJson::Section;
using TuningJson::Value;

// Draw order, back to front: sky, clouds, hills, trees, then the fairway (0) and the flags;
// the golfer and the ball draw from 10 up.
constexpr int kSkyOrder = -100;
constexpr int kCloudOrder = -60;
constexpr int kHillsOrder = -50;
constexpr int kTreesOrder = -40;
constexpr int kGroundOrder = 0;
constexpr int kPoleOrder = 2;
constexpr int kClothOrder = 3;
constexpr int kSignOrder = 4;
// In front of the fairway and flags, yet below 10, so the golfer and the ball cover it.
constexpr int kShadowOrder = 9;
// The fairway art: pieces 8 deep below the playing surface, a cup 1.5 wide and 1.3 deep.
constexpr float kPieceWidth = 31.2f;
constexpr float kPieceDepth = 8.0f;
constexpr float kCupHalfWidth = 0.75f;
constexpr float kCupDepth = 1.3f;

using Art = AtlasArt;

// `at` is measured from the parent, and z is set to 0; a child that needs another depth has to set
// its position again.
GameObject& Child(Engine::Runtime& runtime, GameObject& parent, const char* name, Vector2 at) {
    GameObject& o = runtime.CreateObject(name, &parent.GetTransform());
    o.GetTransform().SetLocalPosition({at.x, at.y, 0.0f});
    return o;
}

// A solid, tagged box on the ground layer.
void GroundBox(GameObject& o, Vector2 size, Vector2 offset, const char* tag, float friction) {
    o.SetTag(tag);
    o.SetLayer(GameLayers::Ground);
    auto& box = o.AddComponent<Engine::BoxCollider2D>(size);
    box.SetOffset(offset);
    // The second value is the bounciness, held at zero for all ground; only the friction comes
    // from the tuning.
    box.SetSharedMaterial({friction, 0.0f});
}

GameObject& BuildGroundTemplate(Engine::Runtime& runtime, GameObject& templates, const Art& art,
                                float friction) {
    GameObject& piece = runtime.CreateObject("GroundPiece", &templates.GetTransform());
    piece.AddComponent<Engine::SpriteRenderer>(art("ground_fairway")).SetSortingOrder(kGroundOrder);
    // A box is centred on its offset, so lowering it by half its depth (4 of 8) puts the top edge
    // at the piece's own y 0. The origin is therefore the playing surface.
    GroundBox(piece, {kPieceWidth, kPieceDepth}, {0.0f, -kPieceDepth * 0.5f},
              TallowmereConstants::TAG_GROUND, friction);
    return piece;
}

// The flag piece: turf either side of the cup, the cup's floor, its rim, the hole's trigger,
// the bounce-out trigger above it, the pole and the cloth. Everything the ball reports is a
// direct child of the piece.
GameObject& BuildFlagTemplate(Engine::Runtime& runtime, GameObject& templates, const Art& art,
                              float friction) {
    GameObject& piece = runtime.CreateObject("FlagPiece", &templates.GetTransform());
    piece.SetTag(TallowmereConstants::TAG_GROUND_FLAG);
    piece.SetLayer(GameLayers::Ground);
    piece.AddComponent<Engine::SpriteRenderer>(art("ground_flag")).SetSortingOrder(kGroundOrder);

    // Turf from the cup's edge to the piece's end: 15.6 - 0.75 = 14.85. Centred at 0.75 + 7.425 =
    // 8.175 on either side, the two boxes run from 0.75 to 15.6 and leave the cup open between
    // them.
    const float side = kPieceWidth * 0.5f - kCupHalfWidth;
    GroundBox(Child(runtime, piece, "TurfLeft", {-(kCupHalfWidth + side * 0.5f), 0.0f}),
              {side, kPieceDepth}, {0.0f, -kPieceDepth * 0.5f}, TallowmereConstants::TAG_GROUND,
              friction);
    GroundBox(Child(runtime, piece, "TurfRight", {kCupHalfWidth + side * 0.5f, 0.0f}),
              {side, kPieceDepth}, {0.0f, -kPieceDepth * 0.5f}, TallowmereConstants::TAG_GROUND,
              friction);
    // What is left under the cup: 8 - 1.3 = 6.7. The floor box then runs from -1.3 down to -8,
    // level with the underside of the turf.
    const float floorDepth = kPieceDepth - kCupDepth;
    GroundBox(Child(runtime, piece, "CupFloor", {0.0f, -kCupDepth}),
              {2.0f * kCupHalfWidth, floorDepth}, {0.0f, -floorDepth * 0.5f},
              TallowmereConstants::TAG_GROUND, friction);
    for (float sideSign : {-1.0f, 1.0f}) {
        // Solid circles of radius 0.1 centred on the cup's edges. At y -0.08 their tops stand 0.02
        // above the turf, and they narrow the opening from 1.5 to 1.3.
        GameObject& rim = Child(runtime, piece, sideSign < 0 ? "RimLeft" : "RimRight",
                                {sideSign * kCupHalfWidth, -0.08f});
        rim.SetTag(TallowmereConstants::TAG_FLAG);
        rim.SetLayer(GameLayers::Ground);
        rim.AddComponent<Engine::CircleCollider2D>(0.1f);
    }
    // Spans y -1.2 to -0.4 and 0.6 either side of the centre, wholly inside the cup, so a ball has
    // to dip 0.4 below the turf before it touches this; crossing the lip is not enough.
    GameObject& hole = Child(runtime, piece, "HoleTrigger", {0.0f, -0.8f});
    hole.SetTag(TallowmereConstants::TAG_FLAG);
    hole.SetLayer(GameLayers::Ground);
    hole.AddComponent<Engine::BoxCollider2D>(Vector2{1.2f, 0.8f}).SetIsTrigger(true);
    // Spans 0.3 to 2.9 above the turf and 1.2 to either side of the cup's centre. It starts
    // switched off, and the section is given a pointer to it below.
    GameObject& wow = Child(runtime, piece, "WowTrigger", {0.0f, 1.6f});
    wow.SetTag(TallowmereConstants::TAG_BOUNCE_WOW);
    wow.SetLayer(GameLayers::Ground);
    wow.AddComponent<Engine::BoxCollider2D>(Vector2{2.4f, 2.6f}).SetIsTrigger(true);
    wow.SetActive(false);

    // The pole's foot stands on the cup's floor, so heights on it count from there: the cloth at
    // 6.8 hangs 6.8 - 1.3 = 5.5 above the turf.
    GameObject& pole = Child(runtime, piece, "Pole", {0.0f, -kCupDepth});
    pole.AddComponent<Engine::SpriteRenderer>(art("flag_pole")).SetSortingOrder(kPoleOrder);
    GameObject& cloth = Child(runtime, pole, "Cloth", {0.08f, 6.8f});
    auto& clothSprite = cloth.AddComponent<Engine::SpriteRenderer>(art("flag_cloth"));
    clothSprite.SetSortingOrder(kClothOrder);
    // The colour tier's pips in a row across the cloth's middle, shown by the section.
    std::vector<GameObject*> pips;
    // The full set is made up front and hidden. Pips run left to right at x 0.45, 1.01, 1.57 and
    // so on, and go into the vector in that order; as children of the cloth they move with it.
    for (int i = 0; i < kMaxFlagPips; ++i) {
        GameObject& pip =
            Child(runtime, cloth, "Pip", {0.45f + 0.56f * static_cast<float>(i), -0.72f});
        pip.AddComponent<Engine::SpriteRenderer>(art("flag_pip")).SetSortingOrder(kClothOrder + 1);
        pip.SetActive(false);
        pips.push_back(&pip);
    }

    auto& section = piece.AddComponent<FlagSectionController>();
    section.SetSprite(&clothSprite);
    section.SetPips(pips);
    section.SetWowTrigger(&wow);
    return piece;
}

SpritePool& MakePool(Engine::Runtime& runtime, GameObject& owner, const char* name,
                     GameObject& templ, int count) {
    auto& pool = runtime.CreateObject(name, &owner.GetTransform()).AddComponent<SpritePool>();
    // The pool knows its template by the SpriteRenderer, so the object passed in must already have
    // one.
    pool.SetTemplate(templ.GetComponent<Engine::SpriteRenderer>());
    pool.SetNumberToPool(count);
    return pool;
}

// Builds one background layer: a root at the tuned height, a hidden-away template, a pool under
// the root and the controller that ties them to the camera. `looks` must hold at least one sprite,
// since the first becomes the template's picture.
ParallaxController& BuildLayer(Engine::Runtime& runtime, GameObject& world, GameObject& templates,
                               const char* name, std::vector<Engine::Sprite> looks, int order,
                               const json& tuning, int poolCount, ParallaxSettings settings,
                               Engine::Camera& camera, CameraController& follow) {
    GameObject& layer = runtime.CreateObject(name, &world.GetTransform());
    layer.GetTransform().SetPosition({0.0f, Value(tuning, "y", 0.0f), 0.0f});
    GameObject& templ =
        runtime.CreateObject(std::string(name) + "Piece", &templates.GetTransform());
    templ.AddComponent<Engine::SpriteRenderer>(looks.front()).SetSortingOrder(order);
    SpritePool& pool = MakePool(runtime, layer, "Pool", templ, poolCount);
    // `settings` arrives with the layer's own defaults, and each current value is passed as the
    // fallback for its key. A new setting needs a line here before course.json can change it.
    settings.parallaxSpeed = Value(tuning, "speed", settings.parallaxSpeed);
    settings.xSpacing = Value(tuning, "xSpacing", settings.xSpacing);
    settings.ySpacing = Value(tuning, "ySpacing", settings.ySpacing);
    settings.extraPieces = Value(tuning, "extraPieces", settings.extraPieces);
    settings.nonGameMovementSpeed = Value(tuning, "drift", settings.nonGameMovementSpeed);
    auto& controller = layer.AddComponent<ParallaxController>();
    controller.SetSpritePool(&pool);
    // The move empties `looks`, so this has to stay after the template has taken the first sprite.
    controller.SetGroundSprites(std::move(looks));
    controller.SetSettings(settings);
    controller.SetCamera(&camera);
    controller.SetCameraController(&follow);
    return controller;
}

}  // namespace

// Builds the whole course in one pass and returns the height of the playing surface. Both the
// golfer and the ball may be null; the parts that depend on them are then left out or use a
// fallback.
CourseParts BuildCourse(Engine::Runtime& runtime, GameObject& world, GameObject& camera,
                        GameObject& /*canvas*/, const SwingParts& swing, const BallParts& parts) {
    // Has to come before the SetLayer calls below, which use these layers.
    RegisterGameLayers();
    auto& library = runtime.GetSubsystem<Engine::SpriteLibrary>();
    const json tuning = TuningJson::Read(library.ContentRoot() / "tuning" / "course.json", "COURSE",
                                         "the course uses its built-in tuning");
    const Art art(library, "sprites/course");
    const float groundY = Value(tuning, "groundY", kGroundFallbackY);
    const float friction = Value(tuning, "groundFriction", 0.6f);
    const json& pools = Section(tuning, "pools");
    const json& cameraTuning = Section(tuning, "camera");
    const json& layers = Section(tuning, "layers");

    // The stand-in ground under the ball would cover every cup.
    if (parts.standInGround) runtime.Destroy(*parts.standInGround);
    GameObject* ball = parts.ball;
    // Shared by the sign, the fairway strip and the shadow, so all of them start from the same x.
    // The fixed value stands in when there is no ball.
    const float teeX = ball ? ball->GetTransform().Position().x : -13.8f;

    // Templates for the pools, kept out of the way.
    GameObject& templates = runtime.CreateObject("CourseTemplates", &world.GetTransform());

    // The camera: a view of the smallest zoom with the golfer near its left edge.
    auto* view = camera.GetComponent<Engine::Camera>();
    camera.SetTag("MainCamera");
    camera.GetTransform().SetPosition(
        {Value(cameraTuning, "x", -2.0f), Value(cameraTuning, "y", -4.0f), -10.0f});
    // The camera object may lack a Camera component. Each use of `view` is guarded for that: the
    // fairway is still built, but the background layers are skipped.
    if (view) view->SetOrthographicSize(CameraController::kMinZoom);
    GameObject& wall = runtime.CreateObject("LeftWall", &world.GetTransform());
    wall.SetLayer(GameLayers::Ground);
    auto& wallBox = wall.AddComponent<Engine::BoxCollider2D>(
        Vector2{1.0f, Value(cameraTuning, "wallHeight", 80.0f)});
    GameObject& kill = runtime.CreateObject("KillBox", &world.GetTransform());
    kill.SetLayer(GameLayers::KillFloor);
    kill.GetTransform().SetPosition({0.0f, Value(cameraTuning, "killBoxY", -24.0f), 0.0f});
    // Centred on killBoxY and 2 high, so its upper edge is one unit above that: -23 with the
    // fallback of -24.
    auto& killBox = kill.AddComponent<Engine::BoxCollider2D>(Vector2{400.0f, 2.0f});
    auto& follow = camera.AddComponent<CameraController>();
    follow.SetWall(&wallBox);
    follow.SetKillBox(&killBox);
    follow.SetBall(ball);

    // Sky and sun ride with the camera; the sky is stretched to the view.
    GameObject& sky = Child(runtime, camera, "Sky", {0.0f, 0.0f});
    // Replaces the depth of 0 that Child gave it. With the camera at z -10, a local 20 comes to
    // world z 10, beyond the course at 0.
    sky.GetTransform().SetLocalPosition({0.0f, 0.0f, 20.0f});
    auto& skySprite = sky.AddComponent<Engine::SpriteRenderer>(art("sky_gradient"));
    skySprite.SetSortingOrder(kSkyOrder);
    GameObject& sun = Child(runtime, camera, "Sun", {11.0f, 5.5f});
    sun.AddComponent<Engine::SpriteRenderer>(art("sun")).SetSortingOrder(kSkyOrder + 1);

    GameObject& managers = runtime.CreateObject("CourseManagers", &world.GetTransform());
    auto& flags = managers.AddComponent<FlagManager>();
    std::vector<std::pair<float, float>> keys;
    // Accepts only pairs of numbers. A malformed key is skipped, because get<float> would throw on
    // text, and a missing list leaves `keys` empty for the curve.
    if (auto it = tuning.find("rainbowWeights"); it != tuning.end() && it->is_array())
        for (const json& key : *it)
            if (key.is_array() && key.size() == 2 && key[0].is_number() && key[1].is_number())
                keys.emplace_back(key[0].get<float>(), key[1].get<float>());
    flags.SetRainbowWeights(FlagWeightCurve(std::move(keys)));
    auto& environment = managers.AddComponent<EnvironmentManager>();
    auto& sprites = managers.AddComponent<SpriteManager>();
    if (view) sprites.SetSpriteCamera(view);
    sprites.AddSpriteToAdjust(&skySprite);
    // The golfer stands by the power meter. His offset from it is measured on the swing as
    // built, so he keeps his tee beside the ball whatever the window's shape.
    GameObject* golfer = swing.golfer;
    // The search takes in inactive objects, so a meter that is hidden at this point is still
    // found. It is set before its world position is asked for just below.
    if (GameObject* meter = runtime.FindIncludingInactive("PowerMeter"))
        sprites.SetPowerMeter(meter->GetComponent<Engine::RectTransform>());
    // The offset is golfer minus meter: with him at x -15 and the meter at -17 it is 2. If either
    // is missing, the sprite manager is not given a golfer at all.
    if (const auto meterAt = sprites.PowerMeterWorldPosition(); golfer && meterAt) {
        sprites.SetGolfer(golfer);
        sprites.SetGolferOffset(golfer->GetTransform().Position() - *meterAt);
    }

    // Previous-best sign, hidden until the fairway reaches it.
    GameObject& sign = runtime.CreateObject("PreviousBestSign", &world.GetTransform());
    sign.GetTransform().SetPosition({teeX, groundY, 0.0f});
    auto& board = sign.AddComponent<Engine::SpriteRenderer>(art("previous_best_sign"));
    board.SetSortingOrder(kSignOrder);
    GameObject& line = Child(runtime, sign, "Line", {0.0f, 0.0f});
    auto& lineSprite = line.AddComponent<Engine::SpriteRenderer>(art("previous_best_line"));
    lineSprite.SetDrawMode(Engine::SpriteRenderer::DrawMode::Tiled);
    // Tiled drawing repeats the art over this size instead of stretching it; the height is the
    // same figure the camera's zoom starts from.
    lineSprite.SetSize({0.24f, CameraController::kMinZoom});
    lineSprite.SetSortingOrder(kSignOrder - 1);
    auto& best = sign.AddComponent<PreviousBestController>();
    best.SetSignSprite(&board);
    best.SetLineSprite(&lineSprite);
    best.SetBallStartX(teeX);
    if (view) best.SetCamera(view);

    // The fairway.
    GameObject& fairway = runtime.CreateObject("Fairway", &world.GetTransform());
    fairway.GetTransform().SetPosition({0.0f, groundY, 0.0f});
    // Both templates are finished, children and colliders included, before a pool is given them.
    GameObject& groundTemplate = BuildGroundTemplate(runtime, templates, art, friction);
    GameObject& flagTemplate = BuildFlagTemplate(runtime, templates, art, friction);
    auto& strip = fairway.AddComponent<EnvironmentController>();
    strip.SetGroundPool(
        &MakePool(runtime, fairway, "GroundPool", groundTemplate, Value(pools, "ground", 10)));
    strip.SetFlagPool(
        &MakePool(runtime, fairway, "FlagPool", flagTemplate, Value(pools, "flag", 4)));
    strip.SetPreviousBestSign(&best);
    strip.SetGroundSprites({art("ground_fairway")});
    if (view) strip.SetCamera(view);
    strip.SetTeeX(teeX);
    // Handed over once its pools, sign, sprites, camera and tee are all set.
    environment.AddEnvironment(&strip);

    // Background layers, far to near.
    if (view) {
        // The default speeds fall from 0.95 through 0.9 to 0.7 as the layers come nearer, in step
        // with draw orders -60, -50 and -40. Settings not named in the braces keep the defaults of
        // ParallaxSettings.
        environment.AddParallaxLayer(&BuildLayer(
            runtime, world, templates, "CloudsLayer",
            {art("cloud_1"), art("cloud_2"), art("cloud_3")}, kCloudOrder,
            Section(layers, "clouds"), Value(pools, "clouds", 10),
            {.parallaxSpeed = 0.95f, .followOrder = false, .alwaysMove = true}, *view, follow));
        environment.AddParallaxLayer(&BuildLayer(runtime, world, templates, "HillsLayer",
                                                 {art("hills_far")}, kHillsOrder,
                                                 Section(layers, "hills"), Value(pools, "hills", 5),
                                                 {.parallaxSpeed = 0.9f}, *view, follow));
        environment.AddParallaxLayer(&BuildLayer(runtime, world, templates, "TreesLayer",
                                                 {art("trees_town")}, kTreesOrder,
                                                 Section(layers, "trees"), Value(pools, "trees", 5),
                                                 {.parallaxSpeed = 0.7f}, *view, follow));
    }
    // Every template was created under this one parent, so switching it off takes them all out of
    // play together, with their colliders and triggers. A template added later belongs under it
    // too.
    templates.SetActive(false);

    // The ball's shadow, on the ground under the ball's start.
    if (ball) {
        GameObject& anchor = runtime.CreateObject("ShadowAnchor", &world.GetTransform());
        // The anchor is lowered by kOffset and the shadow raised by the same amount inside it, so
        // the two cancel and the shadow starts exactly at groundY. Change one and the other must
        // follow.
        anchor.GetTransform().SetPosition({teeX, groundY - ShadowController::kOffset, 0.0f});
        GameObject& shadow = Child(runtime, anchor, "Shadow", {0.0f, ShadowController::kOffset});
        auto& shadowSprite = shadow.AddComponent<Engine::SpriteRenderer>(art("ball_shadow"));
        shadowSprite.SetSortingOrder(kShadowOrder);
        auto& controller = shadow.AddComponent<ShadowController>();
        controller.SetTarget(ball);
        controller.SetSprite(&shadowSprite);
        // The link runs both ways: the shadow has the ball as its target, and the ball's
        // controller holds the shadow. A ball without that controller just goes without the second
        // half.
        if (auto* golfBall = ball->GetComponent<GolfBallController>())
            golfBall->SetShadow(&controller);
    }
    // The pieces' boxes hang below their origins, which stand on this line.
    return CourseParts{groundY};
}

}  // namespace Gorsefield
