// Makes the house ads of content/ads: a few seconds of a drive over the course in the game's
// colours, with a jingle. Run by tools/ads/make-house-ads; the files are committed.
//
//   gorsefield_house_ads PALETTE.json OUT.mp4 SECONDS "HEADLINE"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/SvgRasterizer.h"
#include "engine/video/VideoWriter.h"

namespace {

// Frame() writes 640 and 360 into the SVG as plain text, so a change of size here has to be made
// there as well.
constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr int kFps = 30;
// Divides evenly by kFps, 44,100 / 30 = 1,470, so the sound for a picture is a whole number of
// samples and does not drift from it.
constexpr int kRate = 44'100;
constexpr double kPi = 3.14159265358979323846;

// Looks up a colour by name. A missing name gives magenta, which stands out in the picture instead
// of failing the run. The JSON must be an object, or the lookup throws; main checks that first.
struct Palette {
    nlohmann::json colours;
    std::string operator()(const char* name) const {
        return colours.value(name, std::string("#FF00FF"));
    }
};

// The ball's flight from the tee to the flag over the first 70% of the ad, then it rests.
void BallAt(double t, double& x, double& y) {
    const double p = std::min(t / 0.7, 1.0);
    // From x 70 to 530, the foot of the flagpole. The height is half a sine wave: at t = 0.35, p
    // is 0.5 and the ball is at its peak, (300, 90); at both ends y is 290.
    x = 70.0 + p * 460.0;
    y = 290.0 - std::sin(p * kPi) * 200.0;
}

// Draws one picture as SVG text, with t as the fraction of the ad gone by, from 0 towards 1. SVG
// paints in document order, so the order of the steps is the layering, from the sky at the back to
// the headline in front.
std::string Frame(const Palette& c, double t, const std::string& headline) {
    double bx = 0.0, by = 0.0;
    BallAt(t, bx, by);
    std::ostringstream s;
    // The ~ in the raw string delimiters is needed because the SVG itself contains a bracket
    // followed by a quote, as in url(#sky)", which would end a plain raw string.
    s << R"~(<svg xmlns="http://www.w3.org/2000/svg" width="640" height="360">)~";
    s << R"~(<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color=")~"
      << c("sky_high") << R"~("/><stop offset="1" stop-color=")~" << c("sky")
      << R"~("/></linearGradient></defs>)~";
    s << R"~(<rect width="640" height="360" fill="url(#sky)"/>)~";
    // The sun turns slowly.
    s << R"~(<g transform="translate(560 70) rotate()~" << t * 90.0 << R"~()">)~";
    // Eight rays 45 degrees apart, drawn pointing up from the group's origin and turned about it.
    // They start 36 from the centre, clear of the disc, whose outline reaches 32.
    for (int i = 0; i < 8; ++i)
        s << R"~(<rect x="-6" y="-58" width="12" height="22" rx="5" fill=")~" << c("sun_ray")
          << R"~(" transform="rotate()~" << i * 45 << R"~()"/>)~";
    s << R"~(<circle r="30" fill=")~" << c("sun") << R"~(" stroke=")~" << c("outline")
      << R"~(" stroke-width="4"/></g>)~";
    s << R"~(<path d="M0 270 Q160 200 330 260 T640 240 V360 H0Z" fill=")~" << c("hill_far")
      << R"~(" stroke=")~" << c("outline") << R"~(" stroke-width="4"/>)~";
    s << R"~(<path d="M0 300 Q200 270 420 295 T640 290 V360 H0Z" fill=")~" << c("grass")
      << R"~(" stroke=")~" << c("outline") << R"~(" stroke-width="4"/>)~";
    // The flag the ball is aimed at.
    s << R"~(<rect x="528" y="200" width="6" height="96" fill=")~" << c("outline") << R"~("/>)~";
    s << R"~(<path d="M534 202 L586 218 L534 234Z" fill=")~" << c("red") << R"~(" stroke=")~"
      << c("outline") << R"~(" stroke-width="3" stroke-linejoin="round"/>)~";
    // The trail behind the ball.
    for (int i = 1; i <= 8; ++i) {
        double tx = 0.0, ty = 0.0;
        // Each dot is where the ball was 0.012 x i earlier, smaller and fainter the older it is.
        // The floor at 0 gathers the dots on the tee at the start. From about t = 0.8 they all lie
        // under the resting ball, which is drawn over them.
        BallAt(std::max(0.0, t - i * 0.012), tx, ty);
        s << R"~(<circle cx=")~" << tx << R"~(" cy=")~" << ty << R"~(" r=")~" << 9 - i
          << R"~(" fill=")~" << c("gold") << R"~(" opacity=")~" << 1.0 - i * 0.11 << R"~("/>)~";
    }
    s << R"~(<circle cx=")~" << bx << R"~(" cy=")~" << by << R"~(" r="12" fill="#FFFFFF" stroke=")~"
      << c("outline") << R"~(" stroke-width="4"/>)~";
    // The title bounces in, the line under it follows.
    const double pop = std::min(1.0, t * 4.0);
    // Grows from 0.6 to 1 over the first quarter of the ad. The wobble is scaled by what is left
    // of the growth, so it dies out as the title reaches full size: at t = 0.125 the scale is 0.8
    // plus about 0.018.
    const double scale = 0.6 + 0.4 * pop + 0.06 * std::sin(t * 20.0) * (1.0 - pop);
    s << R"~(<g transform="translate(320 70) scale()~" << scale << R"~()">)~";
    // Painting the stroke first keeps the wide outline behind the letters, where it cannot eat
    // into their fill.
    s << R"~(<text text-anchor="middle" y="18" font-family="DejaVu Sans" font-weight="bold" font-size="54" fill=")~"
      << c("button") << R"~(" stroke=")~" << c("outline")
      << R"~(" stroke-width="6" paint-order="stroke">GORSEFIELD</text></g>)~";
    s << R"~(<rect x="120" y="318" width="400" height="34" rx="17" fill=")~" << c("panel")
      << R"~(" stroke=")~" << c("outline") << R"~(" stroke-width="4"/>)~";
    s << R"~(<text x="320" y="342" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" font-size="20" fill=")~"
      << c("text_dark") << R"~(">)~" << headline << R"~(</text>)~";
    s << "</svg>";
    return s.str();
}

