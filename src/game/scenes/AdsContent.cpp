/*
 * Sets up advertising for the game: an object holding the AdsManager, and a separate canvas with a
 * black overlay, video picture, countdown and close button. BuildAds makes the art helper and
 * passes the game's canvas down; the finished widgets then go to AdPlayer by pointer, so it works
 * on the very objects built here.
 */
#include "game/scenes/AdsContent.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/VideoPlayer.h"
#include "game/menus/MenuArt.h"
#include "game/services/AdPlayer.h"
#include "game/services/AdsManager.h"

namespace Gorsefield {

namespace {

using Shape = MenuArt::Shape;

// Over every screen and the reset curtain, which an interstitial shows during.
constexpr int kAdCanvasOrder = 1100;

void BuildAdPlayer(MenuArt& art, Engine::GameObject& gameCanvas) {
    Engine::GameObject& canvas = art.Runtime().CreateObject("AdCanvas");
    canvas.AddComponent<Engine::RectTransform>();
    canvas.AddComponent<Engine::Canvas>().SetSortingOrder(kAdCanvasOrder);
    Engine::GameObject& overlay = art.Fill("AdOverlay", canvas);
    // Black bars around the picture; it also catches every tap meant for the game.
    overlay.AddComponent<Engine::Image>().SetColor(Engine::Color{0.0f, 0.0f, 0.0f, 1.0f});
    Engine::GameObject& picture =
        art.Widget("AdPicture", overlay, {0.5f, 0.5f}, {0.0f, 0.0f}, {1920.0f, 1080.0f});
    auto& raw = picture.AddComponent<Engine::RawImage>();
    // With the picture ignoring raycasts, a tap on it falls to the overlay behind, which does the
    // blocking.
    raw.SetRaycastTarget(false);

    // The seconds left top left, the close button (once allowed) top right.
    Engine::GameObject& badge =
        art.Widget("AdCountdown", overlay, {0.0f, 1.0f}, {90.0f, -90.0f}, {110.0f, 110.0f});
    art.Box(badge, "panel", Shape::Round, 8.0f).SetRaycastTarget(false);
    Engine::TextLabel& seconds = art.Label("AdCountdownText", badge, "", 58.0f, art.C("text_dark"));
    // Anchored to the top right corner, so both offsets are negative to bring it inward; the
    // countdown mirrors it with 90, -90 from the top left.
    Engine::Button& close =
        art.MakeButton("AdCloseButton", overlay, {1.0f, 1.0f}, {-90.0f, -90.0f}, {120.0f, 120.0f},
                       "red", Shape::Round, SoundName::SFX_UI_BUTTON_DECLINE);
    art.Label("Text", close.GetGameObject(), "\u2715", 64.0f, art.C("text_light"));

    auto& video = overlay.AddComponent<Engine::VideoPlayer>();
    // Frames go to the RawImage and sound to an audio source made here on the overlay.
    video.SetTargets(&raw, &overlay.AddComponent<Engine::AudioSource>());
    auto& player = canvas.AddComponent<AdPlayer>();
    player.SetParts(&overlay, &raw, &seconds, &close, &video);
    player.SetCovered(&gameCanvas);
}

}  // namespace

void BuildAds(Engine::Runtime& runtime, Engine::GameObject& canvas) {
    runtime.CreateObject("AdsManager").AddComponent<AdsManager>();
    MenuArt art(runtime);
    BuildAdPlayer(art, canvas);
}

}  // namespace Gorsefield
