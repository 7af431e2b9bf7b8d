#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/math/Vector.h"
#include "engine/render/Bitmap.h"

typedef struct _cairo_surface cairo_surface_t;

namespace Engine {

// One SVG document, rasterised on demand at any pixel size with librsvg. A document whose
// root gives its size in plain pixels is only read for that at first: librsvg parses it when
// it is first drawn, so start-up skips the art it does not show yet.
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
    // Straight-alpha pixels of the whole document stretched to width x height.
    Bitmap Rasterize(int width, int height) const;
    // librsvg has parsed it (on load, or on its first raster).
    bool Parsed() const { return handle_ != nullptr; }
    // Parses the text kept for later; false (logged once) when librsvg refuses it.
    bool Parse() const;

    struct Handle;

private:
    friend class SvgBands;
    // Rows [y0, y1) of the document stretched to width x height, into a cairo ARGB32 surface
    // of that size; the document must be parsed.
    void RenderRows(cairo_surface_t* surface, int width, int height, int y0, int y1) const;
    SvgDocument(std::unique_ptr<Handle> handle, Vector2 size);
    SvgDocument(std::string text, std::string name, Vector2 size);
    mutable std::unique_ptr<Handle> handle_;
    mutable std::string text_;  // until parsed
    std::string name_;          // for the log
    mutable bool refused_ = false;
    Vector2 size_;
};

// A raster drawn a band of rows at a time, so a large one can be spread over frames. Each
// band is clipped to whole rows, so the bands together are the same pixels as one raster.
class SvgBands {
public:
    // Null when the document cannot be parsed or the surface not made.
    static std::unique_ptr<SvgBands> Start(std::shared_ptr<const SvgDocument> document, int width,
                                           int height);
    ~SvgBands();
    SvgBands(const SvgBands&) = delete;
    SvgBands& operator=(const SvgBands&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Draws up to `rows` more rows; true once every row is drawn.
    bool Draw(int rows);
    bool Done() const { return next_ >= height_; }
    // The straight-alpha pixels, once done.
    Bitmap Finish() const;

private:
    SvgBands(std::shared_ptr<const SvgDocument> document, cairo_surface_t* surface, int width,
             int height);
    std::shared_ptr<const SvgDocument> document_;
    cairo_surface_t* surface_;
    int width_, height_, next_ = 0;
};

// The size a document's root gives in plain pixels (width and height, or without both its
// view box); false when it says it otherwise, is not well-formed, or is not an SVG.
bool PlainSvgSize(std::string_view svg, Vector2& size, bool& wellFormed);

// cairo's ARGB32 is premultiplied and native-endian; this gives straight RGBA bytes.
void UnpremultiplyArgb32(const unsigned char* argb, int stride, int width, int height, Bitmap& out);

}  // namespace Engine
