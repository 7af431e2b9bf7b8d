// The librsvg, cairo and GLib functions the engine calls, each loading librsvg on its first call.
//
// librsvg brings cairo, pango, GLib, GIO, harfbuzz's friends and the X libraries with them
// (dozens of shared libraries), while a drawing is parsed only when it is first rasterised and
// a headless run that draws nothing never rasterises one. So the game does not link them: these
// definitions stand in for their entry points, open the libraries with dlopen the first time
// one is called, and forward to the real function. The compiler checks each signature against
// the library's own declaration. A call to a function not listed here fails to link: add it with
// FORWARD below.
//
// Without librsvg every call fails the way the library reports failure (a null handle, FALSE),
// logged once, and the sprites are drawn as placeholders.

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <type_traits>

#include "engine/platform/OnDemandLibraries.h"

// rsvg-version.h writes its major version in parentheses, no use for a soname: checked here.
static_assert(LIBRSVG_MAJOR_VERSION == 2, "librsvg's soname follows its major version");

namespace Engine {

OnDemandLibraries& VectorArtLibraries() {
    // librsvg brings the others; cairo and GLib keep the sonames Debian gives them (their
    // headers carry no soname version).
    static OnDemandLibraries libraries(
        "SPRITES", {"librsvg-2.so.2", "libcairo.so.2", "libgobject-2.0.so.0", "libglib-2.0.so.0"});
    return libraries;
}

}  // namespace Engine

namespace {

// What a call gives when the libraries are not there: their own failure for that return type.
template <typename R>
R Unavailable() {
    if constexpr (std::is_void_v<R>) {
        return;
    } else if constexpr (std::is_pointer_v<R>) {
        return nullptr;
    } else if constexpr (std::is_same_v<R, cairo_status_t>) {
        return CAIRO_STATUS_NULL_POINTER;
    } else {
        static_assert(std::is_same_v<R, int>, "give this return type a failure value");
        return 0;  // FALSE, or a stride of nothing
    }
}

}  // namespace

// Defines `name` with its declared parameters, forwarding the arguments.
#define FORWARD(ret, name, params, args)                                                        \
    extern "C" ret name params {                                                                \
        static const auto real = Engine::VectorArtLibraries().Function<decltype(&name)>(#name); \
        if (!real) return Unavailable<ret>();                                                   \
        return real args;                                                                       \
    }

// librsvg
FORWARD(RsvgHandle*, rsvg_handle_new_from_data,
        (const guint8* data, gsize data_len, GError** error), (data, data_len, error))
FORWARD(gboolean, rsvg_handle_get_intrinsic_size_in_pixels,
        (RsvgHandle * handle, gdouble* out_width, gdouble* out_height),
        (handle, out_width, out_height))
FORWARD(void, rsvg_handle_get_intrinsic_dimensions,
        (RsvgHandle * handle, gboolean* out_has_width, RsvgLength* out_width,
         gboolean* out_has_height, RsvgLength* out_height, gboolean* out_has_viewbox,
         RsvgRectangle* out_viewbox),
        (handle, out_has_width, out_width, out_has_height, out_height, out_has_viewbox,
         out_viewbox))
FORWARD(gboolean, rsvg_handle_render_document,
        (RsvgHandle * handle, cairo_t* cr, const RsvgRectangle* viewport, GError** error),
        (handle, cr, viewport, error))

// GLib
FORWARD(void, g_object_unref, (gpointer object), (object))
FORWARD(void, g_error_free, (GError * error), (error))

// cairo
FORWARD(cairo_surface_t*, cairo_image_surface_create_for_data,
        (unsigned char* data, cairo_format_t format, int width, int height, int stride),
        (data, format, width, height, stride))
FORWARD(cairo_status_t, cairo_surface_status, (cairo_surface_t * surface), (surface))
FORWARD(void, cairo_surface_flush, (cairo_surface_t * surface), (surface))
FORWARD(void, cairo_surface_destroy, (cairo_surface_t * surface), (surface))
FORWARD(cairo_t*, cairo_create, (cairo_surface_t * target), (target))
FORWARD(void, cairo_destroy, (cairo_t * cr), (cr))
FORWARD(void, cairo_rectangle, (cairo_t * cr, double x, double y, double width, double height),
        (cr, x, y, width, height))
FORWARD(void, cairo_clip, (cairo_t * cr), (cr))
FORWARD(void, cairo_scale, (cairo_t * cr, double sx, double sy), (cr, sx, sy))