// C major arpeggio, one note a quarter second, softened at both ends.
std::vector<std::int16_t> Jingle(double seconds) {
    const double notes[] = {523.25, 659.25, 783.99, 1046.5, 783.99, 659.25};
    const auto frames = static_cast<std::size_t>(seconds * kRate);
    // Two entries a frame, left and right interleaved, both given the same sample.
    std::vector<std::int16_t> out(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const auto note = static_cast<std::size_t>(t / 0.25);
        const double inNote = t - static_cast<double>(note) * 0.25;
        // The six notes repeat every 1.5 seconds: at t = 1.6 the note number is 6, which wraps to
        // the first, 0.1 s in.
        const double f = notes[note % std::size(notes)];
        // The 5 ms rise from zero hides the jump in the wave where the pitch changes, which would
        // otherwise click. The decay brings the note down to about a tenth by its end.
        const double envelope = std::exp(-inNote * 9.0) * std::min(1.0, inNote * 200.0);
        // Fades the last quarter second to silence, wherever in a note the ad ends.
        const double fade = std::min(1.0, (seconds - t) * 4.0);
        // The tone and its octave add up to at most 1.3, and 1.3 x 0.22 is under 0.29, so the
        // sample fits in 16 bits without clamping.
        const double v = (std::sin(2.0 * kPi * f * t) + 0.3 * std::sin(4.0 * kPi * f * t)) *
                         envelope * fade * 0.22;
        const auto sample = static_cast<std::int16_t>(std::lround(v * 32767.0));
        out[2 * i] = sample;
        out[2 * i + 1] = sample;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s PALETTE.json OUT.mp4 SECONDS HEADLINE\n", argv[0]);
        return 2;
    }
    Palette palette;
    std::ifstream in(argv[1]);
    // With exceptions off, a missing file or broken JSON gives a discarded value, which is not an
    // object, so the one check below covers both.
    palette.colours = nlohmann::json::parse(in, nullptr, false);
    if (!palette.colours.is_object()) {
        std::fprintf(stderr, "%s: not a palette\n", argv[1]);
        return 1;
    }
    const double seconds = std::atof(argv[3]);
    const std::string headline = argv[4];
    std::string error;
    auto writer = Engine::VideoWriter::Create(argv[2], {kWidth, kHeight, kFps, true, 9}, error);
    if (!writer) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // A part frame is dropped: 2.51 seconds gives 75 pictures, and the sound beyond the 75th is
    // not written.
    const int frames = static_cast<int>(seconds * kFps);
    const std::vector<std::int16_t> sound = Jingle(seconds);
    // 1,470 samples for each of two channels, so 2,940 entries go with one picture.
    const std::size_t perFrame = static_cast<std::size_t>(kRate / kFps) * 2;
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / frames;
        auto svg = Engine::SvgDocument::FromText(Frame(palette, t, headline), error);
        if (!svg) {
            std::fprintf(stderr, "frame %d: %s\n", i, error.c_str());
            return 1;
        }
        const std::size_t from = static_cast<std::size_t>(i) * perFrame;
        // Both ends are held to the size of the buffer, so a slice past the end of the sound comes
        // out short or empty.
        const std::vector<std::int16_t> part(
            sound.begin() + static_cast<std::ptrdiff_t>(std::min(from, sound.size())),
            sound.begin() + static_cast<std::ptrdiff_t>(std::min(from + perFrame, sound.size())));
        // Picture and sound are added in step, one frame of each, and a failure of either ends the
        // run.
        if (!writer->AddFrame(svg->Rasterize(kWidth, kHeight), error) ||
            !writer->AddAudio(part, error)) {
            std::fprintf(stderr, "frame %d: %s\n", i, error.c_str());
            return 1;
        }
    }
    // The exit code is 0 only once this has succeeded; 1 stands for a failed run and 2 for wrong
    // arguments.
    if (!writer->Finish(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
