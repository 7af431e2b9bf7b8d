/*
 * Turns text into coverage masks and colour bitmaps with SDL_ttf. WrapText splits the text into
 * lines, and RenderTextBlock or RenderGlowBlock then draws those lines. Both have SetLines put the
 * lines into one float mask with room around it for the effects, grow that mask with Dilate for
 * the outline, and grow and blur it with GlowMask for the halo. RenderTextBlock composites halo,
 * outline and text, while RenderGlowBlock keeps the halo alone. Nothing is stored between calls,
 * so wrapping and drawing must be given the same font for the line widths to hold.
 */
#include "engine/ui/TextRenderer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine {
namespace {
// Measures the string as a whole, kerning included, so the widths of two parts need not add up to
// the width of their join. WrapText's margins exist because of this.
int Width(TTF_Font* font, const std::string& s) {
    if (s.empty()) return 0;
    int w = 0, h = 0;
    TTF_SizeUTF8(font, s.c_str(), &w, &h);
    return w;
}

// Returns the index just past the character that starts at i. UTF-8 continuation bytes have 10 as
// their top bits, so for a two-byte character at 0 the result is 2. The size check stops a
// sequence cut off at the end of the string.
std::size_t NextCodepoint(const std::string& s, std::size_t i) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
        ++i;
    return i;
}

// Splits a word wider than the line between characters.
void BreakLongWord(TTF_Font* font, const std::string& word, int maxWidth,
                   std::vector<std::string>& lines, std::string& current) {
    std::string piece;
    for (std::size_t i = 0; i < word.size();) {
        const std::size_t next = NextCodepoint(word, i);
        const std::string candidate = piece + word.substr(i, next - i);
        // A piece is closed only when it already holds something, so a character wider than
        // maxWidth still gets a line of its own and the loop always moves on.
        if (!piece.empty() && Width(font, candidate) > maxWidth) {
            lines.push_back(piece);
            piece = word.substr(i, next - i);
        } else {
            piece = candidate;
        }
        i = next;
    }
    // The last piece is not pushed: it becomes the caller's open line, so the words that follow
    // can still join it.
    current = piece;
}

// Clamping comes before the cast because converting an out-of-range float to an 8-bit integer is
// undefined. With the default rounding mode, 127.5 becomes 128.
std::uint8_t Clamp255(float v) {
    return static_cast<std::uint8_t>(std::clamp(std::nearbyint(v), 0.0f, 255.0f));
}

// Grows a coverage mask by `radius` pixels with a round brush, keeping soft edges.
// Running maximum over [x - half, x + half] of one row, in time linear in the row (van Herk /
// Gil-Werman: block prefix and suffix maxima).
void MaxFilterRow(const float* in, float* out, int w, int half, std::vector<float>& pre,
                  std::vector<float>& suf) {
    // The window width. In the padded row the window of output x starts at x and ends at x + 2 *
    // half, so no index below needs a bounds check.
    const int k = 2 * half + 1;
    const int n = w + 2 * half;  // the row padded with zeros on both sides
    const auto at = [&](int i) { return (i < half || i >= half + w) ? 0.0f : in[i - half]; };
    pre.resize(static_cast<std::size_t>(n));
    suf.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Running maximum from the start of each block of k up to i.
        pre[i] = (i % k == 0) ? at(i) : std::max(pre[i - 1], at(i));
    }
    for (int i = n - 1; i >= 0; --i) {
        // Running maximum from i to the end of its block; the last block may be shorter than k,
        // hence the test for n - 1.
        suf[i] = (i == n - 1 || (i + 1) % k == 0) ? at(i) : std::max(suf[i + 1], at(i));
    }
    // A window of k values touches at most two blocks, so a suffix and a prefix cover it. With
    // half 1 and k 3, x = 1 spans padded 1 to 3: suf[1] covers 1 and 2, pre[3] covers 3.
    for (int x = 0; x < w; ++x)
        out[x] = std::max(suf[x], pre[x + 2 * half]);
}

