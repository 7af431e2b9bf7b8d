/*
 * Assembles the swing: a golfer jointed from rig parts, a temporary tee scene, and a HUD screen
 * with a power meter and a flag meter. BuildSwing is the entry; it loads the rig and poses, lets
 * the helpers build each piece and hands the golfer and the power meter to the PlayerManager it
 * creates last. The tee and the golfer both read the rig, so it has to be loaded before either is
 * built.
 */
#include "game/scenes/SwingContent.h"

#include <map>
#include <string>

#include "engine/animation/AnimatorController.h"
#include "engine/localization/LocalizedTerm.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/core/InputManager.h"
#include "game/core/TallowmereConstants.h"
#include "game/course/FlagManager.h"
#include "game/course/GameObjectPool.h"
#include "game/menus/MenuArt.h"
#include "game/menus/MenuScreens.h"
#include "game/menus/ScreenAnimation.h"
#include "game/scenes/CourseGround.h"
#include "game/swing/CurvedTargetSetter.h"
#include "game/swing/FlagIconController.h"
#include "game/swing/FlagMeterController.h"
#include "game/swing/GameplaySwingUIController.h"
#include "game/swing/GolferController.h"
#include "game/swing/GolferRig.h"
#include "game/swing/PlayerManager.h"
#include "game/swing/PowerMeterController.h"

