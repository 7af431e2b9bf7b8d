/*
 * Builds the how-to screen: a dialog with four numbered cards side by side, each with a picture, a
 * title and a text. BuildHowToMenu makes the screen and dialog, then calls BuildCard once per card
 * with the function that draws its picture. Those builders share one signature and draw into the
 * card's sky area, taking sizes and positions from the same layout. Where drawn art is missing,
 * several of them fall back to plain shapes. The controller is added at the end and receives the
 * animator and back button.
 */
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/HowToMenuController.h"
#include "game/menus/MenuScreens.h"
#include "game/menus/MenuTerms.h"
#include "game/swing/CurvedTargetSetter.h"

namespace Gorsefield {

namespace {

constexpr const char* kLayout = "how_to";

// The meter's arc: value 0 at the left end, 1 at the right, as the swing's meter turns.
constexpr float kArcStart = 70.0f;
constexpr float kArcEnd = -70.0f;

// A piece of an arc: a widget whose pivot is the arc's centre, so turning it moves it along.
Engine::GameObject& OnArc(MenuArt& art, Engine::GameObject& hub, const std::string& name,
                          Engine::Vector2 size, float radius, float rotation) {
    // The pivot is counted in heights of the piece, from its bottom edge. With a radius of 300 and
    // a height of 40 it is -(300 - 20) / 40 = -7, which is 280 below the bottom edge and so 300
    // below the piece's middle. A height of zero would divide by zero.
    Engine::GameObject& o = art.Widget(name, hub, {0.5f, 0.5f}, {0.0f, 0.0f}, size,
                                       {0.5f, -(radius - size.y * 0.5f) / size.y});
    o.GetTransform().SetLocalRotation(rotation);
    return o;
}

// Markers share the arc's centre as their pivot: turning one moves it along the arc.
Engine::GameObject& ArtOnArc(MenuArt& art, Engine::GameObject& hub, const std::string& name,
                             const char* picture, float scale) {
    // The sprite brings its own pivot, so each picture has to be authored with its pivot at the
    // arc's centre. The scale, target and needle are given the same factor, which keeps them lined
    // up.
    Engine::Sprite sprite = art.Art(picture);
    const Engine::Vector2 size{sprite.Region().width * scale, sprite.Region().height * scale};
    Engine::GameObject& o = art.Widget(name, hub, {0.5f, 0.5f}, {0.0f, 0.0f}, size, sprite.Pivot());
    o.AddComponent<Engine::Image>(sprite).SetRaycastTarget(false);
    return o;
}

// A framed face of `colour` inside `o`, inset by `inset`.
void Framed(MenuArt& art, Engine::GameObject& o, const char* faceName, const std::string& colour,
            float inset) {
    // The whole of `o` is filled with the outline colour and the face covers all but a rim `inset`
    // wide.
    art.Flat(o, art.C("outline"));
    art.Flat(art.Fill(faceName, o, {inset, inset}, {-inset, -inset}), art.C(colour));
}

// Both branches have to set target and needle, because the loop at the end uses them without a
// check.
void BuildDemoMeter(MenuArt& art, const ScreenLayout& l, Engine::GameObject& picture) {
    Engine::GameObject& hub = art.Widget("DemoMeter", picture, {0.5f, 0.0f}, l, "DemoMeter");
    Engine::GameObject* target = nullptr;
    Engine::GameObject* needle = nullptr;
    // All three pictures are needed, so drawn and plain pieces are not mixed on one meter.
    if (art.HasArt("ui_meter_scale") && art.HasArt("ui_meter_target") &&
        art.HasArt("ui_meter_needle")) {
        const float scale = l.Number("DemoMeter", "artScale");
        ArtOnArc(art, hub, "Scale", "ui_meter_scale", scale);
        target = &ArtOnArc(art, hub, "PowerTarget", "ui_meter_target", scale);
        needle = &ArtOnArc(art, hub, "PowerStopper", "ui_meter_needle", scale);
    } else {
        // Plain pieces: segments along the arc, a gold target, a red needle on a hub.
        const float radius = l.Number("Arc", "radius");
        const int segments = static_cast<int>(l.Number("Arc", "segments"));
        for (int i = 0; i < segments; ++i) {
            // The half step aims at the middle of a segment. With 7 segments the first has v = 0.5
            // / 7, a rotation of 70 - 140 / 14 = 60 degrees, and the fourth has v = 0.5, which is
            // upright at 0.
            const float v = (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
            Engine::GameObject& edge =
                OnArc(art, hub, "Scale" + std::to_string(i + 1), l.Size("ArcSegment"), radius,
                      kArcStart + (kArcEnd - kArcStart) * v);
            Framed(art, edge, "Face", i % 2 == 0 ? "panel" : "panel_shade",
                   l.Number("ArcSegment", "inset"));
        }
        // The lift shifts the target outwards from the segments' radius. The rotation of 0 is just
        // a start, as the setter added below is the one to place it.
        target = &OnArc(art, hub, "PowerTarget", l.Size("ArcTarget"),
                        radius + l.Number("ArcTarget", "lift"), 0.0f);
        Framed(art, *target, "Face", "gold", l.Number("ArcTarget", "inset"));
        // Unlike the arc pieces, the needle pivots at its own foot, which lies on the hub, so it
        // is as long as the radius plus its reach.
        needle =
            &art.Widget("PowerStopper", hub, {0.5f, 0.5f}, {0.0f, 0.0f},
                        {l.Number("ArcNeedle", "width"), radius + l.Number("ArcNeedle", "reach")},
                        {0.5f, 0.0f});
        Framed(art, *needle, "Tip", "red", l.Number("ArcNeedle", "inset"));
        Engine::GameObject& cap =
            art.Widget("Hub", hub, {0.5f, 0.5f}, {0.0f, 0.0f}, l.Size("ArcHub"));
        art.Box(cap, "red", MenuArt::Shape::Round, 7.0f);
    }
    // The swing's own markers in their demonstration mode: a target placed once, a needle
    // sweeping for ever at the slowest speed.
    for (auto [marker, isStatic] : {std::pair{target, true}, std::pair{needle, false}}) {
        auto& setter = marker->AddComponent<CurvedTargetSetter>();
        setter.IsStatic = isStatic;
        setter.IsTutorial = true;
        // The same two angles place the plain segments, so a value falls on the same spot of the
        // scale for the markers and the arc.
        setter.SetArc(kArcStart, kArcEnd);
        setter.SetMarker(marker->GetComponent<Engine::RectTransform>());
    }
}

void BuildStagesPicture(MenuArt& art, const ScreenLayout& l, Engine::GameObject& picture) {
    // Seven stages, each stronger than the last.
    static const char* kColours[] = {"green_ok", "green_ok", "gold", "gold",
                                     "button",   "button",   "red"};
    const float width = l.Number("StageBars", "width");
    const float gap = l.Number("StageBars", "gap");
    // This is the middle of the first bar, three steps left of centre, so the fourth bar stands at
    // 0. With a width of 40 and a gap of 10 the bars run from -150 to 150. The 3, the loop's 7 and
    // the number of colours belong together.
    const float left = -3.0f * (width + gap);
    for (int i = 0; i < 7; ++i) {
        // With a base height of 50 and a step of 20, the bars grow from 50 to 170. Their pivot is
        // at the foot, so they share one base line.
        const float height =
            l.Number("StageBars", "height") + l.Number("StageBars", "step") * static_cast<float>(i);
        Engine::GameObject& bar =
            art.Widget("Stage" + std::to_string(i + 1), picture, {0.5f, 0.0f},
                       {left + static_cast<float>(i) * (width + gap), l.Number("StageBars", "y")},
                       {width, height}, {0.5f, 0.0f});
        art.Box(bar, kColours[i], MenuArt::Shape::Flat, 6.0f);
        bar.GetComponent<Engine::Image>()->SetRaycastTarget(false);
    }
    Engine::GameObject& counter =
        art.Widget("StageCount", picture, {0.0f, 1.0f}, l, "StageCount", {0.0f, 1.0f});
    // The escape takes exactly four hex digits, so this is the multiplication sign followed by a
    // plain 7. The text is fixed and has to follow the number of bars by hand.
    art.Label("StageCountText", counter, "\u00D77", l.Font("StageCount"), art.C("text_light"),
              Engine::TextLabel::Alignment::UpperLeft);
}

void BuildFlightPicture(MenuArt& art, const ScreenLayout& l, Engine::GameObject& picture) {
    // As wide as the picture's layout size, which is also the size of the sky area that BuildCard
    // passes in.
    Engine::GameObject& ground =
        art.Widget("Ground", picture, {0.5f, 0.0f}, {0.0f, 0.0f},
                   {l.Size("Picture").x, l.Number("FlightGround", "height")}, {0.5f, 0.0f});
    art.Picture(ground, "ground_fairway", art.C("grass"));
    // The flag the ball is heading for.
    Engine::GameObject& pole =
        art.Widget("FlagPole", picture, {0.5f, 0.0f}, l, "FlagPole", {0.5f, 0.0f});
    Engine::GameObject& cloth = art.Widget("FlagCloth", picture, {0.5f, 0.0f}, l, "FlagCloth");
    // The cloth's art decides for the pole as well.
    if (art.HasArt("flag_cloth")) {
        art.Picture(pole, "flag_pole", art.C("outline"));
        art.Picture(cloth, "flag_cloth", art.C("gold")).SetColor(art.C("gold"));
    } else {
        art.Flat(pole, art.C("outline"));
        art.Flat(cloth, art.C("gold"));
    }
    // The ball's path: a dotted arc, the ball at its end about to drop in.
    const int dots = static_cast<int>(l.Number("BallPath", "dots"));
    const Engine::Vector2 from = l.Pair("BallPath", "from");
    const float span = l.Number("BallPath", "span");
    const float rise = l.Number("BallPath", "rise");
    for (int i = 0; i < dots; ++i) {
        // Runs from 0 at the first dot to 1 at the last. The layout has to ask for at least two
        // dots, since one would divide by zero.
        const float t = static_cast<float>(i) / static_cast<float>(dots - 1);
        const float x = from.x + span * t;
        // The factor 4t(1 - t) is 0 at both ends and 1 in the middle, so `rise` is the true height
        // of the arc. Starting at y 20 with a rise of 100, the path is at 95 for t = 0.25, peaks
        // at 120 and ends at 20 again.
        const float y = from.y + rise * 4.0f * t * (1.0f - t);
        const float size = l.Number("BallPath", i == dots - 1 ? "ball" : "dot");
        Engine::GameObject& dot =
            art.Widget("Path" + std::to_string(i + 1), picture, {0.5f, 0.0f}, {x, y}, {size, size});
        if (art.HasArt("ball")) {
            // The trail reuses the ball's picture, smaller or larger by the layout and slightly
            // see-through, so that the solid last one reads as the ball itself.
            art.Picture(dot, "ball", art.C("text_light"))
                .SetColor(Engine::Color::White().WithAlpha(i == dots - 1 ? 1.0f : 0.75f));
        } else {
            art.Label("Dot", dot, "\u25CF", size, art.C("text_light"));
        }
    }
}

// One key or button of the controls picture: a light key cap (a tap, the space bar, the
// arrows, Esc), or a round pad button.
struct ControlCap {
    const char* symbol;
    const char* colour;  // a round pad button's colour; null for a key cap
    float scale = 1.0f;  // of the grid's font: the font draws some symbols small
};

void BuildControlsPicture(MenuArt& art, const ScreenLayout& l, Engine::GameObject& picture) {
    // Rows: the pointer, the keyboard, a gamepad. Columns: play (tap, stop the needle, slam),
    // move between buttons, go back (the pointer's is the screen's back button).
    static const ControlCap kRows[3][3] = {
        {{"\u25C9", nullptr}, {"\u25C9", nullptr}, {"\u2190", "button_alt"}},
        {{"\u25AC", nullptr, 1.3f}, {"\u2191\u2193", nullptr}, {"Esc", nullptr}},
        {{"A", "green_ok"}, {"\u271A", nullptr}, {"B", "red"}},
    };
    // Despite their names, these two entries are the distances between neighbouring cells, not
    // counts; the grid is fixed at three by three.
    const float column = l.Number("ControlGrid", "columns");
    const float row = l.Number("ControlGrid", "rows");
    const float font = l.Font("ControlGrid");
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const ControlCap& cap = kRows[r][c];
            // Centres the grid on the picture, with row 0 at the top because y grows upwards. With
            // distances of 100 and 60, the top right cell sits at (100, 60) and is named
            // Control13.
            const Engine::Vector2 at{static_cast<float>(c - 1) * column,
                                     static_cast<float>(1 - r) * row};
            const std::string name = "Control" + std::to_string(r + 1) + std::to_string(c + 1);
            Engine::GameObject& o = art.Widget(name, picture, {0.5f, 0.5f}, at,
                                               l.Size(cap.colour ? "PadButton" : "KeyCap"));
            // A null colour selects the whole key cap look: its size, light panel, square shape
            // and dark symbol. A colour gives the round button with a light symbol.
            art.Box(o, cap.colour ? cap.colour : "panel",
                    cap.colour ? MenuArt::Shape::Round : MenuArt::Shape::Square, 6.0f)
                .SetRaycastTarget(false);
            art.Label("Symbol", o, cap.symbol, font * cap.scale,
                      cap.colour ? art.C("text_light") : art.C("text_dark"));
        }
    }
}

using PictureBuilder = void (*)(MenuArt&, const ScreenLayout&, Engine::GameObject&);

// Used to centre the row, so it has to equal the number of BuildCard calls in BuildHowToMenu.
constexpr int kCards = 4;

// Cards count from 1. With a spacing of 400, number - 2.5 puts them at -600, -200, 200 and 600.
// The picture builder is called in the middle, once the area it draws into exists.
void BuildCard(MenuArt& art, const ScreenLayout& l, Engine::GameObject& panel, int number,
               const char* titleTerm, const char* textTerm, PictureBuilder picture) {
    // Side by side around the panel's middle.
    const float x =
        (static_cast<float>(number) - (kCards + 1) * 0.5f) * l.Number("Card", "spacing");
    Engine::GameObject& card = art.Widget("Step" + std::to_string(number), panel, {0.5f, 0.5f},
                                          {x, l.Number("Card", "y")}, l.Size("Card"));
    art.Box(card, "cloud", MenuArt::Shape::Card);
    // Box has to come first, as it supplies the Image fetched here.
    card.GetComponent<Engine::Image>()->SetRaycastTarget(false);

    const Engine::Vector2 pictureSize = l.Size("Picture");
    const float frameEdge = l.Number("Picture", "frame");
    // `top` measures down to the picture, and the frame reaches beyond it. For a picture of 300 by
    // 200 with a top of 30 and an edge of 6, the middle lies at -130 and the frame is 312 by 212,
    // starting 24 below the card's top. The sky's inset then restores 300 by 200.
    Engine::GameObject& frame = art.Widget(
        "Picture", card, {0.5f, 1.0f}, {0.0f, -l.Number("Picture", "top") - pictureSize.y * 0.5f},
        pictureSize + Engine::Vector2{2.0f * frameEdge, 2.0f * frameEdge});
    art.Flat(frame, art.C("outline"));
    Engine::GameObject& sky =
        art.Fill("Sky", frame, {frameEdge, frameEdge}, {-frameEdge, -frameEdge});
    art.Flat(sky, art.C("sky"));
    picture(art, l, sky);

    Engine::GameObject& badge = art.Widget("Number", card, {0.0f, 1.0f}, l, "Number");
    art.Box(badge, "button", MenuArt::Shape::Round, 7.0f);
    badge.GetComponent<Engine::Image>()->SetRaycastTarget(false);
    art.Label("NumberText", badge, std::to_string(number), l.Font("Number"), art.C("text_light"));

    Engine::GameObject& title = art.Widget("StepTitle", card, {0.5f, 0.5f}, l, "StepTitle");
    art.Term("StepTitleText", title, titleTerm, l.Font("StepTitle"), art.C("button"));
    Engine::GameObject& text = art.Widget("StepText", card, {0.5f, 0.5f}, l, "StepText");
    art.Paragraph("StepTextBody", text, textTerm, l.Font("StepText"))
        .SetAlignment(Engine::TextLabel::Alignment::UpperCenter);
}

}  // namespace