// Grows the mask by a disc of `radius`: the disc is a stack of rows, each a running maximum of
// its half-width, so the cost grows with the radius, not its square.
std::vector<float> Dilate(const std::vector<float>& mask, int w, int h, int radius) {
    if (radius <= 0) return mask;
    std::vector<float> out(mask.size(), 0.0f);
    std::vector<float> filtered(mask.size());
    std::vector<float> pre, suf;
    // Empty rows (the padding, the gaps between lines) stay empty under a row filter and add
    // nothing to a maximum: they are skipped.
    std::vector<char> inked(static_cast<std::size_t>(h), 0);
    for (int y = 0; y < h; ++y) {
        const float* row = &mask[static_cast<std::size_t>(y) * w];
        inked[static_cast<std::size_t>(y)] =
            std::any_of(row, row + w, [](float v) { return v > 0.0f; });
    }
    // Neighbouring rows of the disc often have the same half-width, and the filtered rows are then
    // reused. For radius 3 the half-widths for dy 0 to 3 are 3, 2, 2 and 0, so the filter runs
    // three times, not four.
    int lastHalf = -1;
    for (int dy = 0; dy <= radius; ++dy) {
        const int half =
            static_cast<int>(std::sqrt(static_cast<double>(radius * radius - dy * dy)));
        if (half != lastHalf) {
            for (int y = 0; y < h; ++y) {
                if (!inked[static_cast<std::size_t>(y)]) continue;
                const std::size_t row = static_cast<std::size_t>(y) * w;
                MaxFilterRow(&mask[row], &filtered[row], w, half, pre, suf);
            }
            lastHalf = half;
        }
        for (int y = 0; y < h; ++y) {
            float* dst = &out[static_cast<std::size_t>(y) * w];
            // The rows dy above and below; at dy 0 the same row, once.
            for (int side = 0; side < (dy == 0 ? 1 : 2); ++side) {
                const int sy = side == 0 ? y - dy : y + dy;
                // Rows without ink must be skipped here too, since the filter pass never writes
                // their entries in filtered.
                if (sy < 0 || sy >= h || !inked[static_cast<std::size_t>(sy)]) continue;
                const float* src = &filtered[static_cast<std::size_t>(sy) * w];
                for (int x = 0; x < w; ++x)
                    dst[x] = std::max(dst[x], src[x]);
            }
        }
    }
    return out;
}

// Box blur with edges clamped, by running sums: linear in the picture whatever the radius.
void BoxBlur(std::vector<float>& m, int w, int h, int radius) {
    if (radius <= 0) return;
    std::vector<float> tmp(m.size());
    // Each output is the mean of 2 * radius + 1 samples, 5 for radius 2. The horizontal pass
    // writes to tmp and the vertical one reads from it, so neither reads a value it has already
    // overwritten.
    const float norm = 1.0f / static_cast<float>(2 * radius + 1);
    for (int y = 0; y < h; ++y) {
        const float* row = &m[static_cast<std::size_t>(y) * w];
        const auto px = [&](int x) { return row[std::clamp(x, 0, w - 1)]; };
        // The sum is kept in double so that rounding errors do not build up visibly along a long
        // row.
        double s = 0.0;
        for (int k = -radius; k <= radius; ++k)
            s += px(k);
        for (int x = 0; x < w; ++x) {
            tmp[static_cast<std::size_t>(y) * w + x] = static_cast<float>(s) * norm;
            // Slides the window from x to x + 1: the sample entering on the right is added and the
            // one leaving on the left taken off. Past the edges px repeats the border pixel, so
            // the divisor stays the same everywhere.
            s += px(x + radius + 1) - px(x - radius);
        }
    }
    for (int x = 0; x < w; ++x) {
        const auto px = [&](int y) {
            return tmp[static_cast<std::size_t>(std::clamp(y, 0, h - 1)) * w + x];
        };
        double s = 0.0;
        for (int k = -radius; k <= radius; ++k)
            s += px(k);
        for (int y = 0; y < h; ++y) {
            m[static_cast<std::size_t>(y) * w + x] = static_cast<float>(s) * norm;
            s += px(y + radius + 1) - px(y - radius);
        }
    }
}
}  // namespace

