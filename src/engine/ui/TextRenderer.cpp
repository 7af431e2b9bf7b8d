#include "engine/ui/TextRenderer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine {
namespace {
int Width(TTF_Font* font, const std::string& s) {
    if (s.empty()) return 0;
    int w = 0, h = 0;
    TTF_SizeUTF8(font, s.c_str(), &w, &h);
    return w;
}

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
        if (!piece.empty() && Width(font, candidate) > maxWidth) {
            lines.push_back(piece);
            piece = word.substr(i, next - i);
        } else {
            piece = candidate;
        }
        i = next;
    }
    current = piece;
}

std::uint8_t Clamp255(float v) {
    return static_cast<std::uint8_t>(std::clamp(std::nearbyint(v), 0.0f, 255.0f));
}

// Grows a coverage mask by `radius` pixels with a round brush, keeping soft edges.
std::vector<float> Dilate(const std::vector<float>& mask, int w, int h, int radius) {
    if (radius <= 0) return mask;
    std::vector<std::pair<int, int>> offsets;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (dx * dx + dy * dy <= radius * radius) offsets.emplace_back(dx, dy);
    std::vector<float> out(mask.size(), 0.0f);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float m = 0.0f;
            for (const auto& [dx, dy] : offsets) {
                const int sx = x + dx, sy = y + dy;
                if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                m = std::max(m, mask[static_cast<std::size_t>(sy) * w + sx]);
                if (m >= 1.0f) break;
            }
            out[static_cast<std::size_t>(y) * w + x] = m;
        }
    }
    return out;
}

void BoxBlur(std::vector<float>& m, int w, int h, int radius) {
    if (radius <= 0) return;
    std::vector<float> tmp(m.size());
    const float norm = 1.0f / static_cast<float>(2 * radius + 1);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float s = 0.0f;
            for (int k = -radius; k <= radius; ++k) {
                const int sx = std::clamp(x + k, 0, w - 1);
                s += m[static_cast<std::size_t>(y) * w + sx];
            }
            tmp[static_cast<std::size_t>(y) * w + x] = s * norm;
        }
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float s = 0.0f;
            for (int k = -radius; k <= radius; ++k) {
                const int sy = std::clamp(y + k, 0, h - 1);
                s += tmp[static_cast<std::size_t>(sy) * w + x];
            }
            m[static_cast<std::size_t>(y) * w + x] = s * norm;
        }
    }
}
}  // namespace

std::vector<std::string> WrapText(TTF_Font* font, const std::string& text, int maxWidth) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = text.find('\n', start);
        const std::string para =
            text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (maxWidth <= 0 || !font) {
            lines.push_back(para);
        } else {
            std::string current;
            std::size_t i = 0;
            bool any = false;
            while (i <= para.size()) {
                const std::size_t sp = para.find(' ', i);
                const std::string word =
                    para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
                const std::string candidate = current.empty() ? word : current + " " + word;
                if (Width(font, candidate) <= maxWidth) {
                    current = candidate;
                } else {
                    if (!current.empty()) lines.push_back(current);
                    current.clear();
                    if (Width(font, word) > maxWidth) {
                        BreakLongWord(font, word, maxWidth, lines, current);
                    } else {
                        current = word;
                    }
                }
                any = true;
                if (sp == std::string::npos) break;
                i = sp + 1;
            }
            if (!current.empty() || !any) lines.push_back(current);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

TextRaster RenderTextBlock(TTF_Font* font, const std::vector<std::string>& lines,
                           const TextStyle& style) {
    TextRaster out;
    out.lineCount = static_cast<int>(lines.size());
    if (!font || lines.empty()) return out;
    const int glowRadius = static_cast<int>(
        std::nearbyint(std::clamp(style.glowPower, 0.0f, 1.0f) * style.pixelSize * 0.25f));
    const int outlineRadius = static_cast<int>(
        std::nearbyint(std::clamp(style.outlineWidth, 0.0f, 1.0f) * style.pixelSize * 0.2f));
    const bool glow = glowRadius > 0 && style.glowColor.a > 0.0f;
    const bool outline = outlineRadius > 0 && style.outlineColor.a > 0.0f;
    const int pad = (glow ? glowRadius * 2 : 0) + (outline ? outlineRadius : 0) + 1;

    const int lineSkip =
        std::max(1, static_cast<int>(std::nearbyint(TTF_FontLineSkip(font) *
                                                    std::max(0.1f, style.lineSpacing))));
    const int fontHeight = TTF_FontHeight(font);
    int blockW = 1;
    for (const std::string& l : lines)
        blockW = std::max(blockW, Width(font, l));
    const int blockH = lineSkip * (out.lineCount - 1) + fontHeight;
    const int w = blockW + pad * 2, h = blockH + pad * 2;

    std::vector<float> mask(static_cast<std::size_t>(w) * h, 0.0f);
    for (int i = 0; i < out.lineCount; ++i) {
        const std::string& line = lines[static_cast<std::size_t>(i)];
        if (line.empty()) continue;
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) continue;
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (!argb) continue;
        const float f = style.align == TextAlignX::Left     ? 0.0f
                        : style.align == TextAlignX::Center ? 0.5f
                                                            : 1.0f;
        const int ox = pad + static_cast<int>(std::floor((blockW - argb->w) * f));
        const int oy = pad + i * lineSkip;
        for (int y = 0; y < argb->h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(argb->pixels) +
                static_cast<std::ptrdiff_t>(y) * argb->pitch);
            const int ty = oy + y;
            if (ty < 0 || ty >= h) continue;
            for (int x = 0; x < argb->w; ++x) {
                const int tx = ox + x;
                if (tx < 0 || tx >= w) continue;
                float& m = mask[static_cast<std::size_t>(ty) * w + tx];
                m = std::max(m, static_cast<float>(row[x] >> 24) / 255.0f);
            }
        }
        SDL_FreeSurface(argb);
    }

    std::vector<float> outlineMask, glowMask;
    if (outline) outlineMask = Dilate(mask, w, h, outlineRadius);
    if (glow) {
        glowMask = Dilate(outline ? outlineMask : mask, w, h, glowRadius / 2);
        BoxBlur(glowMask, w, h, std::max(1, glowRadius / 2));
        BoxBlur(glowMask, w, h, std::max(1, glowRadius / 2));
    }

    auto bmp = std::make_shared<Bitmap>(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * w + x;
            // Straight-alpha "over", bottom layer first.
            float r = 0, g = 0, b = 0, a = 0;
            const auto over = [&](Color c, float coverage) {
                const float sa = c.a * coverage;
                if (sa <= 0.0f) return;
                const float na = sa + a * (1.0f - sa);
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

}  // namespace Engine
