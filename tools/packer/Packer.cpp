/*
 * Produces the packer's output files from SVG art, in three independent jobs. packBundle measures
 * the pieces, lays them out in an atlas, draws them there and writes the atlas with its two
 * descriptions; packImages draws a JSON list of pictures one by one; packImage draws a single SVG
 * after filling in its placeholders. In packBundle the order matters, because pixel sizes decide
 * the layout and the measured pivots go into the movie description. The jobs write through
 * OutputSet, which gives files their final names only on commit.
 */
#include "Packer.hpp"

#include "AtlasPacker.hpp"
#include "BundleSource.hpp"
#include "BundleWriter.hpp"
#include "SvgRaster.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

namespace mipo::packer {

namespace fs = std::filesystem;

namespace {

// What drawing needs to know about one atlas region, kept from the measuring pass until the layout
// is known.
struct Piece {
    std::string name;
    std::filesystem::path svg;
    std::string id;
    Rect area; // document units
    double scale = 1; // pixels per document unit
    int pixelWidth = 0;
    int pixelHeight = 0;
};

// Rounds up so that a partly covered last pixel is kept. The small subtraction absorbs
// floating-point noise: 20.0000000001 stays 20 pixels, while 20.3 becomes 21.
int pixels(double units, double scale) { return static_cast<int>(std::ceil(units * scale - 1e-6)); }

void writeText(const fs::path& file, const std::string& text)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing before the test flushes the buffer, so a write error that appears only then, such as
    // a full disk, is still reported.
    out.close();
    if (!out)
        throw PackError(file.string() + ": cannot write");
}

// Writes into temporary files first and renames them all at the end, so a
// failed run leaves the previous outputs (or none), never a half-written set.
class OutputSet {
public:
    // Gives "a.png" the temporary name ".a.png.tmp" in the same folder, so the later rename stays
    // within one file system. The pair is recorded before the caller writes anything, so a partly
    // written file is cleaned up too.
    fs::path temp(const fs::path& final)
    {
        fs::path t = final.parent_path() / ("." + final.filename().string() + ".tmp");
        _files.emplace_back(t, final);
        return t;
    }
    void commit()
    {
        for (const auto& [t, f] : _files) {
            std::error_code ec;
            fs::rename(t, f, ec);
            if (ec)
                throw PackError(f.string() + ": cannot replace: " + ec.message());
        }
        // With the list empty, the destructor has nothing left to remove.
        _files.clear();
    }
    // Removes the temporary files that were not committed. The error_code form is used because the
    // destructor may run while a PackError is already unwinding the stack, and a temporary file
    // that does not exist is no error for remove.
    ~OutputSet()
    {
        for (const auto& [t, f] : _files) {
            std::error_code ec;
            fs::remove(t, ec);
        }
    }

private:
    std::vector<std::pair<fs::path, fs::path>> _files;
};

} // namespace

