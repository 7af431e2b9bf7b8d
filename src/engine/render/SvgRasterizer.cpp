#include "engine/render/SvgRasterizer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <functional>
#include <pugixml.hpp>
#include <vector>

#include "engine/platform/BoundedFile.h"
#include "engine/platform/Log.h"
#include "engine/render/RasterWorkers.h"
#include "engine/render/Resample.h"

namespace Engine {

namespace {
// librsvg explains every refusal; only its stand-in, without the library, gives no reason.
constexpr const char* kNoRsvg = "librsvg is not available";

struct Parsed {
    RsvgHandle* rsvg = nullptr;
    std::string error;  // why librsvg refused the text
    explicit Parsed(std::string_view text) {
        GError* gerror = nullptr;
        rsvg = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(),
                                         &gerror);
        if (!rsvg) error = gerror ? gerror->message : kNoRsvg;
        if (gerror) g_error_free(gerror);
    }
    ~Parsed() {
        if (rsvg) g_object_unref(rsvg);
    }
    Parsed(const Parsed&) = delete;
    Parsed& operator=(const Parsed&) = delete;
};

bool MeasureDocument(RsvgHandle* h, Vector2& size) {
    gdouble w = 0, hgt = 0;
    if (rsvg_handle_get_intrinsic_size_in_pixels(h, &w, &hgt) && w > 0 && hgt > 0) {
        size = {static_cast<float>(w), static_cast<float>(hgt)};
        return true;
    }
    gboolean hasW = FALSE, hasH = FALSE, hasViewBox = FALSE;
    RsvgLength lw, lh;
    RsvgRectangle viewBox;
    rsvg_handle_get_intrinsic_dimensions(h, &hasW, &lw, &hasH, &lh, &hasViewBox, &viewBox);
    if (hasViewBox && viewBox.width > 0 && viewBox.height > 0) {
        size = {static_cast<float>(viewBox.width), static_cast<float>(viewBox.height)};
        return true;
    }
    return false;
}

// Rows [y0, y1) of the document stretched to the bitmap's size, premultiplied, with a handle and
// a surface of their own, so it may run on any thread. The surface is the whole bitmap clipped
// to those rows rather than a surface of the rows alone: moved up by y0, gradients would land
// a level off here and there.
bool DrawBand(std::string_view text, Vector2 size, Bitmap& bitmap, int y0, int y1,
              std::string& error) {
    const Parsed parsed(text);
    if (!parsed.rsvg) {
        error = parsed.error;
        return false;
    }
    const int w = bitmap.width, h = bitmap.height;
    // cairo's ARGB32 rows need a multiple of four bytes: four a pixel always is, so the
    // bitmap's own packed rows serve as the surface.
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(bitmap.pixels.data(), CAIRO_FORMAT_ARGB32, w, h, w * 4);
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        cairo_t* cr = cairo_create(surface);
        if (y0 > 0 || y1 < h) {
            cairo_rectangle(cr, 0, y0, w, y1 - y0);
            cairo_clip(cr);
        }
        // librsvg keeps the document's aspect inside a viewport; stretching is done by cairo.
        cairo_scale(cr, w / static_cast<double>(size.x), h / static_cast<double>(size.y));
        const RsvgRectangle viewport{0, 0, static_cast<double>(size.x),
                                     static_cast<double>(size.y)};
        rsvg_handle_render_document(parsed.rsvg, cr, &viewport, nullptr);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
    }
    cairo_surface_destroy(surface);
    return true;
}
}  // namespace

SvgDocument::SvgDocument(std::string text, std::string name, Vector2 size)
    : text_(std::move(text)), name_(std::move(name)), size_(size) {}
SvgDocument::~SvgDocument() = default;

namespace {
// A length in plain pixels: a number above zero, "px" allowed after it.
bool PlainPixels(std::string_view v, float& out) {
    if (v.ends_with("px")) v.remove_suffix(2);
    const auto r = std::from_chars(v.data(), v.data() + v.size(), out);
    return r.ec == std::errc{} && r.ptr == v.data() + v.size() && out > 0.0f;
}
}  // namespace

bool PlainSvgSize(std::string_view svg, Vector2& size, bool& wellFormed) {
    pugi::xml_document doc;
    wellFormed = doc.load_buffer(svg.data(), svg.size(), pugi::parse_default, pugi::encoding_utf8);
    const pugi::xml_node root = doc.document_element();
    if (!wellFormed || std::string_view(root.name()) != "svg") return false;
    const pugi::xml_attribute w = root.attribute("width"), h = root.attribute("height");
    if (w || h) {
        return w && h && PlainPixels(w.value(), size.x) && PlainPixels(h.value(), size.y);
    }
    // Four numbers apart by blanks or commas.
    std::string box = root.attribute("viewBox").value();
    std::replace(box.begin(), box.end(), ',', ' ');
    float n[4]{};
    const char* p = box.data();
    const char* end = box.data() + box.size();
    for (float& v : n) {
        while (p < end && *p == ' ')
            ++p;
        const auto r = std::from_chars(p, end, v);
        if (r.ec != std::errc{}) return false;
        p = r.ptr;
    }
    while (p < end && *p == ' ')
        ++p;
    if (p != end || !(n[2] > 0.0f) || !(n[3] > 0.0f)) return false;
    size = {n[2], n[3]};
    return true;
}

