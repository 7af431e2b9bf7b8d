#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/math/Vector.h"
#include "engine/render/Bitmap.h"

namespace Engine {

class RasterWorkers;

// One SVG document, rasterised on demand at any pixel size with librsvg. Only its text and size
// are kept: each raster parses the text again for itself and lets the parsed tree go with the
// cairo context, so a drawing costs memory only while it is drawn, and rasters can be drawn on
// another thread (librsvg handles and cairo contexts are never shared between threads: each
// raster has its own).
class SvgDocument {
public:
    // Null with `error` set (naming the file) when the file is missing, not well-formed or
    // has no size. A document librsvg refuses later draws the placeholder (logged once).
    static std::unique_ptr<SvgDocument> Load(const std::filesystem::path& file, std::string& error);
    static std::unique_ptr<SvgDocument> FromText(std::string_view svg, std::string& error,
                                                 std::string name = "SVG");
    ~SvgDocument();
    SvgDocument(const SvgDocument&) = delete;
    SvgDocument& operator=(const SvgDocument&) = delete;

    // The document's own size in pixels (its width and height, or its view box).
    Vector2 Size() const { return size_; }
    // Straight-alpha pixels of the whole document stretched to width x height, drawn straight
    // into the bitmap's memory. With workers, drawn on one of their threads while this one
    // waits: the same pixels either way.
    Bitmap Rasterize(int width, int height, RasterWorkers* workers = nullptr) const;
    // False (logged once) when librsvg refuses the text; it is parsed the first time to find
    // out, and the parsed tree let go.
    bool Parse() const;

private:
    friend class SvgBands;
    // Rows [y0, y1) of the raster `bitmap` is the size of, drawn straight into its memory
    // (made first, cleared, when it has a size but no pixels yet); false (logged once) when
    // librsvg refuses the text.
    bool DrawRows(Bitmap& bitmap, int y0, int y1, RasterWorkers* workers) const;
    SvgDocument(std::string text, std::string name, Vector2 size);
    std::string text_;
    std::string name_;  // for the log
    enum class Verdict { Unknown, Accepted, Refused };
    mutable Verdict verdict_ = Verdict::Unknown;
    Vector2 size_;
};

// A raster drawn a band of rows at a time, so a large one can be spread over frames. The
// bands together are the same pixels as one raster.
class SvgBands {
public:
    // Null when the document cannot be parsed.
    static std::unique_ptr<SvgBands> Start(std::shared_ptr<const SvgDocument> document, int width,
                                           int height, RasterWorkers* workers = nullptr);

    int Width() const { return bitmap_.width; }
    int Height() const { return bitmap_.height; }
    // Draws up to `rows` more rows; true once every row is drawn.
    bool Draw(int rows);
    bool Done() const { return next_ >= bitmap_.height; }
    // The straight-alpha pixels, once done; the bands give them up.
    Bitmap Finish();

private:
    SvgBands(std::shared_ptr<const SvgDocument> document, int width, int height,
             RasterWorkers* workers);
    std::shared_ptr<const SvgDocument> document_;
    RasterWorkers* workers_;
    Bitmap bitmap_;
    int next_ = 0;
};

// The size a document's root gives in plain pixels (width and height, or without both its
// view box); false when it says it otherwise, is not well-formed, or is not an SVG.
bool PlainSvgSize(std::string_view svg, Vector2& size, bool& wellFormed);

// cairo's ARGB32 is premultiplied and native-endian: this turns `width` x `height` such pixels
// (rows packed) into straight RGBA bytes where they lie.
void UnpremultiplyArgb32InPlace(std::uint8_t* pixels, int width, int height);

}  // namespace Engine