std::vector<std::string> WrapText(TTF_Font* font, const std::string& text, int maxWidth) {
    std::vector<std::string> lines;
    // Far enough from the edge, a line plus " word" is its width plus the pair's: shaping and
    // kerning move a join by a pixel or two, an overhang and rounding add a little per join. Each
    // word is measured once; only a candidate within reach of the edge is measured whole, so lines
    // break where measuring every candidate whole breaks them.
    const int reach = font ? 2 * TTF_FontHeight(font) + 8 : 0;
    // Slack added for each join whose width was summed rather than measured. For a font 40 pixels
    // high, reach is 88 and perJoin is 7, so the first join has a margin of 95.
    const int perJoin = font ? TTF_FontHeight(font) / 8 + 2 : 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = text.find('\n', start);
        const std::string para =
            text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        // Without a width or a font there is nothing to measure, so paragraphs pass through whole.
        // An empty text still gives one empty line.
        if (maxWidth <= 0 || !font) {
            lines.push_back(para);
        } else {
            std::string current;
            int currentW = 0;  // exact when `joins` is 0, else summed over that many joins
            int joins = 0;
            std::size_t i = 0;
            // The bound includes para.size() so that an empty paragraph, or the empty word after a
            // trailing space, gets its turn; substr accepts that position and returns an empty
            // string.
            while (i <= para.size()) {
                const std::size_t sp = para.find(' ', i);
                const std::string word =
                    para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
                bool fits = false;
                std::string candidate;
                if (current.empty()) {
                    candidate = word;
                    currentW = Width(font, word);
                    joins = 0;
                    fits = currentW <= maxWidth;
                } else {
                    candidate = current + " " + word;
                    const int estimate = currentW + Width(font, " " + word);
                    const int margin = reach + perJoin * (joins + 1);
                    // With a margin of 95 and maxWidth 600, an estimate of 420 fits unmeasured
                    // (515), one of 700 is refused unmeasured (605), and one of 550 is measured
                    // whole. Widening the margin only costs measurements, while narrowing it can
                    // move line breaks.
                    if (estimate + margin <= maxWidth) {
                        fits = true;
                        currentW = estimate;
                        ++joins;
                    } else if (estimate - margin > maxWidth) {
                        fits = false;
                    } else {
                        const int exact = Width(font, candidate);
                        fits = exact <= maxWidth;
                        if (fits) {
                            // An exact width replaces the sum, so the error gathered so far is
                            // gone and the margin shrinks back to that of one join.
                            currentW = exact;
                            joins = 0;
                        }
                    }
                }
                if (fits) {
                    current = std::move(candidate);
                } else {
                    // The open line is finished without the new word, and the space between them
                    // is dropped with the break.
                    if (!current.empty()) lines.push_back(current);
                    current.clear();
                    const int wordW = Width(font, word);
                    if (wordW > maxWidth) {
                        BreakLongWord(font, word, maxWidth, lines, current);
                        currentW = Width(font, current);
                    } else {
                        current = word;
                        currentW = wordW;
                    }
                    joins = 0;
                }
                if (sp == std::string::npos) break;
                i = sp + 1;
            }
            // An empty line between paragraphs is kept, as it is without wrapping.
            if (!current.empty() || para.empty()) lines.push_back(current);
        }
        if (nl == std::string::npos) break;
        // A newline at the very end leaves start at text.size(), and the next round adds an empty
        // last line: "a\n" gives "a" and "".
        start = nl + 1;
    }
    return lines;
}

// At pixel size 40, a power of 0.5 gives 5 pixels and full power 10. Small products round to 0,
// which turns the glow off.
int GlowRadius(const TextStyle& style) {
    return static_cast<int>(
        std::nearbyint(std::clamp(style.glowPower, 0.0f, 1.0f) * style.pixelSize * 0.25f));
}

