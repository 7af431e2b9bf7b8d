/*
 * Builds one cart as a template and hands it to an ObstacleManager for its pool. The cart is put
 * together from sprites, two box colliders, a kinematic body, an explosion of frames and particle
 * bursts, and an animator; ObstacleController is then given pointers to the parts it works on.
 * Collider sizes, physics values, speed and pool count come from tuning/obstacles.json, with a
 * fallback beside each read. The template group is switched off once the cart is complete, and the
 * manager gets its ground height and obstacle list before CreatePool runs.
 */
#include "game/scenes/ObstacleContent.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/TallowmereConstants.h"
#include "game/course/GameLayers.h"
#include "game/course/ObstacleController.h"
#include "game/course/ObstacleManager.h"
#include "game/scenes/AtlasArt.h"
#include "game/scenes/TuningJson.h"

namespace Gorsefield {

namespace {

using Engine::GameObject;
using Engine::Vector2;
using Tallowmere::TallowmereConstants;
using json = nlohmann::json;
using TuningJson::Pair;
using TuningJson::Section;
using TuningJson::Value;

// In front of the fairway and the flags, behind the golfer and the ball.
constexpr int kPickerOrder = 5;
// From back to front: picker 5, body 6, wheels 7, smoke and flames 8, explosion frames 9.
constexpr int kBodyOrder = 6;
constexpr int kWheelOrder = 7;
constexpr int kExplosionOrder = 8;
// Where the art puts the parts, from the cart's pivot on the ground.
constexpr Vector2 kWheelAt[] = {{-1.5f, 0.5f}, {1.5f, 0.5f}};
constexpr Vector2 kPickerAt{2.66f, 0.88f};
constexpr Vector2 kExplosionAt{0.2f, 1.6f};
// Each name must equal the last part of its path below, since the animator finds the frame by that
// path.
constexpr const char* kExplosionFrames[] = {"Explosion1", "Explosion2", "Explosion3"};
// The frames as the cart's animator finds them.
constexpr const char* kExplosionPaths[] = {"Explosion/Explosion1", "Explosion/Explosion2",
                                           "Explosion/Explosion3"};

// "Idle" shows no explosion; "Hit" flashes the three frames and ends on nothing.
std::shared_ptr<const Engine::AnimatorController> CartController() {
    // Makes one frame's track: off, on at one time, off at another. When on is 0 the first key is
    // 1 as well, so the two keys at time 0 agree and the frame shows at once.
    const auto frame = [](const char* path, double on, double off) {
        return json{{"path", path},
                    {"property", "active"},
                    {"keys",
                     {{{"time", 0}, {"value", on == 0 ? 1 : 0}},
                      {{"time", on}, {"value", 1}},
                      {{"time", off}, {"value", 0}}}}};
    };
    json idleTracks = json::array();
    for (const char* path : kExplosionPaths)
        idleTracks.push_back(
            {{"path", path}, {"property", "active"}, {"keys", {{{"time", 0}, {"value", 0}}}}});
    // nlohmann turns a braced list into an object when every item is a pair starting with a
    // string, and into an array otherwise, so the brace depth decides the document's shape. The
    // frames follow each other without a gap: the first shows from 0 to 0.1 s, the second until
    // 0.25 and the third until 0.6, the clip's end.
    const json doc = {
        {"defaultState", "Idle"},
        {"states",
         {{{"name", "Idle"}, {"clip", {{"length", 0.1}, {"loop", false}, {"tracks", idleTracks}}}},
          {{"name", "Hit"},
           {"clip",
            {{"length", 0.6},
             {"loop", false},
             {"tracks",
              {frame(kExplosionPaths[0], 0.0, 0.1), frame(kExplosionPaths[1], 0.1, 0.25),
               frame(kExplosionPaths[2], 0.25, 0.6)}}}}}}}};
    std::string error;
    auto controller = Engine::ParseAnimatorController(doc, error);
    // On a parse error the null result is logged and returned, and the caller then leaves the
    // animator without a controller.
    if (!controller) Engine::Log::Error("OBSTACLES - cart animation: " + error);
    return controller;
}

// Adds a one-shot effect: with the rate at 0 and looping off, particles come only from the burst
// at time 0, and with playOnAwake off it waits to be played. The count is read as a float and cut
// to a whole number, so 16.9 gives 16.
Engine::ParticleSystem& Burst(GameObject& o, const json& tuning, Engine::Sprite sprite,
                              int fallbackCount) {
    Engine::ParticleSystemConfig c;
    c.duration = 1.0f;
    c.looping = false;
    c.playOnAwake = false;
    c.emissionRate = 0.0f;
    c.bursts = {
        {0.0f, static_cast<int>(Value(tuning, "count", static_cast<float>(fallbackCount)))}};
    c.lifetime = Pair(tuning, "lifetime", {0.6f, 1.2f});
    c.startSpeed = Pair(tuning, "startSpeed", {2.0f, 6.0f});
    c.startSize = Pair(tuning, "startSize", {0.8f, 1.4f});
    c.sizeEnd = Value(tuning, "sizeEnd", 1.5f);
    c.drag = Value(tuning, "drag", 1.5f);
    c.gravity = Pair(tuning, "gravity", {0.0f, 2.0f});
    c.colorOverLife = {{0.0f, Engine::Color::White()}, {1.0f, {1.0f, 1.0f, 1.0f, 0.0f}}};
    c.shapeRadius = 0.8f;
    c.maxParticles = 64;
    auto& effect = o.AddComponent<Engine::ParticleSystem>(c);
    effect.SetSprite(std::move(sprite));
    effect.SetSortingOrder(kExplosionOrder);
    return effect;
}

}  // namespace

void BuildObstacles(Engine::Runtime& runtime, GameObject& world, float groundTop) {
    RegisterGameLayers();
    auto& library = runtime.GetSubsystem<Engine::SpriteLibrary>();
    const json tuning = TuningJson::Read(library.ContentRoot() / "tuning" / "obstacles.json",
                                         "OBSTACLES", "the carts use their built-in tuning");
    const json& carts = Section(tuning, "carts");
    const AtlasArt art(library, "sprites/obstacles");
    const Engine::PhysicsMaterial2D material{Value(carts, "friction", 0.4f),
                                             Value(carts, "bounciness", 0.3f)};

    // Grouping lets the finished cart be switched off through its parent, without touching the
    // cart's own active flag.
    GameObject& templates = runtime.CreateObject("ObstacleTemplates", &world.GetTransform());
    GameObject& cart = runtime.CreateObject("Cart", &templates.GetTransform());
    cart.SetTag(TallowmereConstants::TAG_OBSTACLE);
    cart.SetLayer(GameLayers::Obstacles);
    auto& body = cart.AddComponent<Engine::SpriteRenderer>(art("cart_body"));
    body.SetSortingOrder(kBodyOrder);
    auto& box = cart.AddComponent<Engine::BoxCollider2D>(
        Pair(Section(carts, "body"), "size", {5.0f, 3.2f}));
    // With the built-in size and offset the box spans x from -2.4 to 2.6 and y from 0 to 3.2, so
    // its bottom lies level with the cart's pivot on the ground.
    box.SetOffset(Pair(Section(carts, "body"), "offset", {0.1f, 1.6f}));
    box.SetSharedMaterial(material);
    // Driven by its velocity, so what rests on it rides along and what it meets is pushed.
    Engine::Rigidbody2DDef def;
    def.bodyType = Engine::RigidbodyType2D::Kinematic;
    def.freezeRotation = true;
    cart.AddComponent<Engine::Rigidbody2D>(def);

    std::vector<Engine::SpriteRenderer*> wheels;
    for (int i = 0; i < 2; ++i) {
        GameObject& wheel =
            runtime.CreateObject(i == 0 ? "WheelBack" : "WheelFront", &cart.GetTransform());
        wheel.GetTransform().SetLocalPosition({kWheelAt[i].x, kWheelAt[i].y, 0.0f});
        auto& sprite = wheel.AddComponent<Engine::SpriteRenderer>(art("cart_wheel"));
        sprite.SetSortingOrder(kWheelOrder);
        wheels.push_back(&sprite);
    }

    GameObject& picker = runtime.CreateObject("PickerFront", &cart.GetTransform());
    picker.SetTag(TallowmereConstants::TAG_PICKER);
    picker.SetLayer(GameLayers::Obstacles);
    picker.GetTransform().SetLocalPosition({kPickerAt.x, kPickerAt.y, 0.0f});
    auto& pickerSprite = picker.AddComponent<Engine::SpriteRenderer>(art("picker_front"));
    pickerSprite.SetSortingOrder(kPickerOrder);
    auto& pickerBox = picker.AddComponent<Engine::BoxCollider2D>(
        Pair(Section(carts, "picker"), "size", {1.6f, 1.3f}));
    // Counted from the picker's own pivot, not the cart's: 2.66 + 1.34 puts the centre at x 4.0,
    // and 0.88 - 0.23 at y 0.65. The built-in box then spans x from 3.2 to 4.8 and y from 0 to
    // 1.3, ahead of the cart's own box.
    pickerBox.SetOffset(Pair(Section(carts, "picker"), "offset", {1.34f, -0.23f}));
    pickerBox.SetSharedMaterial(material);

    GameObject& explosion = runtime.CreateObject("Explosion", &cart.GetTransform());
    explosion.GetTransform().SetLocalPosition({kExplosionAt.x, kExplosionAt.y, 0.0f});
    const char* frameArt[] = {"explosion_1", "explosion_2", "explosion_3"};
    for (int i = 0; i < 3; ++i) {
        GameObject& frame = runtime.CreateObject(kExplosionFrames[i], &explosion.GetTransform());
        // Twice the art's size: a cart goes up with a bang.
        frame.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
        frame.AddComponent<Engine::SpriteRenderer>(art(frameArt[i]))
            .SetSortingOrder(kExplosionOrder + 1);
        // Off from the start, matching Idle, so no frame shows before the animator has run.
        frame.SetActive(false);
    }
    std::vector<Engine::ParticleSystem*> effects;
    effects.push_back(&Burst(runtime.CreateObject("Smoke", &explosion.GetTransform()),
                             Section(tuning, "smoke"), art("smoke_puff"), 16));
    effects.push_back(&Burst(runtime.CreateObject("Flames", &explosion.GetTransform()),
                             Section(tuning, "flames"), art("flame"), 10));

    auto& animator = cart.AddComponent<Engine::Animator>();
    // This controller is the animation's and its name ends with the if; the one below is the
    // cart's ObstacleController.
    if (auto controller = CartController()) animator.SetController(controller);

    auto& controller = cart.AddComponent<ObstacleController>();
    controller.SetType(ObstacleType::cart);
    controller.SetSpeed(Value(carts, "speed", ObstacleController::kSpeed));
    controller.SetAnimator(&animator);
    controller.SetCollider(&box);
    controller.SetWheels(std::move(wheels));
    controller.SetSprite(&body);
    controller.SetPicker(&pickerSprite, &pickerBox);
    controller.SetExplosion(std::move(effects));
    templates.SetActive(false);

    GameObject& managerObject = runtime.CreateObject("ObstacleManager", &world.GetTransform());
    auto& manager = managerObject.AddComponent<ObstacleManager>();
    manager.SetGroundHeight(groundTop);
    // The manager gets only a weak reference to the template's controller, so the template group
    // has to stay in the world for as long as the manager needs it.
    manager.SetObstacles(
        {{static_cast<int>(Value(carts, "poolCount", 4.0f)), Engine::WeakRef(&controller)}});
    manager.CreatePool();
}

}  // namespace Gorsefield