// Reading, measuring, layout, drawing and both texts come before the output folder is created, so
// bad input is reported before anything is written.
void Packer::packBundle(const fs::path& folder, const fs::path& outDir, std::ostream& log)
{
    BundleSource bundle = BundleSource::load(folder);
    const std::string where = bundle.descriptionFile.string();

    // Open every SVG once.
    std::map<std::string, std::unique_ptr<SvgRaster>> docs;
    // Returns the opened document for a path, parsing it on first use only, so pieces cut from the
    // same SVG share one handle. `symbol` serves only to name the piece in the error message.
    auto doc = [&](const fs::path& path, const std::string& symbol) -> SvgRaster& {
        auto it = docs.find(path.string());
        if (it != docs.end())
            return *it->second;
        if (!fs::is_regular_file(path))
            throw PackError(where + ": " + symbol + ": no file " + path.string());
        return *docs.emplace(path.string(), std::make_unique<SvgRaster>(path)).first->second;
    };

    // Measure the pieces.
    std::vector<Piece> pieces;
    std::map<std::string, PieceInfo> infos;
    for (const auto& [name, sym] : bundle.symbols) {
        // Sprites, buttons and movie clips are compositions and have no pixels of their own.
        if (sym.kind != SymbolKind::Image && sym.kind != SymbolKind::NineSlice && sym.kind != SymbolKind::Texture)
            continue;
        const ImageSource& img = sym.image;
        fs::path svgPath = img.base / img.svg;
        SvgRaster& svg = doc(svgPath, name);
        Rect area;
        // Explicit bounds win, even if an id is given as well; without an id the whole document is
        // taken, and otherwise the area that the element paints.
        if (img.bounds) {
            area = *img.bounds;
        } else if (img.id.empty()) {
            area = svg.documentRect();
        } else {
            auto ink = svg.elementInk(img.id);
            if (!ink)
                throw PackError(where + ": " + name + ": " + img.svg + " has no element with id '" + img.id + "'");
            if (ink->width <= 0 || ink->height <= 0)
                throw PackError(where + ": " + name + ": element '" + img.id + "' of " + img.svg + " draws nothing");
            // Whole design units keep the pixels of neighbouring pieces aligned.
            double x0 = std::floor(ink->x), y0 = std::floor(ink->y);
            // Both edges move outwards: ink from 3.4 with width 5.2 ends at 8.6, so the area
            // starts at 3 and has width 6.
            area = Rect{x0, y0, std::ceil(ink->x + ink->width) - x0, std::ceil(ink->y + ink->height) - y0};
        }
        // At a bundle scale of 2, a piece of resolution 0.5 is drawn with 1 pixel per unit.
        double scale = bundle.scale * img.resolution;
        Piece p{name, svgPath, img.id, area, scale, pixels(area.width, scale), pixels(area.height, scale)};
        PieceInfo info;
        // The size is taken back from the rounded pixel count, so 10.3 units at scale 2 give 21
        // pixels and a width of 10.5. It is divided by the bundle's scale, not the piece's own:
        // 100 units at resolution 0.5 and scale 2 give 100 pixels and count as 50 units, which the
        // writer's factor of 2 brings back to 100.
        info.width = p.pixelWidth / bundle.scale;
        info.height = p.pixelHeight / bundle.scale;
        info.resolution = img.resolution;
        switch (img.pivotMode) {
        case PivotMode::Given:
            info.pivotX = img.pivotX;
            info.pivotY = img.pivotY;
            break;
        case PivotMode::Center:
            info.pivotX = info.width / 2;
            info.pivotY = info.height / 2;
            break;
        // The document's point (0, 0) becomes the pivot, expressed from the top left of the area:
        // an area that starts at x = -20 gets pivotX 20.
        case PivotMode::Origin:
            info.pivotX = -area.x;
            info.pivotY = -area.y;
            break;
        // An anchor at x = 50 in an area that starts at x = 30 gives pivotX 20.
        case PivotMode::Anchor:
            info.pivotX = img.pivotX - area.x;
            info.pivotY = img.pivotY - area.y;
            break;
        }
        // This can be checked only now, because the size of the image is known only after
        // measuring. The tolerance lets a grid reach exactly to the far edge despite rounding
        // noise.
        if (img.grid) {
            const Rect& g = *img.grid;
            if (g.x < 0 || g.y < 0 || g.x + g.width > info.width + 1e-6 || g.y + g.height > info.height + 1e-6) {
                std::ostringstream msg;
                msg << where << ": " << name << ": grid [" << g.x << ", " << g.y << ", " << g.width << ", " << g.height
                    << "] does not lie inside the image of " << info.width << " x " << info.height << " units";
                throw PackError(msg.str());
            }
        }
        infos[name] = info;
        pieces.push_back(p);
    }

    std::vector<AtlasItem> items;
    // Items are added in the order of `pieces`; the drawing loop below pairs the two lists by
    // index.
    for (const Piece& p : pieces)
        items.push_back(AtlasItem{p.name, p.pixelWidth, p.pixelHeight});
    AtlasLayout layout;
    try {
        layout = AtlasPacker::pack(items, bundle.padding, bundle.maxSize);
    } catch (const PackError& e) {
        throw PackError(where + ": " + e.what());
    }

    // Draw.
    Pixmap atlas;
    atlas.width = layout.width;
    atlas.height = layout.height;
    // Zero means fully transparent. The cast makes the multiplication run in size_t and not in
    // int.
    atlas.pixels.assign(static_cast<size_t>(atlas.width) * atlas.height, 0);
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        // The document comes from the cache filled while measuring, so nothing is parsed a second
        // time. Pairing pieces[i] with layout.items[i] relies on pack returning the items in input
        // order.
        Pixmap image = doc(p.svg, p.name).render(p.area, p.scale, p.pixelWidth, p.pixelHeight, p.id);
        SvgRaster::blit(atlas, image, layout.items[i].x, layout.items[i].y, bundle.padding);
    }

    std::string xml = BundleWriter::atlasXml(bundle.name + ".png", bundle.scale, layout.items);
    std::string bytes = BundleWriter::movieDescription(bundle, infos);

    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (ec)
        throw PackError(outDir.string() + ": cannot create: " + ec.message());
    // The three files are first written under temporary names, and commit runs only after the last
    // write succeeded; an exception before it leaves the old files in place.
    OutputSet out;
    SvgRaster::writePng(atlas, out.temp(outDir / (bundle.name + ".png")));
    writeText(out.temp(outDir / (bundle.name + ".xml")), xml);
    writeText(out.temp(outDir / (bundle.name + ".bytes")), bytes);
    out.commit();

    log << bundle.name << ": " << bundle.symbols.size() << " symbols, " << pieces.size() << " pieces in a "
        << layout.width << " x " << layout.height << " atlas at scale " << bundle.scale << "\n";
}