namespace {
// At pixel size 40, a width of 0.5 gives 4 pixels. Callers size their padding from this value and
// must grow the mask by the same one.
int OutlineRadius(const TextStyle& style) {
    return static_cast<int>(
        std::nearbyint(std::clamp(style.outlineWidth, 0.0f, 1.0f) * style.pixelSize * 0.2f));
}

// The lines' coverage, set in a block with `pad` pixels all round.
struct BlockMask {
    std::vector<float> coverage;
    int w = 0, h = 0;
};
BlockMask SetLines(TTF_Font* font, const std::vector<std::string>& lines, const TextStyle& style,
                   int pad) {
    const int lineCount = static_cast<int>(lines.size());
    // The floors on spacing and skip keep lines moving downwards even for a zero or negative
    // lineSpacing.
    const int lineSkip =
        std::max(1, static_cast<int>(std::nearbyint(TTF_FontLineSkip(font) *
                                                    std::max(0.1f, style.lineSpacing))));
    const int fontHeight = TTF_FontHeight(font);
    int blockW = 1;
    for (const std::string& l : lines)
        blockW = std::max(blockW, Width(font, l));
    // The last line needs its full height, not a skip: three lines with skip 44 and height 40 take
    // 2 * 44 + 40 = 128 pixels. Callers must pass at least one line.
    const int blockH = lineSkip * (lineCount - 1) + fontHeight;
    BlockMask out;
    out.w = blockW + pad * 2;
    out.h = blockH + pad * 2;
    const int w = out.w, h = out.h;
    std::vector<float>& mask = out.coverage;
    mask.assign(static_cast<std::size_t>(w) * h, 0.0f);
    for (int i = 0; i < lineCount; ++i) {
        const std::string& line = lines[static_cast<std::size_t>(i)];
        // An empty line has nothing to render but still takes its slot, because oy is computed
        // from i.
        if (line.empty()) continue;
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) continue;
        // Converting to one known format lets the loop below take coverage from the top eight bits
        // of each pixel.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (!argb) continue;
        const float f = style.align == TextAlignX::Left     ? 0.0f
                        : style.align == TextAlignX::Center ? 0.5f
                                                            : 1.0f;
        // Aligns the line within the widest one: a 60 pixel line centred in a block of 101 starts
        // at floor(20.5) = 20, plus the padding.
        const int ox = pad + static_cast<int>(std::floor((blockW - argb->w) * f));
        const int oy = pad + i * lineSkip;
        for (int y = 0; y < argb->h; ++y) {
            // Rows are stepped by pitch, in bytes, since a surface row may be longer than its
            // pixels.
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(argb->pixels) +
                static_cast<std::ptrdiff_t>(y) * argb->pitch);
            const int ty = oy + y;
            // Glyph surfaces can be larger than the measured block, so whatever falls outside the
            // mask is cut off.
            if (ty < 0 || ty >= h) continue;
            for (int x = 0; x < argb->w; ++x) {
                const int tx = ox + x;
                if (tx < 0 || tx >= w) continue;
                float& m = mask[static_cast<std::size_t>(ty) * w + tx];
                // The maximum, not a sum, keeps coverage within 0..1 where tightly spaced lines
                // overlap.
                m = std::max(m, static_cast<float>(row[x] >> 24) / 255.0f);
            }
        }
        SDL_FreeSurface(argb);
    }
    return out;
}

// The halo's coverage: the outline (or the text) grown by half the radius, then blurred twice.
std::vector<float> GlowMask(const std::vector<float>& under, int w, int h, int glowRadius) {
    // For radius 10 this grows by 5 and blurs by 5 twice, reaching 15 pixels, within the 20 the
    // callers pad. For radius 1 nothing is grown, and the minimum blur of 1 still gives a halo 2
    // pixels wide, exactly the padding.
    std::vector<float> glowMask = Dilate(under, w, h, glowRadius / 2);
    BoxBlur(glowMask, w, h, std::max(1, glowRadius / 2));
    BoxBlur(glowMask, w, h, std::max(1, glowRadius / 2));
    return glowMask;
}
}  // namespace

