/*
 * Draws small scenes through a Runtime, its camera and its renderer, then checks single pixels of
 * the finished frame against colours worked out by hand. Most tests share one path: a helper
 * paints a Bitmap, `Add` puts it on a new object as a SpriteRenderer, `runtime.Step()` renders,
 * and `At` reads the result. A change to a component or the camera shows up only after another
 * Step, so each change is followed by one. The expected positions rest on a 320x180 frame at 20
 * pixels a world unit, with world (0, 0) at pixel (160, 90). The last two tests use their own
 * Runtime instead, to cover failed screenshots and the camera's conversions.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SmallDisplayFixture.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine {
namespace {

// A 2x2-unit sprite made of one colour, 100 pixels a unit.
Sprite Solid(Color c, Vector2 pivot = {0.5f, 0.5f}) {
    auto b = std::make_shared<Bitmap>(200, 200);
    b->Fill(c);
    return Sprite(SpriteSource::FromBitmap(b, "solid"), {}, pivot, 100.0f);
}

// A sprite whose left half is red and right half blue, to see flips.
Sprite Halves() {
    // 200x100 pixels at 100 a unit make 2x1 units, which is 40x20 frame pixels. Centred on (160,
    // 90) it spans x 140 to 180, with the colours meeting at x = 160.
    auto b = std::make_shared<Bitmap>(200, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            // Green is not written here, so the exact colour checks need a new Bitmap to start
            // with zeroed bytes.
            std::uint8_t* p = b->At(x, y);
            p[0] = x < 100 ? 255 : 0;
            p[2] = x < 100 ? 0 : 255;
            p[3] = 255;
        }
    return Sprite(SpriteSource::FromBitmap(b, "halves"), {}, {0.5f, 0.5f}, 100.0f);
}

class Drawing : public RenderTest::SmallDisplayFixture {
protected:
    // A black background makes a pixel that no sprite covers read as exactly black.
    void SetUp() override { OpenDisplay(Color::Black()); }
    // Frame pixel at screen coordinates (origin bottom-left).
    Color At(int x, int y) {
        // Bitmap rows run from the top while screen y runs from the bottom, hence the flip: in a
        // frame 180 high, y = 0 reads row 179. The frame is fetched again on each call, so a
        // result is not left over from before the last Step.
        const Bitmap f = Frame();
        return f.ColorAt(x, f.height - 1 - y);
    }
    // Returns the component itself, so a test can change it between two Steps and look at the same
    // pixel again.
    SpriteRenderer& Add(const char* name, Sprite s, Vector3 at) {
        GameObject& o = runtime.CreateObject(name);
        o.GetTransform().SetLocalPosition(at);
        return o.AddComponent<SpriteRenderer>(std::move(s));
    }
};

TEST_F(Drawing, SpriteLandsWhereTheCameraSaysInItsColour) {
    Add("Red", Solid(Color::Red()), {2, 1, 0});
    runtime.Step();
    // The camera's own answer is checked first: 160 + 2 * 20 = 200 and 90 + 1 * 20 = 110. The
    // sprite then covers x 180 to 220 and y 90 to 130, so the probes sit just inside and just
    // outside its edges.
    const Vector3 s = camera->WorldToScreenPoint({2, 1, 0});
    EXPECT_EQ(s.x, 200.0f);
    EXPECT_EQ(s.y, 110.0f);
    EXPECT_EQ(At(200, 110), Color::Red());
    EXPECT_EQ(At(181, 91), Color::Red());  // 2 units = 40 pixels across
    EXPECT_EQ(At(178, 110), Color::Black());
    EXPECT_EQ(At(160, 90), Color::Black());
}

TEST_F(Drawing, SortingLayerThenOrderDecidesWhatIsOnTop) {
    // The list runs from the rearmost layer to the foremost. Layers compare before orders, so red
    // at order 0 in Front covers green at order 100 in Default.
    runtime.GetSubsystem<Renderer>().SetSortingLayers({"Back", "Default", "Front"});
    SpriteRenderer& front = Add("Front", Solid(Color::Red()), {0, 0, 0});
    front.SetSortingLayerName("Front");
    SpriteRenderer& high = Add("HighOrder", Solid(Color::Green()), {0, 0, 0});
    high.SetSortingOrder(100);
    Add("Plain", Solid(Color(0, 0, 1)), {0, 0, 0});
    runtime.Step();
    EXPECT_EQ(At(160, 90), Color::Red());
    front.SetEnabled(false);
    runtime.Step();
    EXPECT_EQ(At(160, 90), Color::Green());
    // Order 100 counts only within a layer: once moved to Back, green falls behind the blue sprite
    // of order 0 in Default.
    high.SetSortingLayerName("Back");
    runtime.Step();
    EXPECT_EQ(At(160, 90), Color(0, 0, 1));
}

TEST_F(Drawing, FlipMirrorsAboutThePivotAndAlphaBlends) {
    SpriteRenderer& r = Add("Halves", Halves(), {0, 0, 0});
    runtime.Step();
    EXPECT_EQ(At(150, 90), Color::Red());
    EXPECT_EQ(At(170, 90), Color(0, 0, 1));
    r.SetFlipX(true);
    runtime.Step();
    EXPECT_EQ(At(150, 90), Color(0, 0, 1));
    EXPECT_EQ(At(170, 90), Color::Red());

    // Pixel (170, 90) is red after the flip. At half alpha over white, red stays 0.5 + 0.5 = 1,
    // while green becomes 0 + 0.5 = 0.5; the tolerance absorbs rounding to bytes.
    r.SetColor(Color::White().WithAlpha(0.5f));
    camera->SetBackgroundColor(Color::White());
    runtime.Step();
    const Color c = At(170, 90);
    EXPECT_NEAR(c.r, 1.0f, 0.02f);
    EXPECT_NEAR(c.g, 0.5f, 0.02f);
}

TEST_F(Drawing, SlicedDrawingKeepsBordersAtTheirSize) {
    // 30x30 source: 10-pixel dark border around a light centre.
    auto b = std::make_shared<Bitmap>(30, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            // The light centre is the 10x10 block from 10 to 19 on both axes; the other pixels are
            // border.
            const bool edge = x < 10 || y < 10 || x >= 20 || y >= 20;
            std::uint8_t* p = b->At(x, y);
            p[0] = p[1] = p[2] = edge ? 0 : 255;
            p[3] = 255;
        }
    // At 20 pixels a unit the source scale equals the frame's, so a 10-pixel border must come out
    // 10 frame pixels wide.
    Sprite s(SpriteSource::FromBitmap(b, "frame"), {}, {0.5f, 0.5f}, 20.0f, {10, 10, 10, 10});
    camera->SetBackgroundColor(Color::Red());
    SpriteRenderer& r = Add("Bar", s, {0, 0, 0});
    r.SetDrawMode(SpriteRenderer::DrawMode::Sliced);
    // The bar covers x 80 to 240 and y 70 to 110, with its centre starting at x = 90 and y = 80.
    // Plain scaling would widen the left border to 160 / 3, about 53 pixels, and x = 92 would then
    // be black.
    r.SetSize({8, 2});  // 160 x 40 pixels, borders 10 pixels
    runtime.Step();
    EXPECT_EQ(At(160, 90), Color::White());
    EXPECT_EQ(At(92, 90), Color::White()) << "the centre stretches";
    EXPECT_EQ(At(81, 90), Color::Black()) << "the border stays 10 pixels";
    EXPECT_EQ(At(88, 90), Color::Black());
    EXPECT_EQ(At(160, 72), Color::Black());
    EXPECT_EQ(At(160, 82), Color::White());
    EXPECT_EQ(At(78, 90), Color::Red());
    EXPECT_EQ(r.Bounds(), (Rect{-4, -1, 8, 2}));
}

TEST_F(Drawing, ScreenshotWritesTheFrameAsPng) {
    Add("Red", Solid(Color::Red()), {0, 0, 0});
    runtime.Step();
    const auto file =
        std::filesystem::path(::testing::TempDir()) / "shots" / "nested" / "frame.png";
    // Clearing the folder makes Capture create it anew, and keeps a picture from an earlier run
    // from passing for this one.
    std::filesystem::remove_all(file.parent_path());
    ASSERT_TRUE(Screenshot::Capture(runtime, file));
    SDL_Surface* s = IMG_Load(file.string().c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 320);
    EXPECT_EQ(s->h, 180);
    // RGBA32 fixes the byte order as red, green, blue, alpha whatever format the PNG loaded in.
    // The row offset uses the pitch because surface rows may be padded.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* px = static_cast<const std::uint8_t*>(rgba->pixels) + 90 * rgba->pitch + 160 * 4;
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[1], 0);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
    // A finished capture leaves no temporary file beside the picture.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".partial"));
}

TEST(Screenshot, FailsCleanlyWithoutADisplayOrAWritablePlace) {
    Runtime runtime;
    EXPECT_FALSE(
        Screenshot::Capture(runtime, std::filesystem::path(::testing::TempDir()) / "none.png"));
    ASSERT_NE(CreateDisplay(runtime, DisplayConfig{}), nullptr);
    runtime.Step();
    const auto blocker = std::filesystem::path(::testing::TempDir()) / "a_file";
    // The stream is a temporary, so the file is written and closed before Capture runs. A regular
    // file cannot serve as a folder, so no path below it can be created.
    std::ofstream(blocker) << "x";
    EXPECT_FALSE(Screenshot::Capture(runtime, blocker / "shot.png"));
}

TEST(CameraMath, ConversionsRoundTripAndFollowTheViewport) {
    Runtime runtime;  // no display: the 1280x720 default frame
    GameObject& o = runtime.CreateObject("Camera");
    o.GetTransform().SetLocalPosition({10, 5, -10});
    Camera& cam = o.AddComponent<Camera>();
    // The orthographic size is half the visible height: 720 pixels / 7.2 units = 100.
    cam.SetOrthographicSize(3.6f);  // 100 pixels a unit
    EXPECT_FLOAT_EQ(cam.Aspect(), 16.0f / 9.0f);
    EXPECT_EQ(cam.WorldToScreenPoint({10, 5, 0}), Vector3(640, 360, 10));
    EXPECT_EQ(cam.WorldToViewportPoint({10 + 6.4f, 5 - 3.6f, 0}).x, 1.0f);
    // From the centre pixel (640, 360): x = 10 + (100 - 640) / 100 = 4.6 and y = 5 + (700 - 360) /
    // 100 = 8.4. The z passed in is the distance from the camera, so 10 in front of z = -10 lands
    // on 0.
    const Vector3 w = cam.ScreenToWorldPoint({100, 700, 10});
    EXPECT_NEAR(w.x, 4.6f, 1e-4f);
    EXPECT_NEAR(w.y, 8.4f, 1e-4f);
    EXPECT_NEAR(w.z, 0.0f, 1e-6f);
    const Vector3 back = cam.WorldToScreenPoint(w);
    EXPECT_NEAR(back.x, 100.0f, 1e-3f);
    EXPECT_NEAR(back.y, 700.0f, 1e-3f);
    const Rect view = cam.WorldRect();
    EXPECT_NEAR(view.x, 3.6f, 1e-5f);
    EXPECT_NEAR(view.y, 1.4f, 1e-5f);
    EXPECT_NEAR(view.width, 12.8f, 1e-5f);

    // The right half of the frame is 640x720 pixels, which moves the viewport's origin to x = 640
    // and halves the aspect.
    cam.SetViewport({0.5f, 0, 0.5f, 1});
    EXPECT_EQ(cam.ViewportToScreenPoint({0, 0, 0}), Vector3(640, 0, 0));
    EXPECT_FLOAT_EQ(cam.Aspect(), 8.0f / 9.0f);
    // An untagged camera serves as the main one until an active camera tagged MainCamera exists;
    // deactivating that one hands the role back.
    EXPECT_EQ(Camera::Main(), &cam);
    GameObject& other = runtime.CreateObject("Tagged");
    other.SetTag("MainCamera");
    Camera& tagged = other.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), &tagged);
    other.SetActive(false);
    EXPECT_EQ(Camera::Main(), &cam);
}

}  // namespace
}  // namespace Engine
