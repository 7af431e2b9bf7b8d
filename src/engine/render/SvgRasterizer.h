#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/math/Vector.h"
#include "engine/render/Bitmap.h"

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

    struct Handle;

private:
    SvgDocument(std::unique_ptr<Handle> handle, Vector2 size);
    SvgDocument(std::string text, std::string name, Vector2 size);
    // Parses the text kept for later; false (logged once) when librsvg refuses it.
    bool Parse() const;
    mutable std::unique_ptr<Handle> handle_;
    mutable std::string text_;  // until parsed
    std::string name_;          // for the log
    mutable bool refused_ = false;
    Vector2 size_;
};

// The size a document's root gives in plain pixels (width and height, or without both its
// view box); false when it says it otherwise, is not well-formed, or is not an SVG.
bool PlainSvgSize(std::string_view svg, Vector2& size, bool& wellFormed);

// cairo's ARGB32 is premultiplied and native-endian; this gives straight RGBA bytes.
void UnpremultiplyArgb32(const unsigned char* argb, int stride, int width, int height, Bitmap& out);

}  // namespace Engine
