#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/math/Vector.h"
#include "engine/render/Bitmap.h"

namespace Engine {

// One parsed SVG document, rasterised on demand at any pixel size with librsvg.
class SvgDocument {
public:
    // Null with `error` set (naming the file) when the file is missing or not a valid SVG.
    static std::unique_ptr<SvgDocument> Load(const std::filesystem::path& file, std::string& error);
    static std::unique_ptr<SvgDocument> FromText(std::string_view svg, std::string& error);
    ~SvgDocument();
    SvgDocument(const SvgDocument&) = delete;
    SvgDocument& operator=(const SvgDocument&) = delete;

    // The document's own size in pixels (its width and height, or its view box).
    Vector2 Size() const { return size_; }
    // Straight-alpha pixels of the whole document stretched to width x height.
    Bitmap Rasterize(int width, int height) const;

    struct Handle;

private:
    explicit SvgDocument(std::unique_ptr<Handle> handle, Vector2 size);
    std::unique_ptr<Handle> handle_;
    Vector2 size_;
};

// cairo's ARGB32 is premultiplied and native-endian; this gives straight RGBA bytes.
void UnpremultiplyArgb32(const unsigned char* argb, int stride, int width, int height, Bitmap& out);

}  // namespace Engine
