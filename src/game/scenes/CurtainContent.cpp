#include "game/scenes/CurtainContent.h"

#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/MediaBindings.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/LoadingRotate.h"
#include "game/menus/MenuArt.h"
#include "game/scenes/CurtainAnimation.h"
#include "game/scenes/TuningJson.h"

namespace Gorsefield {

namespace {

// Localization term of the text under the spinner.
constexpr const char* kLoadingTerm = "MENU_LOADING";
// Above every screen of the game; the start-up backdrop sits just under the curtain.
constexpr int kCurtainOrder = 1000;
constexpr int kBackdropOrder = kCurtainOrder - 1;

Engine::GameObject& CanvasObject(Engine::Runtime& runtime, const char* name,
                                 Engine::GameObject* parent, int order) {
    Engine::GameObject& o = runtime.CreateObject(name, parent ? &parent->GetTransform() : nullptr);
    o.AddComponent<Engine::RectTransform>();
    o.AddComponent<Engine::Canvas>().SetSortingOrder(order);
    return o;
}

Engine::Image& Picture(MenuArt& art, Engine::GameObject& o, const char* name, bool blocksTaps) {
    auto& image = o.AddComponent<Engine::Image>(art.Art(name));
    image.SetRaycastTarget(blocksTaps);
    return image;
}

// The sky fills the screen (nothing under it takes taps then); the logo sits high.
void SkyAndLogo(MenuArt& art, Engine::GameObject& parent) {
    Engine::GameObject& sky = art.Fill("Sky", parent);
    Engine::Image& image = Picture(art, sky, "ui_loading_sky", false);
    if (image.GetSprite().Source() == nullptr) image.SetColor(art.C("sky"));
    Engine::GameObject& logo =
        art.Widget("TitleLogo", parent, {0.5f, 0.5f}, {0.0f, 150.0f}, {1180.0f, 406.0f});
    Picture(art, logo, "title_logo", false).SetPreserveAspect(true);
}

// The turning ball and its "Loading" text, placed in `busy`.
void SpinnerAndText(MenuArt& art, Engine::GameObject& busy, Engine::Vector2 spinnerAnchor,
                    Engine::Vector2 spinnerAt, float spinnerSize, Engine::GameObject& textBox,
                    Engine::Color textColor, Engine::TextLabel::Alignment align,
                    const CurtainMotion& motion) {
    Engine::GameObject& spinner =
        art.Widget("Spinner", busy, spinnerAnchor, spinnerAt, {spinnerSize, spinnerSize});
    Picture(art, spinner, "ui_loading_spinner", false).SetPreserveAspect(true);
    spinner.AddComponent<LoadingRotate>().RotateSpeed = motion.spinnerDegreesPerSecond;
    art.Term("LoadingTextLabel", textBox, kLoadingTerm, 68.0f, textColor, align)
        .GetMaterial()
        .SetFloat(Engine::TextLabel::kOutlineWidth, 0.35f);
}

// The ball over its text, in a group of its own so the curtain can fade it.
void Busy(MenuArt& art, Engine::GameObject& parent, Engine::Vector2 position,
          const CurtainMotion& motion) {
    Engine::GameObject& busy =
        art.Widget(kCurtainBusy, parent, {0.5f, 0.5f}, position, {600.0f, 280.0f});
    busy.AddComponent<Engine::CanvasGroup>();
    Engine::GameObject& text =
        art.Widget("LoadingText", busy, {0.5f, 0.0f}, {0.0f, 45.0f}, {600.0f, 90.0f});
    SpinnerAndText(art, busy, {0.5f, 1.0f}, {0.0f, -90.0f}, 170.0f, text, art.C("text_light"),
                   Engine::TextLabel::Alignment::MiddleCenter, motion);
}

// On the busy pattern of the reset sheet the ball and its text sit in a row on a panel.
void BusyPanel(MenuArt& art, Engine::GameObject& parent, const CurtainMotion& motion) {
    Engine::GameObject& busy =
        art.Widget(kCurtainBusy, parent, {0.5f, 0.5f}, {0.0f, 0.0f}, {640.0f, 210.0f});
    art.Box(busy, "panel", MenuArt::Shape::Panel);
    if (auto* face = busy.GetComponent<Engine::Image>()) face->SetRaycastTarget(false);
    Engine::GameObject& text = art.Fill("LoadingText", busy, {220.0f, 20.0f}, {-30.0f, -10.0f});
    SpinnerAndText(art, busy, {0.0f, 0.5f}, {125.0f, 4.0f}, 150.0f, text, art.C("button"),
                   Engine::TextLabel::Alignment::MiddleLeft, motion);
}

void LoadingLook(MenuArt& art, Engine::GameObject& curtain, const CurtainMotion& motion) {
    Engine::GameObject& look = art.Fill(kLoadingScreen, curtain);
    look.AddComponent<Engine::CanvasGroup>();
    SkyAndLogo(art, look);
    // Just above the screen: the sky's top edge outlined as it falls away.
    Engine::GameObject& edge =
        art.Widget("TopEdge", look, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, 10.0f}, {0.5f, 0.0f});
    edge.GetComponent<Engine::RectTransform>()->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    edge.AddComponent<Engine::Image>().SetColor(art.C("outline"));
    Busy(art, look, {0.0f, -290.0f}, motion);
}

// A sheet of the curtain pattern with a scalloped hem, dropped from above.
void ResetLook(MenuArt& art, Engine::GameObject& curtain, const CurtainMotion& motion) {
    Engine::GameObject& look = art.Fill(kResetScreen, curtain);
    Engine::GameObject& sheet = art.Fill(kResetDrop, look);
    Engine::Image& pattern = Picture(art, sheet, "ui_curtain_pattern", true);
    pattern.SetType(Engine::Image::Type::Tiled);
    if (pattern.GetSprite().Source() == nullptr) pattern.SetColor(art.C("grass"));
    Engine::GameObject& hem =
        art.Widget("Hem", sheet, {0.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, 64.0f}, {0.5f, 1.0f});
    auto* rect = hem.GetComponent<Engine::RectTransform>();
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    Picture(art, hem, "ui_curtain_edge", false).SetType(Engine::Image::Type::Tiled);
    BusyPanel(art, sheet, motion);
}

}  // namespace

Engine::Animator& BuildCurtain(Engine::Runtime& runtime, Engine::GameObject& parent) {
    Engine::EnsureMediaBindings(runtime);
    MenuArt art(runtime);
    const auto root = runtime.GetSubsystem<Engine::SpriteLibrary>().ContentRoot();
    const CurtainMotion motion = ReadCurtainMotion(TuningJson::Read(
        root / "tuning" / "curtain.json", "LOADING MANAGER", "the curtains use built-in motion"));

    Engine::GameObject& curtain = CanvasObject(runtime, "LoadingCurtain", &parent, kCurtainOrder);
    LoadingLook(art, curtain, motion);
    ResetLook(art, curtain, motion);
    return curtain.AddComponent<Engine::Animator>(CurtainController(motion));
}

void BuildStartupBackdrop(Engine::Runtime& runtime) {
    Engine::EnsureMediaBindings(runtime);
    MenuArt art(runtime);
    SkyAndLogo(art, CanvasObject(runtime, "StartupBackdrop", nullptr, kBackdropOrder));
}

}  // namespace Gorsefield
