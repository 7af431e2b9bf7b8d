/*
 * Builds the in-flight HUD as one screen: a panel with the distance text and a power gauge, and a
 * badge beside it for the slams left. The widgets are made first and given starting values; then
 * FlightHudController, on the screen's root, receives the animator, both text parameter holders
 * and the badge. The gauge stands apart from that: its meter is joined to its own fill image and
 * is not passed to the controller.
 */
#include "game/scenes/FlightHudContent.h"

#include "engine/localization/LocalizationParams.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/course/FlightHudController.h"
#include "game/course/GolfBallPowerMeter.h"
#include "game/menus/MenuArt.h"
#include "game/menus/MenuScreens.h"

namespace Gorsefield {

namespace {

using Engine::GameObject;
using Engine::Vector2;
using Shape = MenuArt::Shape;

constexpr Vector2 kPanelSize{540.0f, 176.0f};
// Negative is downwards: the panel's top edge sits 22 units below the top of the screen's content.
constexpr float kPanelTop = -22.0f;
constexpr Vector2 kGaugeSize{440.0f, 36.0f};
constexpr float kGaugeEdge = 6.0f;
constexpr Vector2 kBadgeSize{320.0f, 96.0f};

// The gauge: a dark track with the fill inside it, filling from the left.
GolfBallPowerMeter& BuildGauge(MenuArt& art, GameObject& panel) {
    GameObject& track =
        art.Widget("FlightGauge", panel, {0.5f, 0.0f}, {0.0f, 24.0f}, kGaugeSize, {0.5f, 0.0f});
    auto& trackImage = track.AddComponent<Engine::Image>();
    trackImage.SetColor(art.C("outline"));
    trackImage.SetRaycastTarget(false);
    // The inset on each side leaves a fill of 428 by 24 inside the 440 by 36 track.
    GameObject& fill =
        art.Fill("GaugeFill", track, {kGaugeEdge, kGaugeEdge}, {-kGaugeEdge, -kGaugeEdge});
    auto& image = fill.AddComponent<Engine::Image>();
    // With this type, method and origin the fill amount alone sets the bar's length: 0.25 would
    // show the left quarter.
    image.SetType(Engine::Image::Type::Filled);
    image.SetFillMethod(Engine::FillMethod::Horizontal);
    image.SetFillOrigin(Engine::FillOrigin::Left);
    image.SetFillAmount(1.0f);
    image.SetColor(Engine::Color{0.0f, 1.0f, 0.0f, 1.0f});  // full and green until it is fed
    image.SetRaycastTarget(false);
    auto& meter = fill.AddComponent<GolfBallPowerMeter>();
    meter.SetImage(&image);
    return meter;
}

}  // namespace

void BuildFlightHud(Engine::Runtime& runtime, GameObject& canvas) {
    MenuArt art(runtime);
    ScreenMotion motion;
    motion.offset = {0.0f, 90.0f};  // drops in from the top edge
    ScreenParts screen = MakeScreen(art, canvas, "FlightHud", motion);
    // Taps anywhere slam the ball: the HUD must not catch them.
    if (auto* group = screen.content->GetComponent<Engine::CanvasGroup>())
        group->blocksRaycasts = false;

    GameObject& panel = art.Widget("FlightPanel", *screen.content, {0.5f, 1.0f}, {0.0f, kPanelTop},
                                   kPanelSize, {0.5f, 1.0f});
    art.Box(panel, "panel", Shape::Panel);
    GameObject& distanceRow = art.Widget("DistanceRow", panel, {0.5f, 1.0f}, {0.0f, -14.0f},
                                         {500.0f, 104.0f}, {0.5f, 1.0f});
    Engine::TextLabel& distance = art.Term(
        "DistanceText", distanceRow, FlightHudController::DISTANCE_TERM, 80.0f, art.C("text_dark"));
    distance.GetMaterial().SetFloat(Engine::TextLabel::kOutlineWidth, 0.0f);
    // The number is a parameter of the localized term, so it can change without touching the
    // wording. Zero yards stands there until another value is set.
    auto& distanceParams = distance.GetGameObject().AddComponent<Engine::LocalizationParams>();
    distanceParams.SetParameterValue(FlightHudController::DISTANCE_PARAM,
                                     FlightHudController::FormatYards(0.0f));
    BuildGauge(art, panel);

    // The slams left, on a badge at the panel's right.
    GameObject& badge =
        art.Widget("SlamBadge", *screen.content, {0.5f, 1.0f},
                   {kPanelSize.x * 0.5f + 20.0f, kPanelTop - 14.0f}, kBadgeSize, {0.0f, 1.0f});
    // The badge's pivot is its upper left corner, so its left edge lies 540 / 2 + 20 = 290 from
    // the centre, 20 clear of the panel, and its top 36 below the content's top.
    art.Box(badge, "button", Shape::Wide);
    GameObject& slamText = art.Fill("SlamText", badge, {12.0f, 10.0f}, {-12.0f, -6.0f});
    Engine::TextLabel& slams = art.Term("SlamsText", slamText, FlightHudController::SLAMS_TERM,
                                        44.0f, art.C("text_light"));
    slams.GetMaterial().SetFloat(Engine::TextLabel::kOutlineWidth, 0.3f);
    auto& slamParams = slams.GetGameObject().AddComponent<Engine::LocalizationParams>();
    slamParams.SetParameterValue(FlightHudController::SLAMS_PARAM, "0");
    // Hidden from the start; the controller gets the badge below.
    badge.SetActive(false);

    auto& hud = screen.root->AddComponent<FlightHudController>();
    hud.SetMenuAnimator(screen.animator);
    hud.SetDistance(&distanceParams);
    hud.SetSlams(&slamParams);
    hud.SetSlamBadge(&badge);
}

}  // namespace Gorsefield
