/*
 * Checks what widgets and text draw by capturing the frame and counting or reading its pixels,
 * then checks line breaking and the font library directly. The drawing tests share a fixture with
 * a display and a canvas; they change a widget, step the runtime and only then look at the
 * picture. The wrapping and font tests need no canvas and make a runtime just to reach its font
 * library.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/render/Display.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace Engine {
namespace {

// A 1920x1080 frame, so canvas units are pixels.
class WidgetDrawing : public ::testing::Test {
protected:
    // The display is made here and not in a constructor because ASSERT_NE returns from the
    // function, which googletest allows only where the return type is void.
    void SetUp() override {
        DisplayConfig c;
        c.width = 1920;
        c.height = 1080;
        ASSERT_NE(CreateDisplay(runtime, c), nullptr);
        runtime.CreateObject("Canvas").AddComponent<Canvas>();
    }
    GameObject& Widget(const char* name, Rect r) {
        GameObject& o = runtime.CreateObject(name, &runtime.Find("Canvas")->GetTransform());
        o.AddComponent<RectTransform>().Place({0, 0}, r.Min(), r.Size(), {0, 0});
        return o;
    }
    // Pixels in a screen rectangle whose colour differs from black.
    int Inked(Rect r) {
        const Bitmap f = Screenshot::CaptureBitmap(runtime);
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.YMax()); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.XMax()); ++x) {
                // Rectangles count y upwards while bitmap rows run downwards, so y = 100 in the
                // 1080-high frame reads row 979.
                const std::uint8_t* p = f.At(x, f.height - 1 - y);
                // The OR is at least as large as the largest channel, so one channel above 40 is
                // enough to count. Dim channels can add up as well: 32 and 16 give 48. Near-black
                // pixels stay out.
                n += (p[0] | p[1] | p[2]) > 40;
            }
        return n;
    }
    Runtime runtime;
};

TEST_F(WidgetDrawing, FillAmountsShowTheirShare) {
    struct Case {
        FillMethod method;
        FillOrigin origin;
        float amount;
        // Both rectangles keep 2 pixels away from the edge of the fill, so a blended edge can't
        // upset the exact counts. A quarter of 200 ends at x = 150, so lit stops at 148 and dark
        // starts at 152. In the radial row the lit quarter is the lower left and dark is the right
        // half; the upper left is not checked.
        Rect lit, dark;
    } cases[] = {
        {FillMethod::Horizontal,
         FillOrigin::Left,
         0.25f,
         {100, 100, 48, 200},
         {152, 100, 148, 200}},
        {FillMethod::Horizontal,
         FillOrigin::Right,
         0.25f,
         {252, 100, 48, 200},
         {100, 100, 148, 200}},
        {FillMethod::Vertical, FillOrigin::Bottom, 0.5f, {100, 100, 200, 98}, {100, 202, 200, 98}},
        {FillMethod::Radial360, FillOrigin::Bottom, 0.25f, {102, 102, 96, 96}, {202, 102, 96, 196}},
    };
    Image& img = Widget("Meter", {100, 100, 200, 200}).AddComponent<Image>();
    img.SetType(Image::Type::Filled);
    // One image serves all rows, so each row sets method, origin and amount and inherits nothing
    // from the row before.
    for (const Case& c : cases) {
        img.SetFillMethod(c.method);
        img.SetFillOrigin(c.origin);
        img.SetFillAmount(c.amount);
        runtime.Step();
        // Every pixel must be lit, not just some: 48 by 200 gives 9600 in the first row.
        EXPECT_EQ(Inked(c.lit), static_cast<int>(c.lit.width * c.lit.height)) << c.amount;
        EXPECT_EQ(Inked(c.dark), 0) << c.amount;
    }
    img.SetFillAmount(0.0f);
    runtime.Step();
    EXPECT_EQ(Inked({100, 100, 200, 200}), 0);
}

TEST_F(WidgetDrawing, RawImageShowsThePartOfItsBitmapAsked) {
    auto bmp = std::make_shared<Bitmap>(2, 1);
    // Only the channels that matter are written. The check below that red is 0 relies on a new
    // bitmap starting out as zeros.
    bmp->At(0, 0)[0] = 255, bmp->At(0, 0)[3] = 255;  // left red
    bmp->At(1, 0)[2] = 255, bmp->At(1, 0)[3] = 255;  // right blue
    RawImage& raw = Widget("Raw", {100, 100, 100, 100}).AddComponent<RawImage>();
    raw.SetTexture(bmp);
    // Starting at 0.5 with a width of 0.5 picks the second of the two columns, the blue one.
    raw.SetUvRect({0.5f, 0, 0.5f, 1});
    runtime.Step();
    const Bitmap f = Screenshot::CaptureBitmap(runtime);
    // The widget spans 100 to 200 both ways, so this pixel is in its middle, away from the edges.
    const std::uint8_t* p = f.At(150, f.height - 150);
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[2], 255) << "only the right half, stretched";
}

TEST_F(WidgetDrawing, TextShowsAlignedAndGlowSpreadsAroundIt) {
    TextLabel& label = Widget("Label", {100, 500, 800, 200}).AddComponent<TextLabel>("Hello Welt");
    label.SetFontSize(60);
    label.SetAlignment(TextLabel::Alignment::MiddleLeft);
    runtime.Step();
    // This count is the yardstick for the checks below: the glow must more than double it, and
    // switching the glow off must bring back exactly the same number.
    const int plain = Inked({100, 500, 800, 200});
    EXPECT_GT(plain, 2000);
    // The label spans 100 to 900 across. Text at the left must end before 550, and text at the
    // right, checked below, must start at 450 or later.
    EXPECT_EQ(Inked({550, 500, 350, 200}), 0) << "left-aligned text leaves the right empty";
    EXPECT_EQ(label.LineCount(), 1);

    label.SetAlignment(TextLabel::Alignment::MiddleRight);
    runtime.Step();
    EXPECT_EQ(Inked({100, 500, 350, 200}), 0);

    label.GetMaterial().SetColor("_GlowColor", Color(1, 0.8f, 0, 1));
    label.GetMaterial().SetFloat("_GlowPower", 0.6f);
    runtime.Step();
    EXPECT_GT(Inked({100, 500, 800, 200}), plain * 2) << "the halo inks around the letters";
    label.GetMaterial().SetFloat("_GlowPower", 0.0f);
    runtime.Step();
    EXPECT_EQ(Inked({100, 500, 800, 200}), plain);
}

TEST_F(WidgetDrawing, LongTextWrapsAtTheRectangle) {
    TextLabel& label =
        Widget("Label", {100, 100, 300, 800})
            .AddComponent<TextLabel>("Bonjour ! Appuyez sur un bouton pour une pluie d'étoiles.");
    label.SetFontSize(40);
    runtime.Step();
    EXPECT_GE(label.LineCount(), 3);
    EXPECT_LE(label.RenderedSize().x, 300.0f);
    // Without wrapping the rectangle no longer limits the text, so the single line is reported
    // wider than the 300 units it was given.
    label.SetWrap(false);
    runtime.Step();
    EXPECT_EQ(label.LineCount(), 1);
    EXPECT_GT(label.RenderedSize().x, 300.0f);
}

TEST(TextWrap, BreaksAtSpacesNewlinesAndInsideWordsTooLong) {
    Runtime rt;
    _TTF_Font* font = rt.GetSubsystem<FontLibrary>().Get("DejaVu Sans", false, 20);
    ASSERT_NE(font, nullptr);
    int spaceW = 0, h = 0;
    // Measuring the text first keeps the test free of fixed pixel widths. A line exactly as wide
    // as the limit still fits; one pixel less breaks it, and the space at the break is dropped.
    TTF_SizeUTF8(font, "aaaa aaaa", &spaceW, &h);
    EXPECT_EQ(WrapText(font, "aaaa aaaa", spaceW), (std::vector<std::string>{"aaaa aaaa"}));
    EXPECT_EQ(WrapText(font, "aaaa aaaa", spaceW - 1), (std::vector<std::string>{"aaaa", "aaaa"}));
    // With a width of 0 only the newlines break lines, and the empty line between two newlines is
    // kept.
    EXPECT_EQ(WrapText(font, "one\n\ntwo", 0), (std::vector<std::string>{"one", "", "two"}));
    EXPECT_EQ(WrapText(font, "one\n\ntwo", spaceW), (std::vector<std::string>{"one", "", "two"}));
    // There is no space to break at, so the word itself is cut. Each letter takes two bytes, so an
    // odd length would mean a line ending in half a letter.
    const auto broken = WrapText(font, "ééééééééééééééééééééé", 60);
    ASSERT_GT(broken.size(), 1u);
    for (const std::string& l : broken) {
        int w = 0;
        TTF_SizeUTF8(font, l.c_str(), &w, &h);
        EXPECT_LE(w, 60);
        EXPECT_EQ(l.size() % 2, 0u) << "never splits a two-byte character";
    }
}

// Lines as measuring every candidate whole breaks them: what the wrapping must match.
std::vector<std::string> WrapMeasuringWholeLines(_TTF_Font* font, const std::string& para,
                                                 int maxWidth) {
    const auto width = [&](const std::string& s) {
        int w = 0, h = 0;
        if (!s.empty()) TTF_SizeUTF8(font, s.c_str(), &w, &h);
        return w;
    };
    std::vector<std::string> lines;
    std::string current;
    std::size_t i = 0;
    // Letting i reach the size gives a paragraph that ends in a space one last empty word, so "ab
    // " is measured and kept with its space. Runs of spaces survive the same way.
    while (i <= para.size()) {
        const std::size_t sp = para.find(' ', i);
        const std::string word = para.substr(i, sp == std::string::npos ? sp : sp - i);
        // The joined line is measured as a whole, so kerning and rounding count as they will when
        // it is drawn. Adding up the widths of single words could give another break.
        const std::string candidate = current.empty() ? word : current + " " + word;
        if (width(candidate) <= maxWidth) {
            current = candidate;
        } else {
            if (!current.empty()) lines.push_back(current);
            current = word;  // the texts below have no word wider than the narrowest line
        }
        if (sp == std::string::npos) break;
        i = sp + 1;
    }
    // An empty paragraph still gives one empty line, while an empty rest after other text gives
    // none.
    if (!current.empty() || para.empty()) lines.push_back(current);
    return lines;
}

TEST(TextWrap, BreaksWhereMeasuringEveryCandidateWholeBreaks) {
    Runtime rt;
    // The samples cover plain prose, letter pairs that kern or may join, characters of two bytes,
    // and runs of spaces with one at the end.
    const std::vector<std::string> texts = {
        "Hold the button to draw the club back, let go at the top, and the ball flies where "
        "the swing sends it: into the wind, over the gorse, or short into the rough.",
        "AVAVAV WAWAWA To To Ty Ty LT LT fi fl ff ffi Vo Yo Wa -- ... \"quoted\" (paren)",
        "Bonjour ! Appuyez sur un bouton pour une pluie d'étoiles. Größe, Straße, Øre, æble.",
        "two  spaces   and   more    between     words, a trailing space ",
    };
    for (const bool bold : {false, true}) {
        for (const int size : {14, 20, 33, 48}) {
            _TTF_Font* font = rt.GetSubsystem<FontLibrary>().Get("DejaVu Sans", bold, size);
            ASSERT_NE(font, nullptr);
            for (const std::string& text : texts) {
                // Small steps move the limit past many possible breaks. At size 20 it goes from
                // 160 to 797, which makes 92 widths for each text.
                for (int maxWidth = size * 8; maxWidth < size * 40; maxWidth += 7) {
                    EXPECT_EQ(WrapText(font, text, maxWidth),
                              WrapMeasuringWholeLines(font, text, maxWidth))
                        << "bold " << bold << " size " << size << " width " << maxWidth << ": "
                        << text;
                }
            }
        }
    }
}

TEST(Fonts, AResizedFaceSetsTheSameGlyphsAsAFreshOne) {
    Runtime rt;
    FontLibrary& fonts = rt.GetSubsystem<FontLibrary>();
    const std::string file = fonts.Find("DejaVu Sans", false).file.string();
    // Fill the library, then ask for sizes past it: each takes over the face unused longest.
    for (int size = 10; size < 10 + static_cast<int>(FontLibrary::kMaxOpenFonts); ++size)
        ASSERT_NE(fonts.Get("DejaVu Sans", false, size), nullptr);
    const char* sample = "Gorse, wind & 312 yd. AVAWfi";
    for (const int size : {13, 64, 21, 9}) {
        _TTF_Font* resized = fonts.Get("DejaVu Sans", false, size);
        ASSERT_NE(resized, nullptr);
        TTF_Font* fresh = TTF_OpenFont(file.c_str(), size);
        ASSERT_NE(fresh, nullptr);
        // Hinting changes the shape of glyphs, so the fresh face must use the same setting as the
        // library's for the pixels to match.
        TTF_SetFontHinting(fresh, TTF_HINTING_LIGHT);
        EXPECT_EQ(TTF_FontHeight(resized), TTF_FontHeight(fresh)) << size;
        EXPECT_EQ(TTF_FontLineSkip(resized), TTF_FontLineSkip(fresh)) << size;
        SDL_Surface* a = TTF_RenderUTF8_Blended(resized, sample, SDL_Color{255, 255, 255, 255});
        SDL_Surface* b = TTF_RenderUTF8_Blended(fresh, sample, SDL_Color{255, 255, 255, 255});
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(a->w, b->w) << size;
        ASSERT_EQ(a->h, b->h) << size;
        // With equal pitch and height both buffers have the same length, so one comparison covers
        // all rows, padding included.
        ASSERT_EQ(a->pitch, b->pitch) << size;
        const auto* pa = static_cast<const unsigned char*>(a->pixels);
        const auto* pb = static_cast<const unsigned char*>(b->pixels);
        EXPECT_TRUE(std::equal(pa, pa + static_cast<std::ptrdiff_t>(a->pitch) * a->h, pb)) << size;
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
        // Only the fresh face is closed here; the resized one belongs to the library.
        TTF_CloseFont(fresh);
    }
    EXPECT_EQ(fonts.OpenFonts(), FontLibrary::kMaxOpenFonts);
}

TEST(Fonts, OpenFontsStayBoundedAndAClosedSizeOpensAgain) {
    Runtime rt;
    FontLibrary& fonts = rt.GetSubsystem<FontLibrary>();
    _TTF_Font* kept = fonts.Get("DejaVu Sans", false, 20);
    ASSERT_NE(kept, nullptr);
    // Twice as many sizes as may stay open, so faces must be given up along the way. Asking for
    // size 20 after each one keeps it recently used.
    for (int size = 21; size < 21 + static_cast<int>(FontLibrary::kMaxOpenFonts) * 2; ++size) {
        ASSERT_NE(fonts.Get("DejaVu Sans", false, size), nullptr) << size;
        // The size in use all along is never the one that closes.
        EXPECT_EQ(fonts.Get("DejaVu Sans", false, 20), kept);
    }
    EXPECT_EQ(fonts.OpenFonts(), FontLibrary::kMaxOpenFonts);
    // Size 21 was the first of the loop and never asked for again, so its face has gone to another
    // size by now.
    _TTF_Font* again = fonts.Get("DejaVu Sans", false, 21);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(TTF_FontHeight(again), TTF_FontHeight(fonts.Get("DejaVu Sans", false, 21)));
}

TEST(Fonts, AMissingFamilyFallsBackWithOneLine) {
    std::vector<std::string> lines;
    // Set before the runtime is made, so that anything logged while it starts would count towards
    // the single line expected.
    Log::SetSink([&](Log::Level, std::string_view l) { lines.emplace_back(l); });
    Runtime rt;
    FontLibrary& fonts = rt.GetSubsystem<FontLibrary>();
    EXPECT_TRUE(fonts.Find("DejaVu Sans", true).exact);
    const FontLibrary::Match m = fonts.Find("No Such Family 123", false);
    EXPECT_FALSE(m.exact);
    EXPECT_FALSE(m.file.empty()) << "fontconfig still names a font to use";
    // Two lookups and one load of the same missing family must share one log line.
    fonts.Find("No Such Family 123", false);
    EXPECT_NE(fonts.Get("No Such Family 123", false, 24), nullptr);
    // The sink refers to the local lines, so it is removed before the assertion below can leave
    // the test early.
    Log::SetSink({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("No Such Family 123"), std::string::npos);
}

}  // namespace
}  // namespace Engine