TextRaster RenderTextBlock(TTF_Font* font, const std::vector<std::string>& lines,
                           const TextStyle& style) {
    TextRaster out;
    out.lineCount = static_cast<int>(lines.size());
    // The result then has no bitmap but a valid lineCount, so callers must test the bitmap before
    // using it.
    if (!font || lines.empty()) return out;
    const int glowRadius = GlowRadius(style);
    const int outlineRadius = OutlineRadius(style);
    const bool glow = glowRadius > 0 && style.glowColor.a > 0.0f;
    const bool outline = outlineRadius > 0 && style.outlineColor.a > 0.0f;
    // Twice the glow radius holds the halo's reach, and the outline is added because the halo
    // starts from its edge. Glow 5 with outline 4 gives 10 + 4 + 1 = 15.
    const int pad = (glow ? glowRadius * 2 : 0) + (outline ? outlineRadius : 0) + 1;

    const BlockMask block = SetLines(font, lines, style, pad);
    const int w = block.w, h = block.h;
    const std::vector<float>& mask = block.coverage;

    std::vector<float> outlineMask, glowMask;
    // The outline must be grown first, since the glow spreads from it when there is one.
    if (outline) outlineMask = Dilate(mask, w, h, outlineRadius);
    if (glow) glowMask = GlowMask(outline ? outlineMask : mask, w, h, glowRadius);

    auto bmp = std::make_shared<Bitmap>(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * w + x;
            // Straight-alpha "over", bottom layer first.
            float r = 0, g = 0, b = 0, a = 0;
            const auto over = [&](Color c, float coverage) {
                const float sa = c.a * coverage;
                // Leaving early for an empty layer also keeps na above zero for the divisions
                // below.
                if (sa <= 0.0f) return;
                const float na = sa + a * (1.0f - sa);
                // Colours are weighted by alpha and divided by the new alpha, so the result stays
                // unmultiplied. Half-opaque text over an opaque glow has na = 1 and takes half of
                // each colour.
                r = (c.r * sa + r * a * (1.0f - sa)) / na;
                g = (c.g * sa + g * a * (1.0f - sa)) / na;
                b = (c.b * sa + b * a * (1.0f - sa)) / na;
                a = na;
            };
            if (glow) over(style.glowColor, std::min(1.0f, glowMask[i]));
            if (outline) over(style.outlineColor, outlineMask[i]);
            over(style.color, mask[i]);
            std::uint8_t* p = bmp->At(x, y);
            p[0] = Clamp255(r * 255.0f);
            p[1] = Clamp255(g * 255.0f);
            p[2] = Clamp255(b * 255.0f);
            p[3] = Clamp255(a * 255.0f);
        }
    }
    out.bitmap = std::move(bmp);
    out.padding = pad;
    return out;
}

TextRaster RenderGlowBlock(TTF_Font* font, const std::vector<std::string>& lines,
                           const TextStyle& style) {
    TextRaster out;
    out.lineCount = static_cast<int>(lines.size());
    const int glowRadius = GlowRadius(style);
    const int outlineRadius = OutlineRadius(style);
    if (!font || lines.empty() || glowRadius <= 0) return out;
    const bool outline = outlineRadius > 0 && style.outlineColor.a > 0.0f;
    // The text set without glow has less padding, so the halo's bitmap starts further out: with
    // glow 5 and outline 4 it is 15 against 5, and the caller must shift it by 10 pixels to line
    // the two up.
    const int pad = glowRadius * 2 + (outline ? outlineRadius : 0) + 1;

    const BlockMask block = SetLines(font, lines, style, pad);
    const int w = block.w, h = block.h;
    const std::vector<float> glowMask = GlowMask(
        outline ? Dilate(block.coverage, w, h, outlineRadius) : block.coverage, w, h, glowRadius);
    auto bmp = std::make_shared<Bitmap>(w, h);
    for (std::size_t i = 0; i < glowMask.size(); ++i) {
        std::uint8_t* p = &bmp->pixels[i * 4];
        // White is written even where alpha is 0, so filtering between pixels brings in no dark
        // fringe when the halo is tinted.
        p[0] = p[1] = p[2] = 255;
        p[3] = Clamp255(std::min(1.0f, glowMask[i]) * 255.0f);
    }
    out.bitmap = std::move(bmp);
    out.padding = pad;
    return out;
}

}  // namespace Engine