void Packer::packImages(const fs::path& folder, const fs::path& dataDir, std::ostream& log)
{
    using nlohmann::json;
    fs::path file = folder / "images.json";
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw PackError(file.string() + ": cannot read the picture list");
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string where = file.string();
    json root;
    try {
        // The third argument makes the parser throw on bad text, which is turned into a PackError
        // here, and the last one lets the list contain comments.
        root = json::parse(ss.str(), nullptr, true, /*ignore_comments=*/true);
    } catch (const json::parse_error& e) {
        throw PackError(where + ": not valid JSON: " + e.what());
    }
    if (!root.is_object() || !root.contains("images") || !root.at("images").is_object())
        throw PackError(where + ": the list needs an object 'images' {\"out/path.png\": {...}}");

    // Works on the path text, one component at a time: "ui/a.png" and "a..b.png" pass, "/a.png"
    // and "../a.png" do not. The root name test covers Windows paths such as "C:a.png", which
    // count as relative although they name a drive.
    auto safeRelative = [](const std::string& name) {
        fs::path p(name);
        if (name.empty() || !p.is_relative() || p.has_root_name())
            return false;
        for (const auto& part : p)
            if (part == "..")
                return false;
        return true;
    };
    std::map<std::string, std::unique_ptr<SvgRaster>> docs;
    int count = 0;
    for (const auto& [out, spec] : root.at("images").items()) {
        const std::string ctx = where + ": " + out;
        if (!safeRelative(out) || fs::path(out).extension() != ".png")
            throw PackError(ctx + ": the output is a relative .png path inside the data folder");
        if (!spec.is_object() || !spec.contains("svg") || !spec.at("svg").is_string())
            throw PackError(ctx + ": needs 'svg' (the source file)");
        // A misspelt field is an error and not silently ignored. Keys that start with an
        // underscore are let through and not read.
        for (const auto& [key, value] : spec.items())
            if (key != "svg" && key != "id" && key != "bounds" && key != "width" && key != "height" && key != "scale" &&
                !(key.size() && key[0] == '_'))
                throw PackError(ctx + ": unknown field '" + key + "'");
        std::string svgName = spec.at("svg").get<std::string>();
        if (!safeRelative(svgName))
            throw PackError(ctx + ": 'svg' must be a relative path inside " + folder.string());
        fs::path svgPath = folder / svgName;
        auto it = docs.find(svgName);
        if (it == docs.end()) {
            if (!fs::is_regular_file(svgPath))
                throw PackError(ctx + ": no file " + svgPath.string());
            it = docs.emplace(svgName, std::make_unique<SvgRaster>(svgPath)).first;
        }
        SvgRaster& svg = *it->second;
        std::string id = spec.value("id", std::string());
        // The area is the whole document unless bounds or an id narrow it, and bounds win over the
        // id's ink. The id still decides what is drawn, so both together show one element within a
        // chosen frame.
        Rect area = svg.documentRect();
        if (spec.contains("bounds")) {
            const json& b = spec.at("bounds");
            if (!b.is_array() || b.size() != 4 || !std::all_of(b.begin(), b.end(), [](const json& e) { return e.is_number(); }) ||
                b[2].get<double>() <= 0 || b[3].get<double>() <= 0)
                throw PackError(ctx + ": 'bounds' is [x, y, width, height] with a positive size");
            area = Rect{b[0].get<double>(), b[1].get<double>(), b[2].get<double>(), b[3].get<double>()};
        } else if (!id.empty()) {
            auto ink = svg.elementInk(id);
            if (!ink || ink->width <= 0 || ink->height <= 0)
                throw PackError(ctx + ": " + svgName + " has no drawn element with id '" + id + "'");
            // The ink is used as it is, without the rounding to whole units that packBundle
            // applies.
            area = *ink;
        }
        // Returns 0 for an absent side, which can't be mistaken for a given one because the
        // smallest accepted value is 1. `spec` is a structured binding, so it is captured through
        // an explicit reference, which compilers without support for capturing bindings accept
        // too.
        auto size = [&, &spec = spec](const char* key) {
            if (!spec.contains(key))
                return 0;
            const json& v = spec.at(key);
            if (!v.is_number_integer() || v.get<int>() < 1 || v.get<int>() > 8192)
                throw PackError(ctx + ": '" + key + "' is a whole number of pixels, 1..8192");
            return v.get<int>();
        };
        int width = size("width"), height = size("height");
        double scale = 1;
        if (spec.contains("scale")) {
            if (!spec.at("scale").is_number() || spec.at("scale").get<double>() <= 0 || spec.at("scale").get<double>() > 8)
                throw PackError(ctx + ": 'scale' lies in (0, 8]");
            scale = spec.at("scale").get<double>();
        }
        // `scale` counts only when neither side is given. With one side the other follows the
        // aspect of the area: 200 x 100 units at height 50 give a width of 100, and a very thin
        // shape still gets 1 pixel.
        if (width == 0 && height == 0) {
            width = pixels(area.width, scale);
            height = pixels(area.height, scale);
        } else if (width == 0) {
            width = std::max(1, static_cast<int>(std::lround(height * area.width / area.height)));
        } else if (height == 0) {
            height = std::max(1, static_cast<int>(std::lround(width * area.height / area.width)));
        }
        // Fit the area into the picture, centred, aspect kept.
        double s = std::min(width / area.width, height / area.height);
        // An area of 100 x 50 at (0, 0) in a 200 x 200 picture gives s = 2 and a shown area of 100
        // x 100 that starts at (0, -25). The added margin is not clipped, so whatever the drawn
        // content has there becomes visible.
        Rect shown{area.x - (width / s - area.width) / 2, area.y - (height / s - area.height) / 2, width / s, height / s};
        Pixmap image = svg.render(shown, s, width, height, id);

        fs::path target = dataDir / out;
        std::error_code ec;
        fs::create_directories(target.parent_path(), ec);
        if (ec)
            throw PackError(target.parent_path().string() + ": cannot create: " + ec.message());
        OutputSet set;
        SvgRaster::writePng(image, set.temp(target));
        set.commit();
        ++count;
    }
    log << folder.filename().string() << ": " << count << " pictures\n";
}

