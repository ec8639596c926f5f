#pragma once

// Rasterises SVG documents and single elements with librsvg and cairo.

#include "BundleSource.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

typedef struct _RsvgHandle RsvgHandle;

namespace mipo::packer {

// Cairo ARGB32 pixels (premultiplied, native byte order), row after row.
struct Pixmap {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    uint32_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
};

class SvgRaster {
public:
    explicit SvgRaster(const std::filesystem::path& file);
    // From text in memory; `baseFile` resolves relative references and names the source in messages.
    SvgRaster(const std::string& text, const std::filesystem::path& baseFile);
    ~SvgRaster();
    SvgRaster(const SvgRaster&) = delete;
    SvgRaster& operator=(const SvgRaster&) = delete;

    // The document's canvas in design units (CSS pixels at 96 dpi).
    Rect documentRect() const { return _document; }
    // The drawn extent of an element in document coordinates, with its
    // ancestors' transforms; nullopt when the id is not in the document.
    std::optional<Rect> elementInk(const std::string& id) const;

    // Draws `area` (document units) of the document, or of the element `id`
    // alone, scaled by `scale` into a pixmap of width x height.
    Pixmap render(const Rect& area, double scale, int width, int height, const std::string& id = "") const;
    // Draws the whole document fitted (aspect kept, centred) into width x height.
    Pixmap renderFitted(int width, int height) const;

    static void writePng(const Pixmap& image, const std::filesystem::path& file);
    // Copies src into dst at (x, y) and repeats its outermost pixels `extrude`
    // pixels outwards, so that filtering at the region's edge samples the edge.
    static void blit(Pixmap& dst, const Pixmap& src, int x, int y, int extrude);

private:
    void readSize();

    RsvgHandle* _handle = nullptr;
    std::string _where;
    Rect _document;
};

// Replaces every {{KEY}} in an SVG text by its value, escaped for XML, so a
// value can never add markup. Throws PackError for a placeholder without value.
std::string substituteVariables(const std::string& text, const std::vector<std::pair<std::string, std::string>>& vars,
    const std::string& where);

} // namespace mipo::packer
