/*
 * Turns a loaded bundle into two texts, XML for the atlas regions and JSON for the symbols,
 * without touching files itself. movieDescription walks the symbols and hands them to symbolJson,
 * which uses childJson for the children of sprites and buttons and for the elements of a baked
 * clip. The piece table has to be complete before that walk, because image pivots and the scale
 * correction of "texture" children are looked up in it by name. The output order is fixed by
 * sorted names and by the insertion order of ordered_json.
 */
#include "BundleWriter.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace mipo::packer {

using nlohmann::ordered_json;

namespace {

constexpr double DEG_TO_RAD = 3.14159265358979323846 / 180.0;

// Rounds to `digits` decimals and keeps whole numbers whole, so the output
// is short and the same on every run.
ordered_json num(double v, int digits)
{
    // With 4 digits, 1.23456 becomes 12345.6, rounds to 12346 and comes out as 1.2346.
    double p = std::pow(10.0, digits);
    double r = std::round(v * p) / p;
    if (r == 0)
        r = 0; // no "-0"
    // A double holding 2 would be dumped as "2.0", while the integer gives "2". The 1e15 limit
    // keeps the cast well inside the range of long long.
    if (std::abs(r) < 1e15 && r == std::floor(r))
        return ordered_json(static_cast<long long>(r));
    return ordered_json(r);
}

// Covers attribute values in double quotes, which is how atlasXml writes them, so an apostrophe
// can stay as it is.
std::string xmlEscape(const std::string& s)
{
    std::string out;
    for (char c : s) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

} // namespace

// Sorts a copy by name, so the order of the lines does not depend on the order in which the caller
// passes the regions.
std::string BundleWriter::atlasXml(const std::string& imagePath, double scale, const std::vector<AtlasItem>& regions)
{
    std::vector<AtlasItem> sorted = regions;
    std::sort(sorted.begin(), sorted.end(), [](const AtlasItem& a, const AtlasItem& b) { return a.name < b.name; });
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out << "<TextureAtlas imagePath=\"" << xmlEscape(imagePath) << "\" scale=\"" << num(scale, 4).dump() << "\">\n";
    for (const AtlasItem& r : sorted)
        out << "  <SubTexture name=\"" << xmlEscape(r.name) << "\" x=\"" << r.x << "\" y=\"" << r.y << "\" width=\""
            << r.width << "\" height=\"" << r.height << "\"/>\n";
    out << "</TextureAtlas>\n";
    return out.str();
}

namespace {
// A piece drawn at a fraction of the bundle's scale has too few pixels for its size, so its
// placement is enlarged by the inverse: resolution 0.5 gives a factor of 2. Children without a
// texture, and textures not in the table, keep a factor of 1.
double textureFactor(const Child& child, const std::map<std::string, PieceInfo>& pieces)
{
    if (child.texture.empty())
        return 1;
    auto it = pieces.find(child.texture);
    return it == pieces.end() ? 1 : 1 / it->second.resolution;
}
} // namespace

// Keys are inserted in a fixed order and ordered_json keeps it, so equal input gives equal text.
// Without withTransform the placement is left out and `pieces` is not consulted, which is why clip
// elements can rely on the empty default.
ordered_json BundleWriter::childJson(const Child& child, bool withTransform, const std::map<std::string, PieceInfo>& pieces)
{
    ordered_json out;
    for (const char* key : {"symbol", "texture", "text", "quad"})
        if (child.body.contains(key))
            out[key] = child.body.at(key);
    // The name is written even when the child has none, as an empty string.
    out["name"] = child.body.value("name", "");
    if (withTransform) {
        Transform t = child.transform;
        double f = textureFactor(child, pieces);
        t.scaleX *= f;
        t.scaleY *= f;
        out["x"] = num(t.x, 4);
        out["y"] = num(t.y, 4);
        // Scale, rotation and alpha are left out at their neutral values, while x and y are
        // written regardless. The test comes after the resolution factor: a texture of resolution
        // 0.5 placed at 0.5 ends up at 1 and gets no scale field.
        if (t.scaleX != 1)
            out["scaleX"] = num(t.scaleX, 5);
        if (t.scaleY != 1)
            out["scaleY"] = num(t.scaleY, 5);
        if (t.rotation != 0)
            out["rotation"] = num(t.rotation * DEG_TO_RAD, 6);
        if (t.alpha != 1)
            out["alpha"] = num(t.alpha, 4);
    }
    for (const char* key : {"visible", "touchable"})
        if (child.body.contains(key))
            out[key] = child.body.at(key);
    for (const char* key : {"pivotX", "pivotY"})
        if (child.body.contains(key))
            out[key] = num(child.body.at(key).get<double>(), 4);
    return out;
}

// Needs a table entry for an Image symbol, since at() throws std::out_of_range otherwise, and a
// grid for a NineSlice, which is dereferenced without a test.
ordered_json BundleWriter::symbolJson(const Symbol& symbol, const std::map<std::string, PieceInfo>& pieces)
{
    ordered_json out;
    out["kind"] = kindName(symbol.kind);
    switch (symbol.kind) {
    case SymbolKind::Texture:
        break; // atlas only
    case SymbolKind::Image: {
        const PieceInfo& p = pieces.at(symbol.name);
        out["texture"] = symbol.name;
        out["pivotX"] = num(p.pivotX, 4);
        out["pivotY"] = num(p.pivotY, 4);
        break;
    }
    case SymbolKind::NineSlice: {
        const Rect& g = *symbol.image.grid;
        out["texture"] = symbol.name;
        out["grid"] = ordered_json::array({num(g.x, 4), num(g.y, 4), num(g.width, 4), num(g.height, 4)});
        if (symbol.image.width)
            out["width"] = num(*symbol.image.width, 4);
        if (symbol.image.height)
            out["height"] = num(*symbol.image.height, 4);
        break;
    }
    case SymbolKind::Sprite:
    case SymbolKind::Button: {
        ordered_json children = ordered_json::array();
        for (const Child& c : symbol.children)
            children.push_back(childJson(c, true, pieces));
        out["children"] = children;
        break;
    }
    // A baked clip is a table of elements plus, for each frame, a list of placements that refer to
    // that table by index.
    case SymbolKind::MovieClip: {
        BakedClip baked = TimelineBaker::bake(symbol.clip);
        out["frameCount"] = baked.frameCount;
        if (symbol.clip.loop)
            out["loop"] = *symbol.clip.loop;
        ordered_json labels = ordered_json::array();
        for (const auto& [name, frame] : baked.labels)
            labels.push_back(ordered_json::array({name, frame}));
        out["labels"] = labels;
        ordered_json elements = ordered_json::array();
        // Elements carry no transform because the placements in the frames supply it.
        for (const Child& c : baked.elements)
            elements.push_back(childJson(c, false));
        out["elements"] = elements;
        ordered_json frames = ordered_json::array();
        for (const auto& frame : baked.frames) {
            ordered_json f = ordered_json::array();
            for (const Placement& p : frame) {
                const Transform& t = p.transform;
                // The resolution belongs to the element's texture, so the factor is looked up
                // through the element index of each placement.
                double k = textureFactor(baked.elements[static_cast<size_t>(p.element)], pieces);
                // The values are read by position: element, x, y, scaleX, scaleY, rotation, alpha.
                // Neutral values therefore cannot be dropped here as they are in childJson.
                f.push_back(ordered_json::array({p.element, num(t.x, 4), num(t.y, 4), num(t.scaleX * k, 5), num(t.scaleY * k, 5),
                    num(t.rotation * DEG_TO_RAD, 6), num(t.alpha, 4)}));
            }
            frames.push_back(f);
        }
        out["frames"] = frames;
        break;
    }
    }
    return out;
}

std::string BundleWriter::movieDescription(const BundleSource& bundle, const std::map<std::string, PieceInfo>& pieces)
{
    // One symbol per line keeps the file readable and its diffs small.
    std::ostringstream out;
    out << "{\"format\":\"mipo-bundle\",\"version\":1,\"scale\":" << num(bundle.scale, 4).dump() << ",\"symbols\":{";
    bool first = true;
    for (const auto& [name, symbol] : bundle.symbols) {
        // A Texture has no symbol entry; its resolution reaches the output through the scale of
        // the children that place it. Because entries are skipped, the comma depends on `first`
        // and not on the position in the map.
        if (symbol.kind == SymbolKind::Texture)
            continue;
        // Dumping the name as JSON adds the quotes and escapes special characters.
        out << (first ? "\n" : ",\n") << ordered_json(name).dump() << ":" << symbolJson(symbol, pieces).dump();
        first = false;
    }
    out << "\n}}\n";
    return out.str();
}

} // namespace mipo::packer
