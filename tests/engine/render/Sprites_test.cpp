/*
 * Checks the way from a drawing to a bitmap that sprites can use. SvgDocument parses text and
 * rasterises it to a given size, SpriteSource decides which raster serves a requested scale and
 * keeps some of them, and SpriteLibrary turns files and atlases into sprites, with a placeholder
 * for what fails to load. Several SpriteSource tests act out successive frames with a rising frame
 * number and a fresh RasterBudget, because what a call returns depends on the calls before it.
 * Their drawing is 40 by 20, so a raster's width divided by 40 gives its scale.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/render/RasterBudget.h"
#include "engine/render/RasterShare.h"
#include "engine/render/RasterWorkers.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteSource.h"
#include "engine/render/SvgRasterizer.h"
#include "engine/support/LogCapture.h"

namespace Engine {
namespace {

using Testing::LogCapture;

// Gives each test an empty content root on disk and a library pointed at it. The folder carries
// the test's name, so different tests do not share files, and it is wiped first because an earlier
// run may have left files behind.
class ContentFolder : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::path(::testing::TempDir()) /
               ("sprites_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "art");
        library.SetContentRoot(root);
    }
    // The folder of `rel` must exist already; SetUp makes only the root and art. The temporary
    // stream closes at the end of the statement, so the text is written out before the library
    // looks for it.
    void Write(const std::filesystem::path& rel, const std::string& text) {
        std::ofstream(root / rel) << text;
    }
    std::filesystem::path root;
    SpriteLibrary library;
};

constexpr const char* kHalfRed =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">
       <rect width="40" height="20" fill="#ff0000" fill-opacity="0.5"/></svg>)";

TEST(SvgRasterizer, UndoesCairosPremultipliedAlpha) {
    std::string error;
    auto doc = SvgDocument::FromText(kHalfRed, error);
    ASSERT_NE(doc, nullptr) << error;
    EXPECT_EQ(doc->Size(), Vector2(40, 20));
    const Bitmap b = doc->Rasterize(80, 40);
    ASSERT_EQ(b.width, 80);
    const std::uint8_t* p = b.At(40, 20);
    EXPECT_EQ(p[0], 255);  // premultiplied it would read 128
    EXPECT_EQ(p[1], 0);
    EXPECT_NEAR(p[3], 128, 1);
}

TEST(SvgRasterizer, StretchesToAnyShape) {
    std::string error;
    auto doc = SvgDocument::FromText(kHalfRed, error);
    ASSERT_NE(doc, nullptr) << error;
    // Keeping the drawing's proportions would fit it 20 pixels wide into 200 by 10, from x = 90 to
    // 110, and leave x = 1 clear.
    const Bitmap wide = doc->Rasterize(200, 10);  // five times wider, half as tall
    EXPECT_NEAR(wide.At(1, 5)[3], 128, 1) << "covers the left edge, not centred narrower";
    EXPECT_NEAR(wide.At(198, 5)[3], 128, 1);
}

// Gradients, translucent layers and text: where a different cairo path would show.
constexpr const char* kLayered =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="40">
       <defs><radialGradient id="g"><stop offset="0" stop-color="#fff" stop-opacity="0.9"/>
       <stop offset="1" stop-color="#38f" stop-opacity="0.2"/></radialGradient></defs>
       <rect width="60" height="40" fill="url(#g)"/>
       <circle cx="30" cy="20" r="15" fill="#fc3" fill-opacity="0.4" stroke="#222"/>
       <text x="8" y="30" font-family="DejaVu Sans" font-size="14">Go</text></svg>)svg";

TEST(SvgRasterizer, ARasterDrawnOnAWorkerIsTheSameAsOneDrawnHere) {
    std::string error;
    auto doc = SvgDocument::FromText(kLayered, error);
    ASSERT_NE(doc, nullptr) << error;
    RasterWorkers workers(1);
    // The natural size, one with fractional scales, and one squeezed to 23 wide and stretched to
    // 300 tall. Pixels must match to the byte at each.
    for (const auto& [w, h] : {std::pair{60, 40}, {137, 91}, {23, 300}}) {
        const Bitmap here = doc->Rasterize(w, h);
        const Bitmap there = doc->Rasterize(w, h, &workers);
        ASSERT_EQ(there.width, w);
        EXPECT_EQ(there.pixels, here.pixels) << w << "x" << h;
    }
}

TEST(RasterWorkers, EveryJobRunsOnceBeforeTheBatchReturns) {
    for (const int threads : {0, 1, 3}) {
        RasterWorkers workers(threads);
        // Jobs touch one element each, so they need no lock among themselves; reading the counts
        // straight after RunAll works only if it waits for the whole batch.
        std::vector<int> runs(5);
        for (int batch = 1; batch <= 40; ++batch) {
            std::fill(runs.begin(), runs.end(), 0);
            // Sizes cycle through 1 to 5: some batches have fewer jobs than the three threads, and
            // a job run again from the batch before would show past `size`.
            const int size = batch % 5 + 1;
            std::vector<std::function<void()>> jobs;
            for (int i = 0; i < size; ++i)
                jobs.emplace_back([&runs, i] { ++runs[static_cast<std::size_t>(i)]; });
            workers.RunAll(std::move(jobs));
            for (int i = 0; i < 5; ++i)
                ASSERT_EQ(runs[static_cast<std::size_t>(i)], i < size ? 1 : 0)
                    << threads << " threads, batch " << batch;
        }
    }
}

TEST(SpriteSource, ASizeAskedForAgainGetsAnExactRaster) {
    std::string error;
    std::shared_ptr<const SvgDocument> doc = SvgDocument::FromText(kHalfRed, error);
    auto source = SpriteSource::FromSvg(doc, "red");
    SpriteSource::Raster r;
    // Only the last answer counts: the early ones may come from a rounded step, and the repeat
    // earns the exact size, 1.55 * 40 = 62 by 0.5 * 20 = 10.
    for (int i = 0; i < SpriteSource::kFramesForExactSize; ++i)
        r = source->RasterFor({1.55f, 0.5f});
    EXPECT_EQ(r.bitmap->width, 62);
    EXPECT_EQ(r.bitmap->height, 10);
    EXPECT_FLOAT_EQ(r.scale.x, 62.0f / 40.0f);
}

TEST(SpriteSource, ManySizesAtOnceShareStepsInsteadOfThrashing) {
    std::string error;
    std::shared_ptr<const SvgDocument> doc = SvgDocument::FromText(kHalfRed, error);
    auto source = SpriteSource::FromSvg(doc, "red");
    // Eight coins of slightly different sizes, frame after frame.
    std::set<const Bitmap*> seen;
    for (std::uint64_t frame = 1; frame <= 10; ++frame) {
        // Scales 1.00 to 1.21. Half-octave steps lie a factor of about 1.41 apart, so 1.00 can
        // have its own raster while the other seven share the next one. Counting distinct bitmaps
        // shows whether any is remade.
        for (int i = 0; i < 8; ++i)
            seen.insert(
                source->RasterFor({1.0f + i * 0.03f, 1.0f + i * 0.03f}, frame).bitmap.get());
    }
    EXPECT_LE(seen.size(), 2u) << "one or two half-octave rasters, made once";
    // A zoom that settles gets its exact raster a few frames later.
    for (std::uint64_t frame = 11; frame <= 20; ++frame)
        source->RasterFor({1.0f + frame * 0.1f, 1.0f + frame * 0.1f}, frame);
    SpriteSource::Raster r;
    // Four frames at one size after ten that all differed: 2.55 * 40 = 102, where a rounded step
    // would be wider.
    for (std::uint64_t frame = 21; frame <= 24; ++frame)
        r = source->RasterFor({2.55f, 2.55f}, frame);
    EXPECT_EQ(r.bitmap->width, 102);
}

TEST(SpriteSource, RastersAreReusedForSmallZoomsAndRemadeForLargeOnes) {
    std::string error;
    std::shared_ptr<const SvgDocument> doc = SvgDocument::FromText(kHalfRed, error);
    auto source = SpriteSource::FromSvg(doc, "red");
    const auto a = source->RasterFor(1.0f);
    EXPECT_EQ(a.bitmap->width, 40);
    EXPECT_EQ(source->RasterFor(0.9f).bitmap, a.bitmap) << "a little smaller reuses the raster";
    // 44 pixels are needed. The next half-octave step, about 1.41, gives some 57, which also
    // covers the 52 pixels of 1.3.
    const auto b = source->RasterFor(1.1f);
    EXPECT_NE(b.bitmap, a.bitmap) << "never stretched up past its raster";
    EXPECT_GE(b.bitmap->width, 44);
    EXPECT_EQ(source->RasterFor(1.3f).bitmap, b.bitmap) << "same half-octave step";
    const auto big = source->RasterFor(3.0f);
    EXPECT_GE(big.bitmap->width, 120);
    source->RasterFor(8.0f);
    EXPECT_LE(source->CachedRasterCount(), SpriteSource::kMaxRastersKept);
    // A huge zoom is capped rather than allocating gigabytes.
    EXPECT_LE(source->RasterFor(1e6f).bitmap->width, SpriteSource::kMaxRasterSide);
}

TEST(SpriteSource, AStretchedSpriteIsSteppedOnEachAxisApart) {
    std::string error;
    std::shared_ptr<const SvgDocument> doc = SvgDocument::FromText(kHalfRed, error);
    auto source = SpriteSource::FromSvg(doc, "sky");
    // A sky stretched wide and flat while the view zooms: a new size every frame.
    SpriteSource::Raster r;
    for (std::uint64_t frame = 1; frame <= 6; ++frame) {
        const Vector2 scale{6.0f + 0.1f * static_cast<float>(frame), 0.5f};
        r = source->RasterFor(scale, frame);
        EXPECT_GE(r.bitmap->width, 40.0f * scale.x) << "never stretched up";
        // 1.42 is a shade over the half-octave factor, the most that rounding up one step can add.
        // Sharing one step between the axes would make the 10 pixel height follow the width's
        // scale of over 6, giving more than 120 rows.
        EXPECT_LE(r.bitmap->width, 40.0f * scale.x * 1.42f) << frame;
        EXPECT_GE(r.bitmap->height, 20.0f * scale.y);
        EXPECT_LE(r.bitmap->height, 20.0f * scale.y * 1.42f) << "not as tall as it is wide";
    }
}

TEST(SpriteSource, ANewRasterWaitsForAFrameWithRoomWhileAKeptOneStandsIn) {
    std::string error;
    std::shared_ptr<const SvgDocument> doc = SvgDocument::FromText(kHalfRed, error);
    auto source = SpriteSource::FromSvg(doc, "red");
    auto other = SpriteSource::FromSvg(doc, "other");
    {
        // Seen for the first time, a sprite is rasterised at once even with no room left:
        // there is nothing else to draw it with.
        RasterBudget spent(0);
        spent.Take(1);
        EXPECT_EQ(source->RasterFor({1.0f, 1.0f}, 1, &spent).bitmap->width, 40);
    }
    {
        // The view zooms in: this frame's room went to another sprite, so the kept raster
        // stands in, with its own scale to draw by.
        RasterBudget budget(1000);
        // 40 by 20 is 800 pixels, which leaves 200 of this frame's 1000.
        EXPECT_EQ(other->RasterFor({1.0f, 1.0f}, 2, &budget).bitmap->width, 40);
        const SpriteSource::Raster r = source->RasterFor({3.0f, 3.0f}, 2, &budget);
        EXPECT_EQ(r.bitmap->width, 40);
        EXPECT_FLOAT_EQ(r.scale.x, 1.0f);
    }
    {
        // The next frame has room, for that one only.
        RasterBudget budget(12900);
        const SpriteSource::Raster r = source->RasterFor({3.0f, 3.0f}, 3, &budget);
        EXPECT_GE(r.bitmap->width, 120);
        EXPECT_LT(budget.Left(), 12900u - 120 * 60);
        // Of the kept rasters, the smallest that covers the size stands in.
        const SpriteSource::Raster between = source->RasterFor({2.0f, 2.0f}, 3, &budget);
        EXPECT_EQ(between.bitmap, r.bitmap);
        // At 0.5 both kept rasters cover the 20 columns, and the 40 wide one is the smaller.
        EXPECT_EQ(source->RasterFor({0.5f, 0.5f}, 3, &budget).bitmap->width, 40);
    }
}

TEST(SpriteSource, ARasterLargerThanAFramesBudgetComesInBandsWithTheSamePixels) {
    std::string error;
    // Round edges cross every band, so their antialiasing is where bands could show.
    std::shared_ptr<const SvgDocument> doc = SvgDocument::FromText(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">
           <ellipse cx="20" cy="10" rx="19" ry="9" fill="#3080ff" stroke="#202020"/></svg>)",
        error);
    ASSERT_NE(doc, nullptr) << error;
    auto source = SpriteSource::FromSvg(doc, "ellipse");
    // Puts a 40 wide raster in the cache; without one the first large request would be drawn at
    // once, whatever the budget.
    source->RasterFor({1.0f, 1.0f}, 1);
    // 80x40 through a budget of 1000 pixels a frame: twelve rows a frame, four frames.
    int frames = 0;
    SpriteSource::Raster r;
    for (std::uint64_t frame = 2; frame < 20; ++frame) {
        RasterBudget budget(1000);
        r = source->RasterFor({2.0f, 2.0f}, frame, &budget);
        ++frames;
        if (r.bitmap->width == 80) break;
        EXPECT_EQ(r.bitmap->width, 40) << "the kept raster stands in meanwhile";
        EXPECT_EQ(budget.Left(), 1000u - 12 * 80);
    }
    EXPECT_EQ(frames, 4);
    ASSERT_EQ(r.bitmap->width, 80);
    EXPECT_EQ(r.bitmap->pixels, doc->Rasterize(80, 40).pixels);
}

// Each raster on its way holds its whole bitmap: sources of one share take turns, and a turn
// left unfinished by a sprite no longer drawn passes on.
TEST(SpriteSource, LargeRastersOfOneShareGrowOneAtATime) {
    std::string error;
    std::shared_ptr<const SvgDocument> doc = SvgDocument::FromText(kHalfRed, error);
    auto share = std::make_shared<RasterShare>(0);
    auto a = SpriteSource::FromSvg(doc, "a", share);
    auto b = SpriteSource::FromSvg(doc, "b", share);
    auto c = SpriteSource::FromSvg(doc, "c", share);
    for (const auto& s : {a, b, c})
        s->RasterFor({1.0f, 1.0f}, 1);
    // 80x40 at 1000 pixels a frame takes four frames; the others stand in meanwhile.
    std::vector<std::uint64_t> doneAt(2, 0);
    for (std::uint64_t frame = 2; frame < 20; ++frame) {
        RasterBudget budget(1000);
        // a asks first and so gets the turn, filling frames 2 to 5. In frame 5 it needs only 4
        // rows, 320 pixels, yet b does not use the rest: it starts in frame 6 and is done in frame
        // 9.
        for (std::size_t i = 0; i < 2; ++i) {
            const auto r = (i == 0 ? a : b)->RasterFor({2.0f, 2.0f}, frame, &budget);
            if (r.bitmap->width == 80 && !doneAt[i]) doneAt[i] = frame;
        }
        EXPECT_LE(budget.Spent(), 1000u);
    }
    EXPECT_EQ(doneAt[0], 5u);
    EXPECT_EQ(doneAt[1], 9u) << "begun once the first was done";

    // c starts, then is no longer drawn: after a frame without it, a takes the turn.
    RasterBudget first(1000);
    // Gives c the turn, since neither a nor b has a raster under way; c is not asked for again
    // after this.
    EXPECT_EQ(c->RasterFor({3.0f, 3.0f}, 30, &first).bitmap->width, 40);
    RasterBudget skipped(1000);
    // Frame 31 is the first without c, so its turn still stands: a is drawn from the 80 wide
    // raster it kept and spends nothing. In frame 32 the turn is free.
    EXPECT_EQ(a->RasterFor({3.0f, 3.0f}, 31, &skipped).bitmap->width, 80) << "c's turn";
    EXPECT_EQ(skipped.Spent(), 0u);
    RasterBudget later(1000);
    a->RasterFor({3.0f, 3.0f}, 32, &later);
    EXPECT_GT(later.Spent(), 0u) << "c's turn passed on";
}

TEST_F(ContentFolder, MissingAndBrokenFilesGivePlaceholdersAndOneLineEach) {
    Write("art/broken.svg", "<svg><rect");
    LogCapture log{Log::Level::Debug};
    const Sprite missing = library.LoadSprite("art/missing.svg");
    const Sprite again = library.LoadSprite("art/missing.svg");
    const Sprite broken = library.LoadSprite("art/broken.svg");
    const Sprite png = library.LoadSprite("art/nothing.png");
    for (const Sprite* s : {&missing, &broken, &png}) {
        ASSERT_TRUE(s->Valid());
        EXPECT_EQ(s->Source()->Name(), "placeholder");
    }
    EXPECT_EQ(again.Source(), missing.Source());
    ASSERT_EQ(log.lines.size(), 3u) << "one line per file, not per use";
    EXPECT_NE(log.lines[0].find("missing.svg"), std::string::npos);
    EXPECT_NE(log.lines[1].find("broken.svg"), std::string::npos);
}

TEST_F(ContentFolder, AtlasesNameTheirSpritesAndStayInsideTheContent) {
    Write("art/red.svg", kHalfRed);
    // An entry's pixelsPerUnit overrides the atlas's. Hence red is 40 / 20 by 20 / 20, or 2 by 1
    // units, and the 20 by 20 region of left at 10 a unit is 2 by 2. The last two entries have no
    // usable file yet still count.
    Write("ui.atlas.json", R"({"pixelsPerUnit": 20, "sprites": {
        "red": {"file": "art/red.svg", "pivot": [0, 1], "border": [4, 4, 4, 4]},
        "left": {"file": "art/red.svg", "region": [0, 0, 20, 20], "pixelsPerUnit": 10},
        "escape": {"file": "../../etc/passwd"},
        "nofile": {}}})");
    LogCapture log{Log::Level::Debug};
    const SpriteAtlas& atlas = library.GetAtlas("ui");
    EXPECT_EQ(atlas.Count(), 4u);
    const Sprite red = atlas.GetSprite("red");
    EXPECT_EQ(red.Size(), Vector2(2, 1));
    EXPECT_EQ(red.Pivot(), Vector2(0, 1));
    EXPECT_EQ(red.Border().left, 4.0f);
    EXPECT_EQ(atlas.GetSprite("left").Size(), Vector2(2, 2));
    EXPECT_EQ(atlas.GetSprite("escape").Source()->Name(), "placeholder");
    EXPECT_EQ(atlas.GetSprite("nofile").Source()->Name(), "placeholder");
    EXPECT_EQ(atlas.GetSprite("absent").Source()->Name(), "placeholder");
    atlas.GetSprite("absent");
    int absentLines = 0;
    for (const auto& l : log.lines)
        absentLines += l.find("absent") != std::string::npos;
    EXPECT_EQ(absentLines, 1);
    EXPECT_EQ(&library.GetAtlas("ui"), &atlas) << "cached by name";

    EXPECT_EQ(library.GetAtlas("nowhere").Count(), 0u);
    EXPECT_NE(log.lines.back().find("nowhere"), std::string::npos);
}

TEST(Sprite, RegionIsKeptInsideItsSource) {
    auto source = SpriteSource::FromBitmap(std::make_shared<const Bitmap>(64, 32), "b");
    // The region would end at x 112 and y 80; cut at 64 by 32 it keeps 16 by 16 from the same
    // corner.
    const Sprite s(source, {48, 16, 64, 64}, {0.5f, 0.5f}, 16.0f);
    EXPECT_EQ(s.Region(), (Rect{48, 16, 16, 16}));
    EXPECT_EQ(Sprite(source).Region(), (Rect{0, 0, 64, 32}));
    EXPECT_FALSE(Sprite().Valid());
}

}  // namespace
}  // namespace Engine