// The cards go into the dialog's panel, which sits in the screen's content, while the controller
// is attached to the screen's root. The returned reference points to that component, so it is
// valid as long as the root keeps it.
HowToMenuController& BuildHowToMenu(MenuArt& art, Engine::GameObject& layer) {
    const ScreenLayout& l = art.Layout(kLayout);
    ScreenParts s = MakeScreen(art, layer, "HowToMenuController", {});
    DialogParts d = MakeDialog(art, *s.content, MenuTerms::HOWTO_TITLE, l.Size("Panel"));
    BuildCard(art, l, *d.panel, 1, MenuTerms::HOWTO_STEP_1_TITLE, MenuTerms::HOWTO_STEP_1_TEXT,
              BuildDemoMeter);
    BuildCard(art, l, *d.panel, 2, MenuTerms::HOWTO_STEP_2_TITLE, MenuTerms::HOWTO_STEP_2_TEXT,
              BuildStagesPicture);
    BuildCard(art, l, *d.panel, 3, MenuTerms::HOWTO_STEP_3_TITLE, MenuTerms::HOWTO_STEP_3_TEXT,
              BuildFlightPicture);
    BuildCard(art, l, *d.panel, 4, MenuTerms::HOWTO_CONTROLS_TITLE, MenuTerms::HOWTO_CONTROLS_TEXT,
              BuildControlsPicture);

    auto& menu = s.root->AddComponent<HowToMenuController>();
    menu.SetMenuAnimator(s.animator);
    menu.SetBackButton(d.backButton);
    return menu;
}

}  // namespace Gorsefield
