#include "engine/render/SvgRasterizer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <pugixml.hpp>

#include "engine/platform/BoundedFile.h"
#include "engine/platform/Log.h"
#include "engine/render/Resample.h"

namespace Engine {

struct SvgDocument::Handle {
    RsvgHandle* rsvg = nullptr;
    ~Handle() {
        if (rsvg) g_object_unref(rsvg);
    }
};

namespace {
// librsvg explains every refusal; only its stand-in, without the library, gives no reason.
constexpr const char* kNoRsvg = "librsvg is not available";

std::unique_ptr<SvgDocument::Handle> Wrap(RsvgHandle* h) {
    auto out = std::make_unique<SvgDocument::Handle>();
    out->rsvg = h;
    return out;
}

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
}  // namespace

SvgDocument::SvgDocument(std::unique_ptr<Handle> handle, Vector2 size)
    : handle_(std::move(handle)), size_(size) {}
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
    GError* gerror = nullptr;
    RsvgHandle* h =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &gerror);
    if (!h) {
        error = std::string("cannot parse SVG: ") + (gerror ? gerror->message : kNoRsvg);
        if (gerror) g_error_free(gerror);
        return nullptr;
    }
    auto handle = Wrap(h);
    Vector2 size;
    if (!MeasureDocument(h, size)) {
        error = "SVG has no size or view box";
        return nullptr;
    }
    return std::unique_ptr<SvgDocument>(new SvgDocument(std::move(handle), size));
}

bool SvgDocument::Parse() const {
    if (handle_) return true;
    if (refused_) return false;
    GError* gerror = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text_.data()),
                                              text_.size(), &gerror);
    if (!h) {
        Log::Warning("SPRITES - " + name_ + ": cannot parse SVG: " +
                     (gerror ? gerror->message : kNoRsvg) + "; drawing a placeholder");
        if (gerror) g_error_free(gerror);
        refused_ = true;
        return false;
    }
    handle_ = Wrap(h);
    text_.clear();
    text_.shrink_to_fit();
    return true;
}

Bitmap SvgDocument::Rasterize(int width, int height) const {
    if (width <= 0 || height <= 0) return {};
    if (!Parse()) {
        const std::shared_ptr<const Bitmap> placeholder = PlaceholderBitmap();
        return ResampleRegion(*placeholder, {0, 0, placeholder->width, placeholder->height}, width,
                              height, {255, 255, 255, 255});
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    Bitmap out(width, height);
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        RenderRows(surface, width, height, 0, height);
        UnpremultiplyArgb32(cairo_image_surface_get_data(surface),
                            cairo_image_surface_get_stride(surface), width, height, out);
    }
    cairo_surface_destroy(surface);
    return out;
}

void SvgDocument::RenderRows(cairo_surface_t* surface, int width, int height, int y0,
                             int y1) const {
    cairo_t* cr = cairo_create(surface);
    if (y0 > 0 || y1 < height) {
        cairo_rectangle(cr, 0, y0, width, y1 - y0);
        cairo_clip(cr);
    }
    // librsvg keeps the document's aspect inside a viewport; stretching is done by cairo.
    cairo_scale(cr, width / static_cast<double>(size_.x), height / static_cast<double>(size_.y));
    const RsvgRectangle viewport{0, 0, static_cast<double>(size_.x), static_cast<double>(size_.y)};
    rsvg_handle_render_document(handle_->rsvg, cr, &viewport, nullptr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
}

std::unique_ptr<SvgBands> SvgBands::Start(std::shared_ptr<const SvgDocument> document, int width,
                                          int height) {
    if (!document || width <= 0 || height <= 0 || !document->Parse()) return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return std::unique_ptr<SvgBands>(new SvgBands(std::move(document), surface, width, height));
}

SvgBands::SvgBands(std::shared_ptr<const SvgDocument> document, cairo_surface_t* surface, int width,
                   int height)
    : document_(std::move(document)), surface_(surface), width_(width), height_(height) {}

SvgBands::~SvgBands() {
    cairo_surface_destroy(surface_);
}

bool SvgBands::Draw(int rows) {
    if (rows <= 0 || Done()) return Done();
    const int end = std::min(height_, next_ + rows);
    document_->RenderRows(surface_, width_, height_, next_, end);
    next_ = end;
    return Done();
}

Bitmap SvgBands::Finish() const {
    Bitmap out(width_, height_);
    UnpremultiplyArgb32(cairo_image_surface_get_data(surface_),
                        cairo_image_surface_get_stride(surface_), width_, height_, out);
    return out;
}

void UnpremultiplyArgb32(const unsigned char* argb, int stride, int width, int height,
                         Bitmap& out) {
    for (int y = 0; y < height; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(argb + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            std::uint8_t* o = out.At(x, y);
            if (a == 0) {
                o[0] = o[1] = o[2] = o[3] = 0;
                continue;
            }
            // Rounded division undoes cairo's rounded multiply.
            const auto un = [a](std::uint32_t c) {
                return static_cast<std::uint8_t>(
                    std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
            };
            o[0] = un((p >> 16) & 0xff);
            o[1] = un((p >> 8) & 0xff);
            o[2] = un(p & 0xff);
            o[3] = static_cast<std::uint8_t>(a);
        }
    }
}

}  // namespace Engine
