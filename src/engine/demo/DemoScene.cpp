/*
 * Builds the demo scene in code: first the landscape with its camera, sprites and particles, then
 * the canvas with its widgets. A Builder carries the runtime, palette and atlas through both steps
 * and has helpers for the recurring object set-ups. BuildUi ends by creating a DemoController,
 * handing it the widgets it drives and attaching two buttons to it. The world has to come first,
 * because the star burst is hung under the balloon found by name.
 */
#include "engine/demo/DemoScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/demo/DemoBehaviours.h"
#include "engine/math/Mathf.h"
#include "engine/platform/AppIdentity.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/render/Camera.h"
#include "engine/render/Palette.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"

namespace Engine {
namespace {

constexpr const char* kAtlas = "demo/demo";

// Lives just for the length of BuildDemoScene. It refers to the runtime and the atlas without
// owning them, but holds its own palette, which is loaded after the Builder is made and before a
// colour is asked for.
struct Builder {
    Runtime& rt;
    Palette palette;
    const SpriteAtlas& atlas;

    Color C(const char* name) const { return palette.Get(name); }

    // Scales x and y alike and leaves z at 1; a caller that wants another shape sets the scale
    // again on the returned object, as the hills do.
    GameObject& WorldSprite(const std::string& name, const char* sprite, Vector3 at, float scale,
                            const char* layer, int order) {
        GameObject& o = rt.CreateObject(name);
        o.GetTransform().SetLocalPosition(at);
        o.GetTransform().SetLocalScale({scale, scale, 1.0f});
        auto& r = o.AddComponent<SpriteRenderer>(atlas.GetSprite(sprite));
        r.SetSortingLayerName(layer);
        r.SetSortingOrder(order);
        return o;
    }

    // The anchor is a single point of the parent, and the pivot is the centre unless given.
    // Callers that need the widget to span its parent change the anchors afterwards.
    GameObject& Widget(const std::string& name, Transform& parent, Vector2 anchor, Vector2 pos,
                       Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
        GameObject& o = rt.CreateObject(name, &parent);
        o.AddComponent<RectTransform>().Place(anchor, pos, size, pivot);
        return o;
    }

    // The text fills its parent at first, which suits a button caption; other callers replace that
    // rectangle with Place or a Stretch with margins. Being no raycast target, the text does not
    // stand between the pointer and the widget under it.
    TextLabel& Label(const std::string& name, Transform& parent, std::string text, float size,
                     Color color, TextLabel::Alignment align = TextLabel::Alignment::MiddleCenter) {
        GameObject& o = rt.CreateObject(name, &parent);
        o.AddComponent<RectTransform>().Stretch();
        auto& t = o.AddComponent<TextLabel>(std::move(text));
        t.SetFontSize(size);
        t.SetColor(color);
        t.SetAlignment(align);
        t.SetRaycastTarget(false);
        return t;
    }

    Image& Panel(GameObject& o, Color color) {
        auto& img = o.AddComponent<Image>(atlas.GetSprite("panel"));
        img.SetType(Image::Type::Sliced);
        img.SetColor(color);
        return img;
    }

