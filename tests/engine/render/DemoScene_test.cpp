/*
 * Loads the demo scene into a real runtime with a display, lets it run for a second, and checks
 * the picture and the buttons. The picture is judged by counting pixels close to a palette colour
 * inside the screen area of a named object, with thresholds loose enough to allow for shading and
 * text. Input is tested by pushing pointer events and running further frames. The display must
 * exist before the scene is loaded, and the palette comes from the content folder the sprites use.
 */
#include "engine/demo/DemoScene.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Palette.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

// Each of the three channels must differ by less than the tolerance; alpha is not compared.
bool Near(Color a, Color b, float tolerance = 0.06f) {
    return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance &&
           std::fabs(a.b - b.b) < tolerance;
}

// Pixels of `frame` inside a screen rectangle (origin bottom-left) that are close to `c`.
int CountNear(const Bitmap& frame, Rect r, Color c, float tolerance = 0.06f) {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.YMax()); ++y) {
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.XMax()); ++x) {
            // A rectangle may reach past the frame, so pixels outside it are skipped, not read.
            if (x < 0 || y < 0 || x >= frame.width || y >= frame.height) continue;
            // Screen y counts up from the bottom but bitmap rows count down from the top: in a
            // frame 720 high, y 0 reads row 719.
            if (Near(frame.ColorAt(x, frame.height - 1 - y), c, tolerance)) ++n;
        }
    }
    return n;
}

Rect ScreenRectOf(Runtime& rt, const char* name) {
    GameObject* o = rt.Find(name);
    EXPECT_NE(o, nullptr) << name;
    // A missing object fails the test but gives an empty rectangle, so later counts come out as 0
    // instead of following a null pointer.
    return o ? o->GetComponent<RectTransform>()->ScreenRect() : Rect{};
}

class DemoSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime.GetApplication().targetFrameRate = 30;
        ASSERT_NE(CreateDisplay(runtime, DisplayConfig{}), nullptr);
        RegisterDemoScene(runtime.GetScenes());
        ASSERT_TRUE(runtime.GetScenes().LoadScene(kDemoSceneName));
        std::string error;
        ASSERT_TRUE(palette.Load(
            runtime.GetSubsystem<SpriteLibrary>().ContentRoot() / "palette.json", error))
            << error;
        runtime.RunFor(1.0);  // the side panel has slid in
    }
    // Each test gets a new fixture, and so a runtime and scene of its own.
    Runtime runtime;
    Palette palette;
};

TEST_F(DemoSceneTest, ScreenshotShowsSpritesTextAndButtons) {
    const auto file = std::filesystem::path(::testing::TempDir()) / "demo_scene.png";
    ASSERT_TRUE(Screenshot::Capture(runtime, file));
    // Decoding the file again shows that the capture wrote a readable image of the full frame
    // size.
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    EXPECT_EQ(loaded->w, 1280);
    EXPECT_EQ(loaded->h, 720);
    SDL_FreeSurface(loaded);

    const Bitmap frame = Screenshot::CaptureBitmap(runtime);
    ASSERT_FALSE(frame.Empty());
    EXPECT_EQ(runtime.GetSubsystem<SpriteLibrary>().FailureCount(), 0u);

    // Sprites: the sun's face and the trees' leaves where the camera puts them.
    Camera* cam = Camera::Main();
    ASSERT_NE(cam, nullptr);
    const Vector3 sun = cam->WorldToScreenPoint(runtime.Find("Sun")->GetTransform().Position());
    // The box holds 60 x 60 = 3600 pixels, so well over a third must be the sun's colour.
    EXPECT_GT(CountNear(frame, {sun.x - 30, sun.y - 30, 60, 60}, palette.Get("sun")), 1500);
    const Vector3 tree =
        cam->WorldToScreenPoint(runtime.Find("TreeLeft")->GetTransform().Position());
    // The box starts 60 pixels above the tree's own point, where the leaves are, and holds 14400
    // pixels.
    EXPECT_GT(CountNear(frame, {tree.x - 60, tree.y + 60, 120, 120}, palette.Get("leaf")), 3000);
    EXPECT_GT(CountNear(frame, {0, 0, 1280, 720}, palette.Get("sky")), 100000);

    // Text in both languages: dark ink in the English block, blue ink in the French one.
    EXPECT_GT(
        CountNear(frame, ScreenRectOf(runtime, "EnglishText"), palette.Get("text_dark"), 0.15f),
        800);
    // Text gets the wider tolerance of 0.15 because smoothed glyph edges mix the ink with what
    // lies behind.
    EXPECT_GT(CountNear(frame, ScreenRectOf(runtime, "FrenchText"), palette.Get("button_alt_shade"),
                        0.15f),
              800);

    // Buttons: their faces in their colours; the locked one faded towards the sky behind it.
    const Rect stars = ScreenRectOf(runtime, "StarsButton");
    // Three tenths of the area is enough, as the label covers part of the face.
    EXPECT_GT(CountNear(frame, stars, palette.Get("button")),
              static_cast<int>(stars.width * stars.height * 0.3f));
    const Rect panel = ScreenRectOf(runtime, "PanelButton");
    EXPECT_GT(CountNear(frame, panel, palette.Get("button_alt")),
              static_cast<int>(panel.width * panel.height * 0.3f));
    const Rect locked = ScreenRectOf(runtime, "LockedButton");
    // Drawn at full strength the red face would fill far more than a twentieth of the button, so a
    // low count shows the fading.
    EXPECT_LT(CountNear(frame, locked, palette.Get("red")),
              static_cast<int>(locked.width * locked.height * 0.05f));

    // The slid-in panel sits inside the frame at the right edge.
    const Rect side = ScreenRectOf(runtime, "SidePanel");
    // The expected edge is 1280 - 26.67 = 1253.33, give or take 2 pixels.
    EXPECT_NEAR(side.XMax(), 1280.0f - 40.0f * 2.0f / 3.0f, 2.0f);
}

TEST_F(DemoSceneTest, StarsButtonBurstsAndLockedButtonIgnoresTaps) {
    const Rect stars = ScreenRectOf(runtime, "StarsButton");
    InputState& in = runtime.GetInput();
    // Press and release at the same point make a tap; both wait in the input until RunFor
    // processes them.
    in.Push({InputEvent::Kind::PointerDown, stars.Center()});
    in.Push({InputEvent::Kind::PointerUp, stars.Center()});
    runtime.RunFor(0.1);
    GameObject* burst = runtime.Find("StarBurst");
    ASSERT_NE(burst, nullptr);
    EXPECT_GT(burst->GetComponent<ParticleSystem>()->ParticleCount(), 30);

    EXPECT_FALSE(PressButtonNamed(runtime, "LockedButton"));
    // The same helper succeeds on an unlocked button, so the refusal above comes from the lock.
    EXPECT_TRUE(PressButtonNamed(runtime, "PanelButton"));
}

}  // namespace
}  // namespace Engine