void Packer::packImage(const fs::path& svgFile, const fs::path& png, int width, int height,
    const std::vector<std::pair<std::string, std::string>>& vars)
{
    std::ifstream in(svgFile, std::ios::binary);
    if (!in)
        throw PackError(svgFile.string() + ": cannot read");
    std::stringstream ss;
    ss << in.rdbuf();
    // Placeholders are filled in the raw text before parsing, so they may stand anywhere in the
    // SVG. The path is passed on for messages and as the base of the parsed text.
    std::string text = substituteVariables(ss.str(), vars, svgFile.string());
    SvgRaster svg(text, svgFile);

    Rect doc = svg.documentRect();
    // A side of 0 or less counts as not given. If both are missing, one document unit becomes one
    // pixel.
    if (width <= 0 && height <= 0) {
        width = pixels(doc.width, 1);
        height = pixels(doc.height, 1);
    } else if (width <= 0) {
        width = std::max(1, static_cast<int>(std::lround(height * doc.width / doc.height)));
    } else if (height <= 0) {
        height = std::max(1, static_cast<int>(std::lround(width * doc.height / doc.width)));
    }
    Pixmap image = svg.renderFitted(width, height);

    std::error_code ec;
    // A bare file name has no parent folder to create.
    if (png.has_parent_path())
        fs::create_directories(png.parent_path(), ec);
    OutputSet out;
    SvgRaster::writePng(image, out.temp(png));
    out.commit();
}

} // namespace mipo::packer