    // The caption is a child named after the button with "Text" added, so "StarsButton" gets
    // "StarsButtonText". The button comes back with no click handler; attaching one is up to the
    // caller.
    Button& MakeButton(const std::string& name, Transform& parent, Vector2 anchor, Vector2 pos,
                       Vector2 size, Color color, std::string text) {
        GameObject& o = Widget(name, parent, anchor, pos, size);
        auto& img = o.AddComponent<Image>(atlas.GetSprite("button"));
        img.SetType(Image::Type::Sliced);
        img.SetColor(color);
        auto& b = o.AddComponent<Button>();
        TextLabel& t =
            Label(name + "Text", o.GetTransform(), std::move(text), 34.0f, C("text_light"));
        t.SetBold(true);
        t.GetMaterial().SetColor(TextLabel::kOutlineColor, C("outline"));
        t.GetMaterial().SetFloat(TextLabel::kOutlineWidth, 0.35f);
        return b;
    }
};

// Describes the side panel's slide. Play leads to "Show" and Stop to "Hide", and DemoController
// keeps the two flags opposite to each other.
std::shared_ptr<const AnimatorController> PanelController() {
    auto c = std::make_shared<AnimatorController>();
    // Play starts true, so the panel comes in without a press. This matches panelShown_, which
    // also starts true: the first press of the button then sets Stop and sends the panel out.
    c->parameters = {{"Play", true}, {"Stop", false}};
    // The last key sits at 0.5, the same as the state's length, so a change to one needs the other
    // changed too.
    const auto slide = [](const char* name, float from, float to) {
        return MakeState(
            name, 0.5f,
            {FloatTrack("position.x", {{0.0f, from, Easing::Ease::CubicOut}, {0.5f, to}})});
    };
    // 700 is more than the panel's width of 560 plus its inset of 40, so the hidden panel lies
    // wholly beyond the right edge. "Hidden" has the same value at both ends and therefore holds
    // still.
    c->states = {slide("Hidden", 700.0f, 700.0f), slide("Show", 700.0f, 0.0f),
                 slide("Hide", 0.0f, 700.0f)};
    c->defaultState = "Hidden";
    c->transitions = {{"", "Show", {{"Play", true}, {"Stop", false}}},
                      {"", "Hide", {{"Stop", true}}}};
    std::string error;
    // A failed check is logged and the controller is returned all the same.
    if (!c->Validate(error)) Log::Error("DEMO - panel animation: " + error);
    return c;
}

// A short rising blip, made here so the demo needs no sound file.
std::shared_ptr<const AudioClip> BlipClip() {
    constexpr int rate = 22050;
    // A sixth of a second: 22050 / 6 gives 3675 samples.
    std::vector<std::int16_t> samples(rate / 6);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        // Falls in a straight line from 1 to 1/3675 at the last sample, so the sound ends without
        // a click.
        const float envelope = 1.0f - static_cast<float>(i) / static_cast<float>(samples.size());
        // Multiplied by t again inside the sine, so the pitch heard is the slope of the phase, 660
        // + 2400t: it climbs from 660 Hz to about 1060 Hz at the end, while freq itself reaches
        // 860.
        const float freq = 660.0f + 1200.0f * t;
        // The peak of 9000 stays well inside the 16-bit limit of 32767, so the cast cannot
        // overflow.
        samples[i] =
            static_cast<std::int16_t>(std::sin(2.0f * Mathf::PI * freq * t) * envelope * 9000.0f);
    }
    return AudioClip::FromSamples("blip", rate, 1, std::move(samples));
}

// Creates the landscape from back to front. The name "Balloon" matters beyond this function:
// BuildUi looks it up.
void BuildWorld(Builder& b) {
    Runtime& rt = b.rt;
    // These are the layer names that the sprites and both particle systems use; within a layer the
    // sorting order decides, as with hills 0, ground 1 and trees 2.
    rt.GetSubsystem<Renderer>().SetSortingLayers({"Background", "Default", "Foreground"});

    GameObject& camObject = rt.CreateObject("MainCamera");
    camObject.SetTag("MainCamera");
    camObject.GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto& cam = camObject.AddComponent<Camera>();
    cam.SetOrthographicSize(5.4f);
    cam.SetBackgroundColor(b.C("sky"));

    b.WorldSprite("Sun", "sun", {-7.2f, 3.3f, 0.0f}, 1.0f, "Background", 0);
    // The two tuples must have the same type for the braced list to deduce, so each number needs
    // its f suffix.
    for (const auto& [name, x, y, s, speed] : {std::tuple{"CloudA", -2.0f, 3.6f, 1.0f, 0.35f},
                                               std::tuple{"CloudB", 5.0f, 2.6f, 0.8f, 0.2f}}) {
        GameObject& c = b.WorldSprite(name, "cloud", {x, y, 0.0f}, s, "Background", 1);
        // The wrap width stays at Drifter's default of 12. CloudA, starting at x = -2, has 14
        // units to go and first wraps after 40 seconds; a full crossing of 24 units takes CloudB
        // 120 seconds.
        c.AddComponent<Drifter>().speed = speed;
    }
    GameObject& hill = b.WorldSprite("Hills", "hill", {0.0f, -3.8f, 0.0f}, 1.0f, "Default", 0);
    // Replaces the even scale from WorldSprite with a wide, lower one.
    hill.GetTransform().SetLocalScale({2.7f, 1.4f, 1.0f});
    GameObject& ground = b.WorldSprite("Ground", "ground", {0.0f, -3.3f, 0.0f}, 1.0f, "Default", 1);
    auto* groundRenderer = ground.GetComponent<SpriteRenderer>();
    // Tiled mode repeats the sprite over the size set next instead of stretching it.
    groundRenderer->SetDrawMode(SpriteRenderer::DrawMode::Tiled);
    groundRenderer->SetSize({22.0f, 2.2f});
    b.WorldSprite("TreeLeft", "tree", {-4.6f, -3.5f, 0.0f}, 1.0f, "Default", 2);
    GameObject& right = b.WorldSprite("TreeRight", "tree", {7.6f, -3.6f, 0.0f}, 0.8f, "Default", 2);
    right.GetComponent<SpriteRenderer>()->SetFlipX(true);
    GameObject& balloon =
        b.WorldSprite("Balloon", "balloon", {1.2f, 0.4f, 0.0f}, 1.0f, "Foreground", 0);
    // Bobber takes its rest point from the local position in Start, so the balloon has to be
    // placed before that.
    balloon.AddComponent<Bobber>();

    ParticleSystemConfig sparkles;
    // At 14 a second, living 1.2 to 2 seconds, some 17 to 28 sparkles are in the air at once.
    sparkles.emissionRate = 14.0f;
    sparkles.lifetime = {1.2f, 2.0f};
    sparkles.startSpeed = {0.3f, 0.8f};
    sparkles.startSize = {0.12f, 0.28f};
    sparkles.startColorMin = b.C("gold");
    sparkles.startColorMax = b.C("text_light");
    // Full strength for the first 70 percent of a particle's life, then a fade to clear, so
    // sparkles do not vanish abruptly.
    sparkles.colorOverLife = {
        {0.0f, Color::White()}, {0.7f, Color::White()}, {1.0f, Color::White().WithAlpha(0.0f)}};
    sparkles.sizeEnd = 0.3f;
    sparkles.direction = -90.0f;
    sparkles.spread = 70.0f;
    sparkles.gravity = {0.0f, -0.4f};
    // A fixed seed rather than a varying one, so that the random choices repeat from run to run.
    sparkles.seed = 7;
    // As a child of the balloon, the emitter follows its bobbing and tilting, 1.2 units below its
    // centre.
    GameObject& trail = rt.CreateObject("Sparkles", &balloon.GetTransform());
    trail.GetTransform().SetLocalPosition({0.0f, -1.2f, 0.0f});
    auto& trailPs = trail.AddComponent<ParticleSystem>(sparkles);
    trailPs.SetSortingLayerName("Foreground");
    // One above the balloon's order of 0 in the same layer; the star burst takes 2.
    trailPs.SetSortingOrder(1);
}

// Hangs the widgets under one canvas, then joins them to the DemoController. References such as
// animator, fillImg and toggle are kept along the way because the wiring at the end needs them.
void BuildUi(Builder& b) {
    Runtime& rt = b.rt;
    GameObject& canvasObject = rt.CreateObject("Canvas");
    canvasObject.AddComponent<Canvas>();
    Transform& root = canvasObject.GetTransform();

    TextLabel& title = b.Label("Title", root, CurrentAppIdentity().windowTitle + " engine", 76.0f,
                               b.C("text_light"));
    // Replaces the rectangle from Label, which would spread the title over the whole canvas.
    title.GetGameObject().GetComponent<RectTransform>()->Place({0.5f, 1.0f}, {0.0f, -70.0f},
                                                               {1400.0f, 120.0f});
    title.SetBold(true);
    title.GetMaterial().SetColor(TextLabel::kOutlineColor, b.C("outline"));
    title.GetMaterial().SetFloat(TextLabel::kOutlineWidth, 0.3f);
    title.GetMaterial().SetColor(TextLabel::kGlowColor, b.C("glow"));
    title.GetMaterial().SetFloat(TextLabel::kGlowPower, 0.5f);

    // Two languages side by side.
    GameObject& greet = b.Widget("GreetingPanel", root, {0.0f, 1.0f}, {40.0f, -330.0f},
                                 {700.0f, 330.0f}, {0.0f, 1.0f});
    b.Panel(greet, b.C("panel"));
    TextLabel& en = b.Label("EnglishText", greet.GetTransform(),
                            "Hello! Press \"Stars\" to make a shower of stars.", 40.0f,
                            b.C("text_dark"), TextLabel::Alignment::UpperLeft);
    // The margins split the 330-high panel into two bands of 130: English from 170 to 300 above
    // the bottom edge, French from 30 to 160. Changing the panel's height means changing both
    // pairs.
    en.GetGameObject().GetComponent<RectTransform>()->Stretch({36.0f, 170.0f}, {-36.0f, -30.0f});
    TextLabel& fr = b.Label("FrenchText", greet.GetTransform(),
                            "Bonjour ! Appuyez sur « Étoiles » pour une pluie d'étoiles.", 40.0f,
                            b.C("button_alt_shade"), TextLabel::Alignment::UpperLeft);
    fr.GetGameObject().GetComponent<RectTransform>()->Stretch({36.0f, 30.0f}, {-36.0f, -170.0f});

    // Meters: a bar filling left to right and a radial timer.
    GameObject& bar =
        b.Widget("ProgressBar", root, {0.0f, 0.0f}, {40.0f, 230.0f}, {700.0f, 70.0f}, {0.0f, 0.5f});
    b.Panel(bar, b.C("outline"));
    // Leaves an even rim of 12 around the fill: (700 - 676) / 2 across and (70 - 46) / 2 in
    // height.
    GameObject& fill = b.Widget("ProgressFill", bar.GetTransform(), {0.0f, 0.5f}, {12.0f, 0.0f},
                                {676.0f, 46.0f}, {0.0f, 0.5f});
    auto& fillImg = fill.AddComponent<Image>();
    fillImg.SetColor(b.C("green_ok"));
    // The rectangle keeps its size; DemoController changes the fill amount in each Update.
    fillImg.SetType(Image::Type::Filled);
    fillImg.SetFillMethod(FillMethod::Horizontal);
    fillImg.SetRaycastTarget(false);

    // The centre sits 100 in from the corner and half the size is 70, which leaves a gap of 30 to
    // both edges.
    GameObject& ring = b.Widget("Timer", root, {1.0f, 1.0f}, {-100.0f, -100.0f}, {140.0f, 140.0f});
    auto& ringImg = ring.AddComponent<Image>(b.atlas.GetSprite("ring"));
    ringImg.SetType(Image::Type::Filled);
    ringImg.SetFillMethod(FillMethod::Radial360);
    ringImg.SetFillOrigin(FillOrigin::Top);
    ringImg.SetColor(b.C("gold"));

    // Buttons along the bottom: one disabled, one toggle.
    Button& stars = b.MakeButton("StarsButton", root, {0.5f, 0.0f}, {-480.0f, 100.0f},
                                 {320.0f, 130.0f}, b.C("button"), "Stars\nÉtoiles");
    // The button centres are 360 apart and each is 320 wide, leaving gaps of 40. The sound toggle,
    // 240 wide at 560, begins at 440 and keeps the same gap after the locked button, which ends at
    // 400.
    Button& panelButton = b.MakeButton("PanelButton", root, {0.5f, 0.0f}, {-120.0f, 100.0f},
                                       {320.0f, 130.0f}, b.C("button_alt"), "Panel\nPanneau");
    Button& locked = b.MakeButton("LockedButton", root, {0.5f, 0.0f}, {240.0f, 100.0f},
                                  {320.0f, 130.0f}, b.C("red"), "Locked\nVerrouillé");
    locked.SetInteractable(false);

    GameObject& soundObj =
        b.Widget("SoundToggle", root, {0.5f, 0.0f}, {560.0f, 100.0f}, {240.0f, 130.0f});
    b.Panel(soundObj, b.C("panel"));
    auto& toggle = soundObj.AddComponent<Toggle>();
    GameObject& box =
        b.Widget("Box", soundObj.GetTransform(), {0.0f, 0.5f}, {64.0f, 0.0f}, {76.0f, 76.0f});
    auto& boxImg = box.AddComponent<Image>(b.atlas.GetSprite("button"));
    boxImg.SetType(Image::Type::Sliced);
    GameObject& check =
        b.Widget("Check", box.GetTransform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {70.0f, 70.0f});
    auto& checkImg = check.AddComponent<Image>(b.atlas.GetSprite("check"));
    toggle.SetCheckGraphic(&checkImg);
    // Sets the starting state without raising a change event. DemoController needs no such event,
    // since it reads IsOn when the stars are pressed.
    toggle.SetIsOnWithoutNotify(true);
    TextLabel& soundText =
        b.Label("SoundText", soundObj.GetTransform(), "Sound\nSon", 32.0f, b.C("text_dark"));
    soundText.GetGameObject().GetComponent<RectTransform>()->Stretch({100.0f, 0.0f},
                                                                     {-10.0f, 0.0f});

    // A panel that slides in from the right, holding a scrolling list.
    GameObject& side =
        b.Widget("SidePanel", root, {1.0f, 0.5f}, {-40.0f, -20.0f}, {560.0f, 620.0f}, {1.0f, 0.5f});
    b.Panel(side, b.C("panel"));
    // The animator sits on the panel itself, so the title and the list, being its children, slide
    // along with it.
    auto& animator = side.AddComponent<Animator>(PanelController());
    TextLabel& listTitle =
        b.Label("ListTitle", side.GetTransform(), "Scores · Résultats", 38.0f, b.C("text_dark"));
    listTitle.SetBold(true);
    listTitle.GetGameObject().GetComponent<RectTransform>()->Place({0.5f, 1.0f}, {0.0f, -50.0f},
                                                                   {500.0f, 70.0f});

    GameObject& view = b.Widget("ListView", side.GetTransform(), {0.5f, 0.0f}, {0.0f, 30.0f},
                                {500.0f, 480.0f}, {0.5f, 0.0f});
    auto& viewBg = view.AddComponent<Image>();
    viewBg.SetColor(b.C("panel_shade"));
    auto& scroll = view.AddComponent<ScrollView>();
    // 14 rows of 72 make the content 1008 high in a view of 480, so 528 is left to scroll.
    constexpr int rows = 14;
    constexpr float rowHeight = 72.0f;
    GameObject& content = b.Widget("Content", view.GetTransform(), {0.0f, 1.0f}, {0.0f, 0.0f},
                                   {0.0f, rows * rowHeight}, {0.5f, 1.0f});
    // Spans the parent's width. The width of 0 given above then counts as a difference from that
    // span, so the content is exactly as wide as the view.
    content.GetComponent<RectTransform>()->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    scroll.SetContent(content.GetComponent<RectTransform>());
    for (int i = 0; i < rows; ++i) {
        GameObject& row =
            b.Widget("Row" + std::to_string(i + 1), content.GetTransform(), {0.0f, 1.0f},
                     {0.0f, -i * rowHeight}, {0.0f, rowHeight}, {0.5f, 1.0f});
        // Same stretch as the content. With the pivot at the top, row i starts at 72 * i below the
        // content's top, and the last one ends at 1008, its full height.
        row.GetComponent<RectTransform>()->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        auto& rowImg = row.AddComponent<Image>();
        rowImg.SetColor(b.C(i % 2 == 0 ? "row_even" : "row_odd"));
        // Made-up scores that fall by 17 a row, so the list reads as sorted: 488 m in the first
        // row and 267 m in the fourteenth.
        const std::string text =
            std::to_string(i + 1) + ".  " + std::to_string(250 + 17 * (rows - i)) + " m";
        b.Label("RowText", row.GetTransform(), text, 32.0f, b.C("text_dark"),
                TextLabel::Alignment::MiddleLeft)
            .GetGameObject()
            .GetComponent<RectTransform>()
            ->Stretch({24.0f, 0.0f}, {-24.0f, 0.0f});
    }

    // Stars burst from the balloon when "Stars" is pressed.
    ParticleSystemConfig starsCfg;
    // Together with the zero rate, this keeps the system silent until HandleStars emits its 40
    // particles.
    starsCfg.playOnAwake = false;
    starsCfg.emissionRate = 0.0f;
    starsCfg.lifetime = {1.0f, 1.6f};
    starsCfg.startSpeed = {3.0f, 6.0f};
    starsCfg.startSize = {0.3f, 0.55f};
    starsCfg.gravity = {0.0f, -6.0f};
    starsCfg.colorOverLife = {
        {0.0f, Color::White()}, {0.8f, Color::White()}, {1.0f, Color::White().WithAlpha(0.0f)}};
    starsCfg.seed = 11;
    // Room for seven presses' worth, 280 stars, within one lifetime of at most 1.6 seconds.
    starsCfg.maxParticles = 300;
    // Relies on BuildWorld having run: the result of Find is used directly, so renaming or
    // dropping the balloon there breaks this line.
    GameObject& burstObj = rt.CreateObject("StarBurst", &rt.Find("Balloon")->GetTransform());
    auto& burst = burstObj.AddComponent<ParticleSystem>(starsCfg);
    burst.SetSprite(b.atlas.GetSprite("star"));
    burst.SetSortingLayerName("Foreground");
    burst.SetSortingOrder(2);

    GameObject& controllerObj = rt.CreateObject("DemoController");
    auto& controller = controllerObj.AddComponent<DemoController>();
    auto& source = controllerObj.AddComponent<AudioSource>();
    source.SetClip(BlipClip());
    // These are weak references, and the controller passes over one that yields null.
    controller.burst = &burst;
    controller.panel = &animator;
    controller.progress = &fillImg;
    controller.timer = &ringImg;
    controller.sound = &toggle;
    controller.blip = &source;
    stars.OnClick.Attach(&controller, &DemoController::HandleStars);
    panelButton.OnClick.Attach(&controller, &DemoController::HandlePanel);
}

}  // namespace

// The builder is made with an empty palette, which is then filled in place. If the file cannot be
// loaded, a warning is logged and the scene is still built.
void BuildDemoScene(Runtime& runtime) {
    SpriteLibrary& library = runtime.GetSubsystem<SpriteLibrary>();
    Builder b{runtime, {}, library.GetAtlas(kAtlas)};
    std::string error;
    if (!b.palette.Load(library.ContentRoot() / "palette.json", error))
        Log::Warning("DEMO - " + error);
    BuildWorld(b);
    BuildUi(b);
}

// Stores the builder function under the scene's name; nothing is created here.
void RegisterDemoScene(SceneManager& scenes) {
    scenes.Register(kDemoSceneName, BuildDemoScene);
}

}  // namespace Engine
