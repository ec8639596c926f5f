/*
 * Wraps librsvg and cairo so that the packer can measure and draw SVG documents into plain 32-bit
 * pixel buffers. Both constructors end in readSize, which fixes the document rectangle that
 * elementInk and render then use as their viewport, so measured areas can be passed straight to
 * render. A temporary Canvas lets cairo draw directly into a Pixmap. The remaining functions work
 * without a document: PNG output, copying into an atlas, and filling placeholders in SVG text
 * before it is parsed.
 */
#include "SvgRaster.hpp"

#include <cairo.h>
#include <gio/gio.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace mipo::packer {

namespace {

// Copies the message before freeing the error, so the caller must not use the pointer afterwards.
// A null error gives a generic text.
std::string takeError(GError* error)
{
    std::string msg = error && error->message ? error->message : "unknown error";
    if (error)
        g_error_free(error);
    return msg;
}

RsvgRectangle toRsvg(const Rect& r) { return RsvgRectangle{r.x, r.y, r.width, r.height}; }

// A cairo surface over a pixmap's own memory.
struct Canvas {
    // The canvas owns the surface and the context but not the pixels: the pixmap must outlive it,
    // and its pixel vector must not be resized meanwhile.
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;

    explicit Canvas(Pixmap& p)
    {
        // ARGB32 takes 4 bytes per pixel, so the rows follow one another without gaps and the
        // stride is width * 4.
        surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(p.pixels.data()),
            CAIRO_FORMAT_ARGB32, p.width, p.height, p.width * 4);
        cr = cairo_create(surface);
    }
    ~Canvas()
    {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
};

// Checks the size before allocating, so a bad size gives a PackError that names the source. The
// buffer starts out fully transparent.
Pixmap blank(int width, int height, const std::string& where)
{
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
        throw PackError(where + ": cannot draw at " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
    Pixmap p;
    p.width = width;
    p.height = height;
    p.pixels.assign(static_cast<size_t>(width) * height, 0);
    return p;
}

} // namespace

SvgRaster::SvgRaster(const std::filesystem::path& file) : _where(file.string())
{
    GError* error = nullptr;
    _handle = rsvg_handle_new_from_file(file.c_str(), &error);
    if (!_handle)
        throw PackError(_where + ": cannot read SVG: " + takeError(error));
    readSize();
}

SvgRaster::SvgRaster(const std::string& text, const std::filesystem::path& baseFile) : _where(baseFile.string())
{
    GError* error = nullptr;
    // The stream does not copy the text, and the null argument means that it will not free it
    // either. That works because the document is read to its end in the synchronous call below,
    // while `text` is still alive.
    GInputStream* stream = g_memory_input_stream_new_from_data(text.data(), static_cast<gssize>(text.size()), nullptr);
    // The base file lets relative references inside the SVG resolve against its location, which
    // in-memory text could not provide.
    GFile* base = g_file_new_for_path(std::filesystem::absolute(baseFile).c_str());
    _handle = rsvg_handle_new_from_stream_sync(stream, base, RSVG_HANDLE_FLAGS_NONE, nullptr, &error);
    // Both objects are released before the result is tested, so the failure path does not leak
    // them.
    g_object_unref(base);
    g_object_unref(stream);
    if (!_handle)
        throw PackError(_where + ": cannot read SVG: " + takeError(error));
    readSize();
}

SvgRaster::~SvgRaster()
{
    if (_handle)
        g_object_unref(_handle);
}

// Determines the canvas size. It runs inside the constructors, and a constructor that throws never
// gets its destructor called, so the handle is released by hand before each throw.
void SvgRaster::readSize()
{
    // Must come before the size query, because physical units are converted with it: a width of
    // 1in becomes 96 pixels.
    rsvg_handle_set_dpi(_handle, 96);
    double w = 0, h = 0;
    // This fails when width and height cannot be turned into pixels, for example when they are
    // percentages; the viewBox then supplies the size.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(_handle, &w, &h)) {
        gboolean hasW = false, hasH = false, hasViewBox = false;
        RsvgLength lw, lh;
        RsvgRectangle vb;
        rsvg_handle_get_intrinsic_dimensions(_handle, &hasW, &lw, &hasH, &lh, &hasViewBox, &vb);
        if (!hasViewBox) {
            g_object_unref(_handle);
            _handle = nullptr;
            throw PackError(_where + ": the SVG gives no size: set width and height or a viewBox");
        }
        w = vb.width;
        h = vb.height;
    }
    // Written as a negation so that NaN is rejected along with zero and negative sizes.
    if (!(w > 0 && h > 0)) {
        g_object_unref(_handle);
        _handle = nullptr;
        throw PackError(_where + ": the SVG has an empty canvas");
    }
    // The origin is (0, 0) even if the viewBox starts elsewhere, since drawing maps the viewBox
    // onto this rectangle. Without width and height, a viewBox of "10 10 100 50" gives a document
    // of 100 x 50 at (0, 0).
    _document = Rect{0, 0, w, h};
}

// Returns the area the element paints, strokes included, at its place within the document. If the
// lookup fails, the library's error is dropped and the result is empty, which leaves the message
// to the caller.
std::optional<Rect> SvgRaster::elementInk(const std::string& id) const
{
    RsvgRectangle viewport = toRsvg(_document), ink{}, logical{};
    GError* error = nullptr;
    std::string ref = "#" + id;
    if (!rsvg_handle_get_geometry_for_layer(_handle, ref.c_str(), &viewport, &ink, &logical, &error)) {
        g_clear_error(&error);
        return std::nullopt;
    }
    return Rect{ink.x, ink.y, ink.width, ink.height};
}