std::unique_ptr<SvgDocument> SvgDocument::Load(const std::filesystem::path& file,
                                               std::string& error) {
    // Read by us, bounded, so a pipe or a huge file in the content folder cannot stall a load;
    // our drawings reference nothing outside themselves.
    std::string text;
    if (const auto read = BoundedFile::Read(file, text); !read) {
        error = "cannot read SVG " + read.error;
        return nullptr;
    }
    auto document = FromText(text, error, file.string());
    if (!document) error = file.string() + ": " + error;
    return document;
}

std::unique_ptr<SvgDocument> SvgDocument::FromText(std::string_view svg, std::string& error,
                                                   std::string name) {
    Vector2 plain;
    bool wellFormed = false;
    if (PlainSvgSize(svg, plain, wellFormed))
        return std::unique_ptr<SvgDocument>(
            new SvgDocument(std::string(svg), std::move(name), plain));
    if (!wellFormed) {
        error = "cannot parse SVG: not well-formed";
        return nullptr;
    }
    // A size in other units, or no size at all: librsvg measures it now.
    const Parsed parsed(svg);
    if (!parsed.rsvg) {
        error = "cannot parse SVG: " + parsed.error;
        return nullptr;
    }
    Vector2 size;
    if (!MeasureDocument(parsed.rsvg, size)) {
        error = "SVG has no size or view box";
        return nullptr;
    }
    auto document =
        std::unique_ptr<SvgDocument>(new SvgDocument(std::string(svg), std::move(name), size));
    document->verdict_ = Verdict::Accepted;
    return document;
}

bool SvgDocument::Parse() const {
    if (verdict_ == Verdict::Unknown) {
        const Parsed parsed(text_);
        verdict_ = parsed.rsvg ? Verdict::Accepted : Verdict::Refused;
        if (!parsed.rsvg)
            Log::Warning("SPRITES - " + name_ + ": cannot parse SVG: " + parsed.error +
                         "; drawing a placeholder");
    }
    return verdict_ == Verdict::Accepted;
}

bool SvgDocument::DrawRows(Bitmap& bitmap, int y0, int y1, RasterWorkers* workers) const {
    if (verdict_ == Verdict::Refused) return false;
    if (y1 <= y0) return true;
    // One job, not bands on several threads: a clip moves cairo's blending a level here and
    // there, so banded art would not match the whole raster (nor earlier screenshots).
    std::string error;
    bool drawn = false;
    const auto job = [&] {
        // A bitmap sized but not yet made is made here, on the raster thread: zeroing and
        // mapping a large one was a good part of a menu's first frame on the game thread.
        if (bitmap.pixels.empty()) bitmap = Bitmap(bitmap.width, bitmap.height);
        drawn = DrawBand(text_, size_, bitmap, y0, y1, error);
        if (drawn) UnpremultiplyArgb32InPlace(bitmap.At(0, y0), bitmap.width, y1 - y0);
    };
    if (workers) {
        workers->RunAll({job});
    } else {
        job();
    }
    if (drawn) {
        verdict_ = Verdict::Accepted;
        return true;
    }
    if (verdict_ == Verdict::Unknown)
        Log::Warning("SPRITES - " + name_ + ": cannot parse SVG: " + error +
                     "; drawing a placeholder");
    verdict_ = Verdict::Refused;
    return false;
}

Bitmap SvgDocument::Rasterize(int width, int height, RasterWorkers* workers) const {
    if (width <= 0 || height <= 0) return {};
    Bitmap out;
    out.width = width;
    out.height = height;
    if (!DrawRows(out, 0, height, workers)) {
        const std::shared_ptr<const Bitmap> placeholder = PlaceholderBitmap();
        return ResampleRegion(*placeholder, {0, 0, placeholder->width, placeholder->height}, width,
                              height, {255, 255, 255, 255});
    }
    return out;
}

std::unique_ptr<SvgBands> SvgBands::Start(std::shared_ptr<const SvgDocument> document, int width,
                                          int height, RasterWorkers* workers) {
    if (!document || width <= 0 || height <= 0 || !document->Parse()) return nullptr;
    return std::unique_ptr<SvgBands>(new SvgBands(std::move(document), width, height, workers));
}

SvgBands::SvgBands(std::shared_ptr<const SvgDocument> document, int width, int height,
                   RasterWorkers* workers)
    : document_(std::move(document)), workers_(workers) {
    // Its pixels are made with the first band, on the raster thread.
    bitmap_.width = width;
    bitmap_.height = height;
}

bool SvgBands::Draw(int rows) {
    if (rows <= 0 || Done()) return Done();
    const int end = std::min(bitmap_.height, next_ + rows);
    document_->DrawRows(bitmap_, next_, end, workers_);
    next_ = end;
    return Done();
}

Bitmap SvgBands::Finish() {
    if (bitmap_.pixels.empty()) bitmap_ = Bitmap(bitmap_.width, bitmap_.height);
    return std::move(bitmap_);
}

void UnpremultiplyArgb32InPlace(std::uint8_t* pixels, int width, int height) {
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t* o = pixels + i * 4;
        std::uint32_t p;
        std::memcpy(&p, o, 4);
        const std::uint32_t a = p >> 24;
        if (a == 0) {
            std::memset(o, 0, 4);
            continue;
        }
        // Rounded division undoes cairo's rounded multiply.
        const auto un = [a](std::uint32_t c) {
            return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
        };
        o[0] = un((p >> 16) & 0xff);
        o[1] = un((p >> 8) & 0xff);
        o[2] = un(p & 0xff);
        o[3] = static_cast<std::uint8_t>(a);
    }
}

}  // namespace Engine
