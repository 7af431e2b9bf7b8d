#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/MenuScreens.h"
#include "game/menus/MenuTerms.h"
#include "game/swing/CurvedTargetSetter.h"

namespace Gorsefield {

namespace {

constexpr Engine::Vector2 kCardSize{500.0f, 630.0f};
constexpr float kCardSpacing = 545.0f;
constexpr Engine::Vector2 kPictureSize{440.0f, 290.0f};

// The meter's arc: value 0 at the left end, 1 at the right.
constexpr float kArcStart = 70.0f;
constexpr float kArcEnd = -70.0f;
constexpr int kArcSegments = 15;
constexpr float kArcRadius = 175.0f;

Engine::Image& FlatImage(Engine::GameObject& o, Engine::Color color) {
    auto& image = o.AddComponent<Engine::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

// A piece of an arc: a widget whose pivot is the arc's centre, so turning it moves it along.
Engine::GameObject& OnArc(MenuArt& art, Engine::GameObject& hub, const std::string& name,
                          Engine::Vector2 size, float radius, float rotation) {
    Engine::GameObject& o = art.Widget(name, hub, {0.5f, 0.5f}, {0.0f, 0.0f}, size,
                                       {0.5f, -(radius - size.y * 0.5f) / size.y});
    o.GetTransform().SetLocalRotation(rotation);
    return o;
}

// Markers share the arc's centre as their pivot: turning one moves it along the arc.
Engine::GameObject& ArtOnArc(MenuArt& art, Engine::GameObject& hub, const std::string& name,
                             const char* picture, float scale) {
    Engine::Sprite sprite = art.Art(picture);
    const Engine::Vector2 size{sprite.Region().width * scale, sprite.Region().height * scale};
    Engine::GameObject& o = art.Widget(name, hub, {0.5f, 0.5f}, {0.0f, 0.0f}, size, sprite.Pivot());
    o.AddComponent<Engine::Image>(sprite).SetRaycastTarget(false);
    return o;
}

void BuildDemoMeter(MenuArt& art, Engine::GameObject& picture) {
    Engine::GameObject& hub =
        art.Widget("DemoMeter", picture, {0.5f, 0.0f}, {0.0f, 46.0f}, {10.0f, 10.0f});
    Engine::GameObject* target = nullptr;
    Engine::GameObject* needle = nullptr;
    if (art.HasArt("ui_meter_scale") && art.HasArt("ui_meter_target") &&
        art.HasArt("ui_meter_needle")) {
        constexpr float scale = 0.46f;
        ArtOnArc(art, hub, "Scale", "ui_meter_scale", scale);
        target = &ArtOnArc(art, hub, "PowerTarget", "ui_meter_target", scale);
        needle = &ArtOnArc(art, hub, "PowerStopper", "ui_meter_needle", scale);
    } else {
        // Plain pieces: segments along the arc, a gold target, a red needle on a hub.
        for (int i = 0; i < kArcSegments; ++i) {
            const float v = (static_cast<float>(i) + 0.5f) / kArcSegments;
            Engine::GameObject& edge =
                OnArc(art, hub, "Scale" + std::to_string(i + 1), {46.0f, 56.0f}, kArcRadius,
                      kArcStart + (kArcEnd - kArcStart) * v);
            FlatImage(edge, art.C("outline"));
            FlatImage(art.Fill("Face", edge, {5.0f, 5.0f}, {-5.0f, -5.0f}),
                      art.C(i % 2 == 0 ? "panel" : "panel_shade"));
        }
        target = &OnArc(art, hub, "PowerTarget", {44.0f, 92.0f}, kArcRadius + 4.0f, 0.0f);
        FlatImage(*target, art.C("outline"));
        FlatImage(art.Fill("Face", *target, {6.0f, 6.0f}, {-6.0f, -6.0f}), art.C("gold"));
        needle = &art.Widget("PowerStopper", hub, {0.5f, 0.5f}, {0.0f, 0.0f},
                             {22.0f, kArcRadius + 40.0f}, {0.5f, 0.0f});
        FlatImage(*needle, art.C("outline"));
        FlatImage(art.Fill("Tip", *needle, {5.0f, 5.0f}, {-5.0f, -5.0f}), art.C("red"));
        Engine::GameObject& cap =
            art.Widget("Hub", hub, {0.5f, 0.5f}, {0.0f, 0.0f}, {56.0f, 56.0f});
        art.Box(cap, "red", MenuArt::Shape::Round, 7.0f);
    }
    // The swing's own markers in their demonstration mode: a target placed once, a needle
    // sweeping for ever at the slowest speed.
    for (auto [marker, isStatic] : {std::pair{target, true}, std::pair{needle, false}}) {
        auto& setter = marker->AddComponent<CurvedTargetSetter>();
        setter.IsStatic = isStatic;
        setter.IsTutorial = true;
        setter.SetArc(kArcStart, kArcEnd);
        setter.SetMarker(marker->GetComponent<Engine::RectTransform>());
    }
}

void BuildStagesPicture(MenuArt& art, Engine::GameObject& picture) {
    // Seven stages, each stronger than the last.
    static const char* kColours[] = {"green_ok", "green_ok", "gold", "gold",
                                     "button",   "button",   "red"};
    constexpr float width = 44.0f;
    constexpr float gap = 12.0f;
    const float left = -3.0f * (width + gap);
    for (int i = 0; i < 7; ++i) {
        const float height = 50.0f + 30.0f * static_cast<float>(i);
        Engine::GameObject& bar = art.Widget("Stage" + std::to_string(i + 1), picture, {0.5f, 0.0f},
                                             {left + static_cast<float>(i) * (width + gap), 36.0f},
                                             {width, height}, {0.5f, 0.0f});
        art.Box(bar, kColours[i], MenuArt::Shape::Flat, 6.0f);
        bar.GetComponent<Engine::Image>()->SetRaycastTarget(false);
    }
    Engine::GameObject& counter = art.Widget("StageCount", picture, {0.0f, 1.0f}, {24.0f, -24.0f},
                                             {160.0f, 70.0f}, {0.0f, 1.0f});
    art.Label("StageCountText", counter, "\u00D77", 60.0f, art.C("text_light"),
              Engine::TextLabel::Alignment::UpperLeft);
}

void BuildFlightPicture(MenuArt& art, Engine::GameObject& picture) {
    Engine::GameObject& ground = art.Widget("Ground", picture, {0.5f, 0.0f}, {0.0f, 0.0f},
                                            {kPictureSize.x, 60.0f}, {0.5f, 0.0f});
    if (art.HasArt("ground_fairway")) {
        auto& image = ground.AddComponent<Engine::Image>(art.Art("ground_fairway"));
        image.SetRaycastTarget(false);
    } else {
        FlatImage(ground, art.C("grass"));
    }
    // The flag the ball is heading for.
    Engine::GameObject& pole = art.Widget("FlagPole", picture, {0.5f, 0.0f}, {150.0f, 50.0f},
                                          {14.0f, 170.0f}, {0.5f, 0.0f});
    Engine::GameObject& cloth =
        art.Widget("FlagCloth", picture, {0.5f, 0.0f}, {192.0f, 168.0f}, {90.0f, 56.0f});
    if (art.HasArt("flag_cloth")) {
        pole.AddComponent<Engine::Image>(art.Art("flag_pole")).SetRaycastTarget(false);
        auto& c = cloth.AddComponent<Engine::Image>(art.Art("flag_cloth"));
        c.SetColor(art.C("gold"));
        c.SetRaycastTarget(false);
    } else {
        FlatImage(pole, art.C("outline"));
        FlatImage(cloth, art.C("gold"));
    }
    // The ball's path: a dotted arc, the ball at its end about to drop in.
    constexpr int dots = 9;
    for (int i = 0; i < dots; ++i) {
        const float t = static_cast<float>(i) / (dots - 1);
        const float x = -180.0f + 300.0f * t;
        const float y = 70.0f + 170.0f * 4.0f * t * (1.0f - t);
        const float size = i == dots - 1 ? 44.0f : 18.0f;
        Engine::GameObject& dot =
            art.Widget("Path" + std::to_string(i + 1), picture, {0.5f, 0.0f}, {x, y}, {size, size});
        if (art.HasArt("ball")) {
            auto& image = dot.AddComponent<Engine::Image>(art.Art("ball"));
            image.SetColor(Engine::Color::White().WithAlpha(i == dots - 1 ? 1.0f : 0.75f));
            image.SetRaycastTarget(false);
        } else {
            art.Label("Dot", dot, "\u25CF", size, art.C("text_light"));
        }
    }
}

void BuildCard(MenuArt& art, Engine::GameObject& panel, int number, const char* titleTerm,
               const char* textTerm, void (*picture)(MenuArt&, Engine::GameObject&)) {
    const float x = static_cast<float>(number - 2) * kCardSpacing;
    Engine::GameObject& card =
        art.Widget("Step" + std::to_string(number), panel, {0.5f, 0.5f}, {x, -62.0f}, kCardSize);
    art.Box(card, "cloud", MenuArt::Shape::Card);
    card.GetComponent<Engine::Image>()->SetRaycastTarget(false);

    Engine::GameObject& frame =
        art.Widget("Picture", card, {0.5f, 1.0f}, {0.0f, -30.0f - kPictureSize.y * 0.5f},
                   kPictureSize + Engine::Vector2{12.0f, 12.0f});
    FlatImage(frame, art.C("outline"));
    Engine::GameObject& sky = art.Fill("Sky", frame, {6.0f, 6.0f}, {-6.0f, -6.0f});
    FlatImage(sky, art.C("sky"));
    picture(art, sky);

    Engine::GameObject& badge =
        art.Widget("Number", card, {0.0f, 1.0f}, {18.0f, -18.0f}, {92.0f, 92.0f});
    art.Box(badge, "button", MenuArt::Shape::Round, 7.0f);
    badge.GetComponent<Engine::Image>()->SetRaycastTarget(false);
    art.Label("NumberText", badge, std::to_string(number), 60.0f, art.C("text_light"));

    Engine::GameObject& title =
        art.Widget("StepTitle", card, {0.5f, 0.5f}, {0.0f, -50.0f}, {470.0f, 70.0f});
    art.Term("StepTitleText", title, titleTerm, 46.0f, art.C("button"));
    Engine::GameObject& text =
        art.Widget("StepText", card, {0.5f, 0.5f}, {0.0f, -200.0f}, {440.0f, 220.0f});
    art.Paragraph("StepTextBody", text, textTerm, 31.0f)
        .SetAlignment(Engine::TextLabel::Alignment::UpperCenter);
}

}  // namespace

HowToMenuController& BuildHowToMenu(MenuArt& art, Engine::GameObject& layer) {
    ScreenParts s = MakeScreen(art, layer, "HowToMenuController", {});
    DialogParts d = MakeDialog(art, *s.content, MenuTerms::HOWTO_TITLE, {1700.0f, 900.0f});
    BuildCard(art, *d.panel, 1, MenuTerms::HOWTO_STEP_1_TITLE, MenuTerms::HOWTO_STEP_1_TEXT,
              BuildDemoMeter);
    BuildCard(art, *d.panel, 2, MenuTerms::HOWTO_STEP_2_TITLE, MenuTerms::HOWTO_STEP_2_TEXT,
              BuildStagesPicture);
    BuildCard(art, *d.panel, 3, MenuTerms::HOWTO_STEP_3_TITLE, MenuTerms::HOWTO_STEP_3_TEXT,
              BuildFlightPicture);

    auto& menu = s.root->AddComponent<HowToMenuController>();
    menu.SetMenuAnimator(s.animator);
    menu.SetBackButton(d.backButton);
    return menu;
}

}  // namespace Gorsefield
