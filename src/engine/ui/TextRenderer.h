#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Bitmap.h"

struct _TTF_Font;

namespace Engine {

enum class TextAlignX { Left, Center, Right };

// How a block of text is set: its font, colour, lines, and the material effects.
struct TextStyle {
    Color color = Color::White();
    TextAlignX align = TextAlignX::Left;
    float lineSpacing = 1.0f;
    Color glowColor = Color::Clear();
    float glowPower = 0.0f;  // 0..1: soft halo up to a quarter of the font size
    Color outlineColor = Color::Black();
    float outlineWidth = 0.0f;  // 0..1: hard edge up to a fifth of the font size
    int pixelSize = 16;
};

// Breaks text into lines no wider than `maxWidth` pixels (0: only at newlines). Words longer
// than a line are broken between characters.
std::vector<std::string> WrapText(_TTF_Font* font, const std::string& text, int maxWidth);

struct TextRaster {
    std::shared_ptr<Bitmap> bitmap;  // its pixels may go once a texture holds them
    int padding = 0;                 // pixels around the text taken by glow and outline
    int lineCount = 0;
};
// Sets the lines into one straight-alpha bitmap, effects under the text.
TextRaster RenderTextBlock(_TTF_Font* font, const std::vector<std::string>& lines,
                           const TextStyle& style);
// The halo's reach in pixels for the style's glow power and size (0: no glow).
int GlowRadius(const TextStyle& style);
// The glow alone, white with its coverage in alpha, to be tinted with the glow colour as it is
// drawn under the text set without it: a glow whose colour changes costs no new raster. Its
// own padding reaches the glow's edge. No bitmap when the style's glow power gives no halo
// (the glow colour is not looked at).
TextRaster RenderGlowBlock(_TTF_Font* font, const std::vector<std::string>& lines,
                           const TextStyle& style);

}  // namespace Engine