Pixmap SvgRaster::render(const Rect& area, double scale, int width, int height, const std::string& id) const
{
    // Declared before the canvas, so the pixel memory is destroyed after the surface that points
    // to it.
    Pixmap p = blank(width, height, _where + (id.empty() ? "" : " #" + id));
    Canvas canvas(p);
    // Scale is set first and translation second, so a document point u lands at (u - area.x) *
    // scale: with area.x = 10 and scale 2, u = 15 falls on pixel 10. Only the origin of `area` is
    // used; the extent comes from width and height.
    cairo_scale(canvas.cr, scale, scale);
    cairo_translate(canvas.cr, -area.x, -area.y);
    RsvgRectangle viewport = toRsvg(_document);
    GError* error = nullptr;
    gboolean ok = id.empty() ? rsvg_handle_render_document(_handle, canvas.cr, &viewport, &error)
                             : rsvg_handle_render_layer(_handle, canvas.cr, ("#" + id).c_str(), &viewport, &error);
    if (!ok)
        throw PackError(_where + (id.empty() ? "" : " #" + id) + ": cannot draw: " + takeError(error));
    // Makes sure that pending drawing has reached the pixel memory before the pixmap is handed
    // out.
    cairo_surface_flush(canvas.surface);
    return p;
}

Pixmap SvgRaster::renderFitted(int width, int height) const
{
    Pixmap p = blank(width, height, _where);
    Canvas canvas(p);
    // The viewport is the picture itself, and librsvg fits the document into it; SVG's default
    // preserveAspectRatio keeps the aspect and centres the result.
    RsvgRectangle viewport{0, 0, double(width), double(height)};
    GError* error = nullptr;
    if (!rsvg_handle_render_document(_handle, canvas.cr, &viewport, &error))
        throw PackError(_where + ": cannot draw: " + takeError(error));
    cairo_surface_flush(canvas.surface);
    return p;
}

void SvgRaster::writePng(const Pixmap& image, const std::filesystem::path& file)
{
    Pixmap copy = image; // cairo wants writable memory
    Canvas canvas(copy);
    cairo_status_t status = cairo_surface_write_to_png(canvas.surface, file.c_str());
    if (status != CAIRO_STATUS_SUCCESS)
        throw PackError(file.string() + ": cannot write PNG: " + cairo_status_to_string(status));
}

// Copies src into dst and repeats its edge pixels `extrude` times outwards, so that texture
// filtering at a region's border picks up the same colour and not a neighbour. The repeated pixels
// are clipped at the edges of dst, but src itself must fit at (x, y).
void SvgRaster::blit(Pixmap& dst, const Pixmap& src, int x, int y, int extrude)
{
    for (int row = 0; row < src.height; ++row) {
        std::memcpy(&dst.at(x, y + row), src.pixels.data() + static_cast<size_t>(row) * src.width, static_cast<size_t>(src.width) * 4);
        for (int e = 1; e <= extrude; ++e) {
            if (x - e >= 0)
                dst.at(x - e, y + row) = src.at(0, row);
            if (x + src.width - 1 + e < dst.width)
                dst.at(x + src.width - 1 + e, y + row) = src.at(src.width - 1, row);
        }
    }
    // The rows are repeated after the sides, so the copied span already includes the side borders
    // and fills the corners as well. For x = 0, width 10 and extrude 2 in a wide atlas, the span
    // runs from 0 to 11, which is 12 pixels or 48 bytes.
    int left = std::max(0, x - extrude), right = std::min(dst.width - 1, x + src.width - 1 + extrude);
    size_t span = static_cast<size_t>(right - left + 1) * 4;
    for (int e = 1; e <= extrude; ++e) {
        if (y - e >= 0)
            std::memcpy(&dst.at(left, y - e), &dst.at(left, y), span);
        if (y + src.height - 1 + e < dst.height)
            std::memcpy(&dst.at(left, y + src.height - 1 + e), &dst.at(left, y + src.height - 1), span);
    }
}

// Works in one pass from left to right and does not scan inserted values again, so a value
// containing "{{" stays as it is. Keys must match exactly, spaces included, the first matching
// pair wins, and variables that the text does not use are ignored.
std::string substituteVariables(const std::string& text, const std::vector<std::pair<std::string, std::string>>& vars,
    const std::string& where)
{
    // Escaping both kinds of quotes lets a value stand in element text as well as in any attribute
    // without breaking the XML.
    auto escape = [](const std::string& v) {
        std::string out;
        for (char c : v) {
            switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c;
            }
        }
        return out;
    };
    std::string out;
    size_t pos = 0;
    while (true) {
        size_t open = text.find("{{", pos);
        if (open == std::string::npos) {
            out.append(text, pos, std::string::npos);
            break;
        }
        size_t close = text.find("}}", open + 2);
        if (close == std::string::npos)
            throw PackError(where + ": '{{' without '}}'");
        // In "Hi {{N}}!" the opening is at 3 and the closing at 6, so the key is the one character
        // at 5 and the scan goes on at 8.
        std::string key = text.substr(open + 2, close - open - 2);
        auto it = std::find_if(vars.begin(), vars.end(), [&](const auto& kv) { return kv.first == key; });
        if (it == vars.end())
            throw PackError(where + ": no value for {{" + key + "}} (give --set " + key + "=...)");
        out.append(text, pos, open - pos);
        out += escape(it->second);
        pos = close + 2;
    }
    return out;
}

} // namespace mipo::packer