namespace Gorsefield {

using Engine::GameObject;
using Engine::Vector2;
using Tallowmere::TallowmereConstants;

namespace {

// The golfer's parts draw at this order plus their own; the ball, between the shoes and the
// club, can slot in.
constexpr int kGolferSortingBase = 10;

// The power meter's art is drawn at this share of its natural size.
constexpr float kMeterScale = 0.8f;
// Art sizes before kMeterScale: laid out, the meter takes 688 by 416 and a needle 96 by 352.
constexpr Vector2 kMeterArt{860.0f, 520.0f};
constexpr Vector2 kNeedleArt{120.0f, 440.0f};
// The arc's centre, where the scale, the target and the needle turn (normalised).
constexpr Vector2 kArcCentre{0.5f, 0.1538f};
// The needle's turning point within its own picture: 0.0818 × 440 is about 36 units above the
// lower edge. It is laid on kArcCentre, about 80 units up the 520-unit meter, so both values have
// to change with the art.
constexpr Vector2 kNeedlePivot{0.5f, 0.0818f};
// Value 0 on the left, 1 on the right.
constexpr float kArcStart = 70.0f;
constexpr float kArcEnd = -70.0f;

constexpr Vector2 kBarSize{900.0f, 64.0f};
constexpr const char* kPowerCaptionTerm = "MENU_HUD_SWING_POWER";
constexpr int kFlagIconsPooled = 8;

// Markers pop in when shown and shrink away when hidden ("Play" / "Stop").
std::shared_ptr<const Engine::AnimatorController> PopController() {
    using Engine::Easing::Ease;
    // One key list drives both axes, so a marker keeps its proportions as it grows and shrinks.
    const auto scale = [](const std::vector<Engine::FloatKey>& keys) {
        return std::vector<Engine::AnimationTrack>{Engine::FloatTrack("scale.x", keys),
                                                   Engine::FloatTrack("scale.y", keys)};
    };
    // Each state starts at the scale where the one before it ends: Hidden holds 0, Show runs from
    // 0 to 1 in 0.4 seconds, Hide from 1 to 0 in 0.15. Change one end value and the marker jumps
    // at the switch.
    return PlayStopController(
        Engine::MakeState("Hidden", 0.0f, scale({{0.0f, 0.0f}})),
        Engine::MakeState("Show", 0.4f, scale({{0.0f, 0.0f, Ease::BounceOut}, {0.4f, 1.0f}})),
        Engine::MakeState("Hide", 0.15f, scale({{0.0f, 1.0f, Ease::CubicIn}, {0.15f, 0.0f}})),
        "SWING - marker animation");
}

// Turns the rig into a tree of sprite objects under one golfer object, then adds the animator and
// the controller that works it. The controller gets plain pointers to the animator and the club's
// renderer, both within this tree.
GolferController& BuildGolfer(Engine::Runtime& runtime, GameObject& world, Vector2 stand,
                              const GolferRig& rig, const GolferPoses& poses) {
    Engine::SpriteLibrary& library = runtime.GetSubsystem<Engine::SpriteLibrary>();
    GameObject& golfer = runtime.CreateObject("Golfer", &world.GetTransform());
    golfer.GetTransform().SetLocalPosition({stand.x, stand.y, 0.0f});

    std::map<std::string, GameObject*> parts;
    Engine::SpriteRenderer* club = nullptr;
    for (const GolferPart& part : rig.parts) {
        // Parents have to come before their children in `rig.parts`. Looking up a name not built
        // yet stores a null entry, and the part then hangs on the golfer, even if its parent
        // appears later in the list.
        GameObject* parent = part.parent.empty() ? &golfer : parts[part.parent];
        if (!parent) parent = &golfer;
        GameObject& o = runtime.CreateObject(PartObjectName(part.name), &parent->GetTransform());
        // A part that names no parent sits at the hips; the rest are offset from their parent. The
        // name decides, so a part whose parent was not found uses its offset from the golfer's
        // origin.
        const Vector2 at = part.parent.empty() ? rig.hipsPosition : part.offset;
        o.GetTransform().SetLocalPosition({at.x, at.y, 0.0f});
        auto& renderer = o.AddComponent<Engine::SpriteRenderer>();
        renderer.SetSortingOrder(kGolferSortingBase + part.order);
        // A part without a picture still gets its object and renderer, so others can hang on it.
        if (!part.file.empty())
            renderer.SetSprite(library.LoadSprite(std::filesystem::path("sprites") / part.file,
                                                  rig.pixelsPerUnit, part.pivot));
        if (part.name == "club") club = &renderer;
        parts[part.name] = &o;
    }
    // Reached with an empty rig, as after a failed load, or one with no part named "club". The
    // bare renderer stands in, so the pointer given to the controller below is never null.
    if (!club) {
        club = &runtime.CreateObject("ClubSprite", &golfer.GetTransform())
                    .AddComponent<Engine::SpriteRenderer>();
    }

    auto& animator = golfer.AddComponent<Engine::Animator>(GolferAnimatorController(rig, poses));
    auto& controller = golfer.AddComponent<GolferController>();
    controller.SetAnimator(&animator);
    controller.SetClubSprite(club);
    controller.SetClubAtlas(&library.GetAtlas("sprites/clubs"));
    return controller;
}

// Until the course lays its ground and the ball sits on the tee, a stand-in patch of fairway
// with a tee and a ball keeps the golfer from swinging in mid-air. The course replaces it.
// Returns the stand-in ball, for the real one to replace.
GameObject* BuildTeeStandIn(Engine::Runtime& runtime, GameObject& world, Vector2 stand,
                            const GolferRig& rig) {
    const Engine::SpriteAtlas& course =
        runtime.GetSubsystem<Engine::SpriteLibrary>().GetAtlas("sprites/course");
    GameObject& tee = runtime.CreateObject("TeeStandIn", &world.GetTransform());
    tee.GetTransform().SetLocalPosition({stand.x, stand.y, 0.0f});
    // Makes nothing and returns null when the atlas lacks the sprite, so a missing picture drops
    // that piece alone. The ball's result is what the whole function returns.
    const auto piece = [&](const char* name, const char* sprite, Vector2 at,
                           int order) -> GameObject* {
        if (!course.Has(sprite)) return nullptr;
        GameObject& o = runtime.CreateObject(name, &tee.GetTransform());
        o.GetTransform().SetLocalPosition({at.x, at.y, 0.0f});
        auto& r = o.AddComponent<Engine::SpriteRenderer>(course.GetSprite(sprite));
        r.SetSortingOrder(order);
        return &o;
    };
    piece("FairwayBehind", "ground_fairway", {-23.2f, 0.0f}, 0);
    piece("Fairway", "ground_fairway", {8.0f, 0.0f}, 0);
    piece("FairwayAhead", "ground_fairway", {39.2f, 0.0f}, 0);
    // Sorting 15 puts the tee just behind the ball at 16; it shares the ball's x but stands at
    // ground height, y 0.
    piece("Tee", "tee", {rig.ball.x, 0.0f}, kGolferSortingBase + 5);
    // Between the shoes and the club, as the ball draws.
    return piece("Ball", "ball", rig.ball, kGolferSortingBase + 6);
}

// The target and the needle share one recipe: both pin their pivot to the arc's centre and get the
// same arc, so a value means the same angle for either.
CurvedTargetSetter& BuildMarker(MenuArt& art, GameObject& meter, const std::string& name,
                                const std::string& sprite, bool isStatic) {
    GameObject& o = art.Widget(name, meter, kArcCentre, {}, kNeedleArt * kMeterScale, kNeedlePivot);
    art.Picture(o, sprite, isStatic ? art.C("green_ok") : art.C("red"));
    auto& setter = o.AddComponent<CurvedTargetSetter>();
    setter.IsStatic = isStatic;
    setter.SetArc(kArcStart, kArcEnd);
    setter.SetMarker(o.GetComponent<Engine::RectTransform>());
    return setter;
}

// The pivot is the meter's lower right corner, set 40 in from the right edge of the content and 20
// up. The children are made from back to front: scale, target, needle, then the texts.
PowerMeterController& BuildPowerMeter(MenuArt& art, GameObject& content) {
    GameObject& meter = art.Widget("PowerMeter", content, {1.0f, 0.0f}, {-40.0f, 20.0f},
                                   kMeterArt * kMeterScale, {1.0f, 0.0f});
    art.Picture(art.Fill("Scale", meter), "ui_meter_scale", art.C("panel"));
    CurvedTargetSetter& target = BuildMarker(art, meter, "PowerTarget", "ui_meter_target", true);
    CurvedTargetSetter& needle = BuildMarker(art, meter, "PowerStopper", "ui_meter_needle", false);

    // The count-up sits in the arc's opening, over the needle so it stays readable.
    GameObject& text =
        art.Widget("PowerLevelText", meter, kArcCentre, {0.0f, 118.0f}, {320.0f, 100.0f});
    auto& label = text.AddComponent<Engine::TextLabel>("0");
    label.SetFontSize(84.0f);
    label.SetBold(true);
    label.SetColor(art.C("text_light"));
    label.SetRaycastTarget(false);
    label.GetMaterial().SetColor(MenuArt::kOutlineColor, art.C("outline"));
    label.GetMaterial().SetFloat(MenuArt::kOutlineWidth, 0.35f);

    // The count is power units, not yards: its caption says so.
    GameObject& caption =
        art.Widget("PowerCaption", meter, kArcCentre, {0.0f, 194.0f}, {320.0f, 52.0f});
    auto& captionLabel = caption.AddComponent<Engine::TextLabel>("");
    captionLabel.SetFontSize(40.0f);
    captionLabel.SetBold(true);
    captionLabel.SetColor(art.C("gold"));
    captionLabel.SetRaycastTarget(false);
    captionLabel.GetMaterial().SetColor(MenuArt::kOutlineColor, art.C("outline"));
    captionLabel.GetMaterial().SetFloat(MenuArt::kOutlineWidth, 0.3f);
    caption.AddComponent<Engine::LocalizedTerm>(kPowerCaptionTerm);

    auto& controller = meter.AddComponent<PowerMeterController>();
    controller.SetPowerTarget(&target);
    controller.SetPowerStopper(&needle);
    controller.SetPowerLevelText(&label);
    return controller;
}

// Gives the picture a pop animator of its own, so the best mark and the ball can show and hide
// independently. It is placed at the bar's middle to begin with.
Engine::Animator& BuildBarMarker(MenuArt& art, GameObject& bar, const std::string& name,
                                 const std::string& sprite, Vector2 size, Engine::Color fallback) {
    GameObject& o = art.Widget(name, bar, {0.5f, 0.5f}, {}, size);
    art.Picture(o, sprite, fallback);
    return o.AddComponent<Engine::Animator>(PopController());
}

// Lays out the bar, its markers, a flag icon and the pool that copies it, then wires them to one
// controller. The icon's image and tier label are set before the pool receives it as a template.
FlagMeterController& BuildFlagMeter(MenuArt& art, GameObject& content) {
    GameObject& root =
        art.Widget("FlagMeter", content, {0.5f, 1.0f}, {0.0f, -110.0f}, {kBarSize.x, 120.0f});
    GameObject& barObject = art.Widget("Meter", root, {0.5f, 0.5f}, {}, kBarSize);
    Engine::Image& bar = art.Picture(barObject, "ui_flagmeter_bar", art.C("panel"));
    bar.SetType(Engine::Image::Type::Sliced);

    auto& minCap = art.Picture(art.Widget("MinIcon", barObject, {0.5f, 0.5f}, {}, {40.0f, 88.0f}),
                               "ui_flagmeter_cap_min", art.C("red"));
    auto& maxCap = art.Picture(art.Widget("MaxIcon", barObject, {0.5f, 0.5f}, {}, {40.0f, 88.0f}),
                               "ui_flagmeter_cap_max", art.C("red"));
    Engine::Animator& best = BuildBarMarker(art, barObject, "BestIcon", "ui_flagmeter_best",
                                            {72.0f, 72.0f}, art.C("gold"));
    Engine::Animator& ball = BuildBarMarker(art, barObject, "BallAnim", "ui_flagmeter_ball",
                                            {60.0f, 60.0f}, art.C("cloud"));

    // The flag icon the pool copies; the template itself stays off.
    GameObject& icon =
        art.Widget("FlagIcon", root, {0.5f, 0.5f}, {}, {60.0f, 76.0f}, {0.2333f, 0.1053f});
    // The icon's pivot lies 14 units from its left edge and 8 from its bottom (0.2333 × 60, 0.1053
    // × 76), so its pop grows from there rather than from the middle.
    Engine::Image& flagImage = art.Picture(icon, "ui_flagmeter_flag", art.C("cloud"));
    icon.AddComponent<Engine::Animator>(PopController());
    auto& flagIcon = icon.AddComponent<FlagIconController>();
    flagIcon.SetImage(&flagImage);
    // The tier's number over the cloth, right of the pole and above its foot.
    GameObject& tierBox = art.Fill("TierBox", icon, {16.0f, 30.0f}, {0.0f, 0.0f});
    flagIcon.SetTierLabel(&art.Label("TierText", tierBox, "", 30.0f, art.C("text_light")));
    icon.SetActive(false);

    GameObject& poolObject = art.Runtime().CreateObject("Pool", &root.GetTransform());
    auto& pool = poolObject.AddComponent<GameObjectPool>();
    pool.SetTemplate(&icon);
    pool.SetNumberToPool(kFlagIconsPooled);

    auto& controller = root.AddComponent<FlagMeterController>();
    controller.SetMeter(&bar);
    controller.SetPool(&pool);
    controller.SetMinIcon(&minCap);
    controller.SetMaxIcon(&maxCap);
    controller.SetBestIcon(&best);
    controller.SetBallAnim(&ball);
    // The course's flag layout, looked up when the bar is laid out; none while there is none.
    controller.SetVisibleFlags([](int min, int max) {
        // Asking on each call avoids holding a pointer to a course that is not built yet or has
        // since gone.
        FlagManager* course = FlagManager::Instance();
        return course ? course->GetVisibleFlags(min, max) : std::vector<Flag>{};
    });
    return controller;
}

GameplaySwingUIController& BuildSwingHud(MenuArt& art, GameObject& canvas) {
    ScreenMotion motion;
    motion.offset = {0.0f, -60.0f};
    // Off until the HUD opens, so nothing of it shows or counts before the first swing.
    ScreenParts s = MakeScreen(art, canvas, "GameplaySwingMenuController", motion);
    GameObject& content = *s.content;
    PowerMeterController& meter = BuildPowerMeter(art, content);
    FlagMeterController& flags = BuildFlagMeter(art, content);

    auto& hud = s.root->AddComponent<GameplaySwingUIController>();
    hud.Type = UITypes::GameplaySwing;
    hud.SetMenuAnimator(s.animator);
    hud.SetPowerMeter(&meter);
    hud.SetFlagMeter(&flags);
    return hud;
}

}  // namespace

SwingParts BuildSwing(Engine::Runtime& runtime, GameObject& world, GameObject& canvas) {
    // The swing is the first to listen to taps; the touch input joins the scene with it.
    if (!runtime.FindObjectOfType<InputManager>(/*includeInactive=*/true))
        runtime.CreateObject("InputManager").AddComponent<InputManager>();

    GolferRig rig;
    GolferPoses poses;
    std::string error;
    const auto sprites = runtime.GetSubsystem<Engine::SpriteLibrary>().ContentRoot() / "sprites";
    // Reading stops at the first failure: if the rig cannot be loaded the poses are not tried, and
    // `error` carries the rig's message. The build goes on with whatever the two structs hold.
    if (!LoadGolferRig(sprites / "golfer_rig.json", rig, error) ||
        !LoadGolferPoses(sprites / "golfer_poses.json", poses, error))
        Engine::Log::Error("SWING - " + error + "; the golfer swings unseen");

    MenuArt art(runtime);
    // The golfer's origin is on the ground between his feet.
    const Vector2 stand = GolferStand(runtime.GetSubsystem<Engine::SpriteLibrary>().ContentRoot());
    SwingParts parts;
    parts.standInBall = BuildTeeStandIn(runtime, world, stand, rig);
    GolferController& golfer = BuildGolfer(runtime, world, stand, rig, poses);
    parts.golfer = &golfer.GetGameObject();
    GameplaySwingUIController& hud = BuildSwingHud(art, canvas);

    auto& player = runtime.CreateObject("PlayerManager").AddComponent<PlayerManager>();
    player.SetGolfer(&golfer);
    // The screen is still switched off here, so the search has to include inactive objects
    // (`true`) to find the meter.
    PowerMeterController* meter =
        hud.GetGameObject().GetComponentInChildren<PowerMeterController>(true);
    player.SetPowerMeter(meter);
    return parts;
}

}  // namespace Gorsefield
