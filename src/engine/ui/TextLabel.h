#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextRenderer.h"

namespace Engine {

class Runtime;
class TextureCache;

// Text in a widget's rectangle, set with SDL_ttf at the pixel size it is shown at. Aligned on
// both axes, wrapped at the rectangle's width when asked. Its material drives the effects:
// kGlowColor and kGlowPower (0..1) a soft halo, kOutlineColor and kOutlineWidth (0..1) a hard
// edge. A font that cannot be opened draws a magenta box instead.
class TextLabel : public Graphic {
public:
    // The material properties it reads.
    static constexpr const char* kGlowColor = "_GlowColor";
    static constexpr const char* kGlowPower = "_GlowPower";
    static constexpr const char* kOutlineColor = "_OutlineColor";
    static constexpr const char* kOutlineWidth = "_OutlineWidth";

    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    TextLabel() = default;
    explicit TextLabel(std::string text) : text_(std::move(text)) {}

    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    float FontSize() const { return fontSize_; }  // canvas units
    void SetFontSize(float size) { fontSize_ = size > 0.0f ? size : 1.0f; }
    const std::string& FontFamily() const { return family_; }
    void SetFontFamily(std::string family) { family_ = std::move(family); }
    bool Bold() const { return bold_; }
    void SetBold(bool b) { bold_ = b; }
    Alignment GetAlignment() const { return alignment_; }
    void SetAlignment(Alignment a) { alignment_ = a; }
    bool Wrap() const { return wrap_; }
    void SetWrap(bool w) { wrap_ = w; }
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s) { lineSpacing_ = s; }

    // Lines as last set (after wrapping), for tests and layout.
    int LineCount() const { return lastRaster_.lineCount; }
    // The text's own size in canvas units as last drawn (effects excluded).
    Vector2 RenderedSize() const { return renderedSize_; }
    // Glow layers set so far: the glow is drawn apart from the text, white and tinted as it is
    // drawn, one layer per radius, so a glow that changes colour or pulses sets no new text.
    int GlowRasters() const { return glowRasters_; }
    static constexpr std::size_t kGlowRadiiKept = 16;
    // Bytes of pixels its rasters hold in CPU memory (none once textures hold them on the
    // software renderer).
    std::size_t CpuPixelBytes() const;

    void DrawUi(DrawContext& context, const Affine2& toScreen, Rect local, float canvasScale,
                float alpha) override;

private:
    struct Key {
        std::string text, family;
        bool bold = false;
        int pixelSize = 0, wrapWidth = 0;
        int align = 0;
        float lineSpacing = 1.0f;
        Color color, outlineColor;
        float outlineWidth = 0.0f;
        bool operator==(const Key&) const = default;
    };

    const TextRaster* GlowRaster(Runtime& runtime, TextureCache& textures, const Key& key,
                                 Color glowColor, float glowPower);
    // A raster whose pixels went to a texture that is gone since.
    static bool Lost(TextureCache& textures, const std::shared_ptr<Bitmap>& raster);
    // Lets the raster's CPU pixels go once a texture holds them.
    static void KeepInTextureOnly(TextureCache& textures, const std::shared_ptr<Bitmap>& raster);

    std::string text_;
    std::string family_ = "DejaVu Sans";
    bool bold_ = false;
    float fontSize_ = 36.0f;
    Alignment alignment_ = Alignment::MiddleCenter;
    bool wrap_ = true;
    float lineSpacing_ = 1.0f;

    Key lastKey_;
    bool hasRaster_ = false;
    bool fontMissing_ = false;
    TextRaster lastRaster_;
    std::vector<std::string> lines_;
    std::map<int, TextRaster> glows_;  // by radius, for the text as last set
    int glowRasters_ = 0;
    Vector2 renderedSize_;
};

}  // namespace Engine
