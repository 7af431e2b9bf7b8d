// Renders the flags' colour tiers (each cloth with its tier's pips) as seen with normal colour
// vision and through the Machado, Oliveira and Fernandes (2009) simulations of deuteranopia
// and protanopia at full severity, and reports the smallest colour difference (CIE76 ΔE*ab)
// between any two tiers in each. A difference under about 10 is hard to tell at a glance;
// the pips carry the tier whatever the colours do.
//
//   gorsefield_flag_colours [--content-dir DIR] [--out FILE.png]
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace {

using Rgb = std::array<double, 3>;  // sRGB, 0 to 1
using Matrix = std::array<Rgb, 3>;

// Each row of `m` weighs linear r, g and b into one output channel. The rows sum to 1 within
// rounding (0.367322 + 0.860646 - 0.227968 = 1), so greys and white come through unchanged.
struct Vision {
    const char* name;
    Matrix m;  // applied to linear RGB
};

// Machado et al. 2009, severity 1.0.
constexpr Vision kVisions[] = {
    {"normal vision", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
};

// Undoes the sRGB curve: a straight line near black, a power above it. Matrices and Lab weights
// hold only for linear light, so both go through here first.
double ToLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
// The simulation matrices have negative weights and weights above 1, so a channel can leave 0 to
// 1. Pure red under deuteranopia gives blue -0.01182, which the clamp turns into 0.
double ToSrgb(double c) {
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

// Decodes, applies the matrix and encodes again. The result is sRGB, so the same value can be
// painted by Flag and measured by DeltaE.
Rgb Simulate(const Rgb& srgb, const Matrix& m) {
    const Rgb lin{ToLinear(srgb[0]), ToLinear(srgb[1]), ToLinear(srgb[2])};
    Rgb out{};
    for (int i = 0; i < 3; ++i)
        out[i] = ToSrgb(m[i][0] * lin[0] + m[i][1] * lin[1] + m[i][2] * lin[2]);
    return out;
}

// CIE L*a*b* under D65.
Rgb Lab(const Rgb& srgb) {
    const double r = ToLinear(srgb[0]), g = ToLinear(srgb[1]), b = ToLinear(srgb[2]);
    // Dividing by the white point makes x, y and z all about 1 for white, so white gets L* 100
    // with a* and b* near 0.
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    // Cube root above about 0.00886, a line below it that meets the root there and keeps the slope
    // finite near black. For t = 0 it gives 16/116, so black comes out at L* 0.
    const auto f = [](double t) {
        return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
    };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

double DeltaE(const Rgb& a, const Rgb& b) {
    const Rgb la = Lab(a), lb = Lab(b);
    return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

// One distinct cloth colour with the Reward values of the flags that wear it, in file order.
struct Tier {
    Rgb colour;
    std::vector<int> rewards;
};

// Groups flags by colour in order of first appearance. That order numbers the tiers: index 0 is
// tier 1 and gets one pip. A file that fails to load gives an empty list, which main turns away
// with its size check.
std::vector<Tier> ReadTiers(const std::string& file) {
    pugi::xml_document doc;
    std::vector<Tier> tiers;
    if (!doc.load_file(file.c_str())) return tiers;
    for (const pugi::xml_node f : doc.child("Flags").child("Flags").children("Flag")) {
        const pugi::xml_node c = f.child("FlagColour");
        // pugixml reads a missing node as 0, so a flag without FlagColour counts as black.
        const Rgb rgb{c.child("r").text().as_double(), c.child("g").text().as_double(),
                      c.child("b").text().as_double()};
        // The match is exact, with no tolerance: 0.5 and 0.501 in the file make two tiers.
        auto it = std::find_if(tiers.begin(), tiers.end(),
                               [&](const Tier& t) { return t.colour == rgb; });
        // `insert` hands back an iterator to the new tier, so the line below works for a found
        // tier and a new one alike, even if the vector moved its storage.
        if (it == tiers.end()) it = tiers.insert(tiers.end(), Tier{rgb, {}});
        it->rewards.push_back(f.attribute("Reward").as_int());
    }
    return tiers;
}

// (x, y) is the top left corner of the cloth. The pole stands to its left and reaches 110 px below
// it.
void Flag(cairo_t* cr, double x, double y, const Rgb& c, int pips) {
    constexpr double w = 236, h = 150;
    cairo_set_source_rgb(cr, 0.17, 0.13, 0.22);
    cairo_rectangle(cr, x - 14, y - 10, 10, h + 120);
    cairo_fill(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source_rgb(cr, c[0], c[1], c[2]);
    // Keeps the rectangle as the current path so the stroke below can outline it; a plain fill
    // would clear it.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 7);
    cairo_set_source_rgb(cr, 0.17, 0.13, 0.22);
    cairo_stroke(cr);
    // The pips as the game lays them: 0.56 units apart from 0.45, 0.72 down, at 100 px a unit.
    for (int i = 0; i < pips; ++i) {
        // The third pip is centred at x + 157 and the fourth at x + 213, whose radius of 21 ends
        // at 234, just inside the 236 px cloth.
        const double px = x + 45 + 56 * i, py = y + 72;
        cairo_arc(cr, px, py, 21, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 0.17, 0.13, 0.22);
        cairo_fill(cr);
        cairo_arc(cr, px, py, 8, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string content = "content";
    std::string out = "docs/flag-colours.png";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--content-dir") {
            content = argv[i + 1];
        } else if (a == "--out") {
            out = argv[i + 1];
        } else {
            std::fprintf(stderr,
                         "usage: gorsefield_flag_colours [--content-dir DIR] [--out FILE]\n");
            return 2;
        }
    }
    const std::vector<Tier> tiers = ReadTiers(content + "/Flags.xml");
    // A least difference needs at least one pair; with a single tier `least` would keep its
    // starting maximum.
    if (tiers.size() < 2) {
        std::fprintf(stderr, "gorsefield_flag_colours: %s/Flags.xml: fewer than two colours\n",
                     content.c_str());
        return 2;
    }
    const int columns = static_cast<int>(tiers.size());
    // 420 px of labels, then 330 px a tier; four tiers give 1740 by 1110. The 3 is the number of
    // entries in kVisions and must follow it.
    const int width = 420 + 330 * columns, height = 120 + 330 * 3;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.53, 0.78, 0.95);  // the game's sky
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_source_rgb(cr, 0.17, 0.13, 0.22);
    cairo_set_font_size(cr, 34);
    cairo_move_to(cr, 30, 60);
    cairo_show_text(cr, "Flag colour tiers (Machado 2009, full severity), least difference dE76");
    int row = 0;
    for (const Vision& v : kVisions) {
        std::vector<Rgb> seen;
        for (const Tier& t : tiers)
            seen.push_back(Simulate(t.colour, v.m));
        double least = std::numeric_limits<double>::max();
        std::string pair;
        // Visits each pair once, six for four tiers. The strict comparison keeps the first pair on
        // a tie.
        for (std::size_t a = 0; a < seen.size(); ++a)
            for (std::size_t b = a + 1; b < seen.size(); ++b)
                if (const double d = DeltaE(seen[a], seen[b]); d < least) {
                    least = d;
                    pair = "tiers " + std::to_string(a + 1) + " and " + std::to_string(b + 1);
                }
        std::printf("%-14s least dE76 %5.1f (%s)\n", v.name, least, pair.c_str());
        const double y = 130 + 330.0 * row;
        cairo_set_source_rgb(cr, 0.17, 0.13, 0.22);
        cairo_set_font_size(cr, 32);
        cairo_move_to(cr, 30, y + 70);
        cairo_show_text(cr, v.name);
        char line[96];
        std::snprintf(line, sizeof line, "least dE %.1f", least);
        cairo_set_font_size(cr, 28);
        cairo_move_to(cr, 30, y + 115);
        cairo_show_text(cr, line);
        cairo_move_to(cr, 30, y + 150);
        cairo_show_text(cr, pair.c_str());
        for (int t = 0; t < columns; ++t) {
            const double x = 420 + 330.0 * t;
            Flag(cr, x, y, seen[static_cast<std::size_t>(t)], t + 1);
            std::string rewards;
            for (const int r : tiers[static_cast<std::size_t>(t)].rewards)
                rewards += (rewards.empty() ? "" : " ") + std::to_string(r);
            // Flag leaves the source white from its last pip, so the dark text colour has to be
            // set again.
            cairo_set_source_rgb(cr, 0.17, 0.13, 0.22);
            cairo_set_font_size(cr, 22);
            cairo_move_to(cr, x, y + 190);
            cairo_show_text(cr, ("coins " + rewards).c_str());
        }
        ++row;
    }
    // The status is kept so that both cairo objects are released before either exit. A failed
    // write returns 1; bad arguments or too few colours return 2.
    const cairo_status_t written = cairo_surface_write_to_png(surface, out.c_str());
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    if (written != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "gorsefield_flag_colours: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("wrote %s\n", out.c_str());
    return 0;
}
