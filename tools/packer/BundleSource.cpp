/*
 * Turns the JSON description of a bundle or a library into a checked BundleSource, and throws
 * PackError with the path to the offending value at the first rule that is broken. A file's text
 * goes to parseRoot, which reads the root settings, then the symbols by kind, then copies in the
 * library symbols that the includes ask for. References are checked last, because a bundle's
 * symbol may name one that only an include brings in. The easing curves and the pattern matching
 * are free functions that keep no state between calls.
 */
#include "BundleSource.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

namespace mipo::packer {

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// Where a value sits, for messages: "bundle.json: mc_loading: layer 'a' key 2".
struct Ctx {
    std::string text;

    Ctx operator/(const std::string& part) const { return Ctx{text + ": " + part}; }
    // Control does not come back from here, so code after a failed check may rely on the check
    // having held.
    [[noreturn]] void fail(const std::string& what) const { throw PackError(text + ": " + what); }
};

// Keys starting with "_" are notes for the artist and are skipped.
void checkFields(const json& j, const Ctx& ctx, std::initializer_list<const char*> allowed)
{
    if (!j.is_object())
        ctx.fail("expected an object");
    for (const auto& [key, value] : j.items()) {
        if (!key.empty() && key[0] == '_')
            continue;
        // A C++17 lambda cannot capture a structured binding directly, hence the init capture of
        // key.
        bool ok = std::any_of(allowed.begin(), allowed.end(), [&key = key](const char* a) { return key == a; });
        if (!ok)
            ctx.fail("unknown field '" + key + "'");
    }
}

// The key must be present: at() would otherwise throw the JSON library's own exception, without
// the path held in ctx. Callers test with contains() first or go through optNumber. The same holds
// for integer, string, boolean and rect.
double number(const json& j, const char* key, const Ctx& ctx)
{
    const json& v = j.at(key);
    if (!v.is_number())
        ctx.fail(std::string("field '") + key + "' must be a number");
    double d = v.get<double>();
    // NaN would slip through range checks such as "size <= 0", because such comparisons with it
    // are false.
    if (!std::isfinite(d))
        ctx.fail(std::string("field '") + key + "' must be finite");
    return d;
}

std::optional<double> optNumber(const json& j, const char* key, const Ctx& ctx)
{
    if (!j.contains(key))
        return std::nullopt;
    return number(j, key, ctx);
}

int integer(const json& j, const char* key, const Ctx& ctx)
{
    const json& v = j.at(key);
    // The JSON library stores 3.0 as a floating-point value, so it is refused here although it is
    // whole; 3 passes.
    if (!v.is_number_integer())
        ctx.fail(std::string("field '") + key + "' must be a whole number");
    return v.get<int>();
}

std::string string(const json& j, const char* key, const Ctx& ctx)
{
    const json& v = j.at(key);
    if (!v.is_string())
        ctx.fail(std::string("field '") + key + "' must be a text");
    return v.get<std::string>();
}

bool boolean(const json& j, const char* key, const Ctx& ctx)
{
    const json& v = j.at(key);
    if (!v.is_boolean())
        ctx.fail(std::string("field '") + key + "' must be true or false");
    return v.get<bool>();
}

Rect rect(const json& j, const char* key, const Ctx& ctx)
{
    const json& v = j.at(key);
    // The size is tested before the elements are read, so v[0] to v[3] exist below.
    if (!v.is_array() || v.size() != 4 || !std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_number(); }))
        ctx.fail(std::string("field '") + key + "' must be [x, y, width, height]");
    Rect r{v[0].get<double>(), v[1].get<double>(), v[2].get<double>(), v[3].get<double>()};
    if (r.width <= 0 || r.height <= 0)
        ctx.fail(std::string("field '") + key + "' needs a positive width and height");
    return r;
}

// Returns the colour in lower case, so "#FF8800" becomes "#ff8800". The fallback is returned as it
// is, without the format check, so a caller must pass a well-formed one.
std::string colour(const json& j, const char* key, const Ctx& ctx, const char* fallback)
{
    if (!j.contains(key))
        return fallback;
    std::string c = string(j, key, ctx);
    // The cast to unsigned char matters: isxdigit and tolower are undefined for the negative
    // values that a signed char can hold.
    bool ok = c.size() == 7 && c[0] == '#' && std::all_of(c.begin() + 1, c.end(), [](char ch) { return std::isxdigit(static_cast<unsigned char>(ch)); });
    if (!ok)
        ctx.fail(std::string("field '") + key + "' must be a colour #rrggbb, not '" + c + "'");
    std::transform(c.begin(), c.end(), c.begin(), [](char ch) { return static_cast<char>(std::tolower(static_cast<unsigned char>(ch))); });
    return c;
}

// A file named by the description must lie inside the bundle folder.
std::string sourceFile(const json& j, const char* key, const Ctx& ctx, const std::filesystem::path& folder)
{
    std::string name = string(j, key, ctx);
    std::filesystem::path p(name);
    // On Windows a name such as "C:a.svg" counts as relative although it names a drive, so the
    // root name is tested as well.
    bool inside = !name.empty() && p.is_relative() && !p.has_root_name();
    // The parts are tested before the path is normalised, so "a/../b.svg" is refused even though
    // it would end up inside the folder.
    for (const auto& part : p)
        if (part == "..")
            inside = false;
    if (!inside)
        ctx.fail("file '" + name + "' must be a relative path inside " + folder.string());
    // "./art//a.svg" becomes "art/a.svg", with forward slashes on every platform. This works on
    // the text of the path only and does not look at the disk.
    return p.lexically_normal().generic_string();
}

// Reads the transform fields shared by children and keys. "scale" sets both
// axes; "rotation" is in degrees.
void readTransformFields(const json& j, const Ctx& ctx, std::optional<double>& x, std::optional<double>& y,
    std::optional<double>& sx, std::optional<double>& sy, std::optional<double>& rot, std::optional<double>& alpha)
{
    // An absent field comes back as nullopt, not as a default. readChild then fills in defaults,
    // while readKey keeps the difference between "not given" and a written 0.
    x = optNumber(j, "x", ctx);
    y = optNumber(j, "y", ctx);
    if (auto s = optNumber(j, "scale", ctx)) {
        if (j.contains("scaleX") || j.contains("scaleY"))
            ctx.fail("give either 'scale' or 'scaleX'/'scaleY'");
        sx = s;
        sy = s;
    } else {
        sx = optNumber(j, "scaleX", ctx);
        sy = optNumber(j, "scaleY", ctx);
    }
    rot = optNumber(j, "rotation", ctx);
    alpha = optNumber(j, "alpha", ctx);
    if (alpha && (*alpha < 0 || *alpha > 1))
        ctx.fail("field 'alpha' must lie between 0 and 1");
}

// Reads one placed child. What it shows goes into c.body as ordered JSON with the text and quad
// defaults written out, while its position, scale, rotation and alpha go into c.transform. The
// name of a symbol or texture is also kept in a field of its own, where collectRefs looks for it.
Child readChild(const json& j, const Ctx& ctx)
{
    checkFields(j, ctx, {"symbol", "texture", "text", "quad", "name", "x", "y", "scale", "scaleX", "scaleY", "rotation",
                            "alpha", "visible", "touchable", "pivotX", "pivotY"});
    // Each test adds 0 or 1. Exactly one kind is needed for the chain below, whose last branch
    // takes "quad" for granted.
    int kinds = int(j.contains("symbol")) + int(j.contains("texture")) + int(j.contains("text")) + int(j.contains("quad"));
    if (kinds != 1)
        ctx.fail("a child has exactly one of 'symbol', 'texture', 'text' or 'quad'");

    Child c;
    if (j.contains("texture")) {
        c.texture = string(j, "texture", ctx);
        if (c.texture.empty())
            ctx.fail("'texture' is empty");
        c.body["texture"] = c.texture;
    } else if (j.contains("symbol")) {
        c.symbol = string(j, "symbol", ctx);
        if (c.symbol.empty())
            ctx.fail("'symbol' is empty");
        c.body["symbol"] = c.symbol;
    } else if (j.contains("text")) {
        const json& t = j.at("text");
        Ctx tc = ctx / "text";
        checkFields(t, tc, {"text", "font", "size", "color", "width", "height", "align", "valign", "bold"});
        ordered_json out;
        out["text"] = t.contains("text") ? string(t, "text", tc) : std::string();
        out["font"] = t.contains("font") ? string(t, "font", tc) : std::string("sans");
        double size = t.contains("size") ? number(t, "size", tc) : 24.0;
        if (size <= 0)
            tc.fail("field 'size' must be positive");
        out["size"] = size;
        out["color"] = colour(t, "color", tc, "#000000");
        // The box has no default, unlike the font, size, colour and alignment, so both sides must
        // be written.
        if (!t.contains("width") || !t.contains("height"))
            tc.fail("a text field needs 'width' and 'height' (its box)");
        double w = number(t, "width", tc), h = number(t, "height", tc);
        if (w <= 0 || h <= 0)
            tc.fail("the box needs a positive width and height");
        out["width"] = w;
        out["height"] = h;
        std::string align = t.contains("align") ? string(t, "align", tc) : "center";
        if (align != "left" && align != "center" && align != "right")
            tc.fail("'align' is left, center or right, not '" + align + "'");
        std::string valign = t.contains("valign") ? string(t, "valign", tc) : "center";
        if (valign != "top" && valign != "center" && valign != "bottom")
            tc.fail("'valign' is top, center or bottom, not '" + valign + "'");
        out["align"] = align;
        out["valign"] = valign;
        out["bold"] = t.contains("bold") ? boolean(t, "bold", tc) : false;
        c.body["text"] = out;
    } else {
        const json& q = j.at("quad");
        Ctx qc = ctx / "quad";
        checkFields(q, qc, {"width", "height", "color"});
        if (!q.contains("width") || !q.contains("height"))
            qc.fail("a quad needs 'width' and 'height'");
        double w = number(q, "width", qc), h = number(q, "height", qc);
        if (w <= 0 || h <= 0)
            qc.fail("a quad needs a positive width and height");
        c.body["quad"] = ordered_json{{"width", w}, {"height", h}, {"color", colour(q, "color", qc, "#000000")}};
    }
    // The name is written even when it is empty. The four fields that follow are written only when
    // given, so the body still shows which of them the artist left out.
    c.body["name"] = j.contains("name") ? string(j, "name", ctx) : std::string();
    if (j.contains("visible"))
        c.body["visible"] = boolean(j, "visible", ctx);
    if (j.contains("touchable"))
        c.body["touchable"] = boolean(j, "touchable", ctx);
    if (j.contains("pivotX"))
        c.body["pivotX"] = number(j, "pivotX", ctx);
    if (j.contains("pivotY"))
        c.body["pivotY"] = number(j, "pivotY", ctx);

    std::optional<double> x, y, sx, sy, rot, alpha;
    readTransformFields(j, ctx, x, y, sx, sy, rot, alpha);
    // Missing fields give the identity transform: {"x": 10, "scale": 2} becomes x 10, y 0, both
    // scales 2, rotation 0 and alpha 1.
    c.transform = Transform{x.value_or(0), y.value_or(0), sx.value_or(1), sy.value_or(1), rot.value_or(0), alpha.value_or(1)};
    return c;
}

// A missing list means no children and is not an error. The written order is kept, and messages
// count children from 0.
std::vector<Child> readChildren(const json& j, const Ctx& ctx)
{
    std::vector<Child> out;
    if (!j.contains("children"))
        return out;
    const json& list = j.at("children");
    if (!list.is_array())
        ctx.fail("'children' must be a list");
    for (size_t i = 0; i < list.size(); ++i)
        out.push_back(readChild(list[i], ctx / ("child " + std::to_string(i))));
    return out;
}

// Reads one key of a layer. Transform fields that neither the key nor its child gives stay unset.
// The order of frames is left to readClip, which sees the neighbouring keys.
Keyframe readKey(const json& j, const Ctx& ctx)
{
    checkFields(j, ctx, {"frame", "x", "y", "scale", "scaleX", "scaleY", "rotation", "alpha", "tween", "child", "empty"});
    Keyframe k;
    if (!j.contains("frame"))
        ctx.fail("a key needs 'frame'");
    k.frame = integer(j, "frame", ctx);
    if (k.frame < 0)
        ctx.fail("'frame' counts from 0");
    readTransformFields(j, ctx, k.x, k.y, k.scaleX, k.scaleY, k.rotation, k.alpha);
    if (j.contains("tween")) {
        std::string name = string(j, "tween", ctx);
        auto t = tweenFromName(name);
        if (!t)
            ctx.fail("unknown tween '" + name + "'");
        k.tween = *t;
    }
    if (j.contains("child")) {
        // Transform fields written on the swapped-in child count as the key's own
        // where the key does not give them.
        k.child = readChild(j.at("child"), ctx / "child");
        // The fields are read a second time from the JSON because k.child's transform already has
        // its defaults filled in and no longer shows which fields were written.
        std::optional<double> x, y, sx, sy, rot, alpha;
        readTransformFields(j.at("child"), ctx / "child", x, y, sx, sy, rot, alpha);
        // The key's own value wins field by field: a key with x 5 whose child has x 1 and y 2 ends
        // up with x 5 and y 2.
        if (!k.x) k.x = x;
        if (!k.y) k.y = y;
        if (!k.scaleX) k.scaleX = sx;
        if (!k.scaleY) k.scaleY = sy;
        if (!k.rotation) k.rotation = rot;
        if (!k.alpha) k.alpha = alpha;
    }
    if (j.contains("empty"))
        k.empty = boolean(j, "empty", ctx);
    // The tween is looked up in the JSON because k.tween cannot tell a written "none" from a key
    // without the field. Even "none" is refused on an empty key.
    if (k.empty && (k.child || j.contains("tween")))
        ctx.fail("an empty key has no child and no tween");
    return k;
}

// Reads a clip in an order that matters: the layers give the last frame in use, that settles or
// checks the frame count, and the labels are then held against the count.
MovieClipSource readClip(const json& j, const Ctx& ctx)
{
    checkFields(j, ctx, {"kind", "frameCount", "labels", "layers", "loop"});
    MovieClipSource clip;
    if (j.contains("loop"))
        clip.loop = boolean(j, "loop", ctx);
    if (j.contains("frameCount")) {
        clip.frameCount = integer(j, "frameCount", ctx);
        if (*clip.frameCount < 1)
            ctx.fail("'frameCount' must be at least 1");
    }
    if (!j.contains("layers") || !j.at("layers").is_array() || j.at("layers").empty())
        ctx.fail("a movie clip needs a list 'layers'");

    // Starting at 0 means that a clip whose only keys are at frame 0 gets one frame.
    int lastFrame = 0;
    std::set<std::string> layerNames;
    const json& layers = j.at("layers");
    for (size_t i = 0; i < layers.size(); ++i) {
        const json& lj = layers[i];
        Layer layer;
        // The name is needed for the message path before checkFields has seen the layer, so it is
        // fetched with care for a layer that is not even an object. An unnamed layer is called by
        // its index, such as "#0", which also keeps two unnamed layers from counting as
        // duplicates.
        layer.name = lj.is_object() && lj.contains("name") && lj.at("name").is_string() ? lj.at("name").get<std::string>()
                                                                                         : "#" + std::to_string(i);
        Ctx lc = ctx / ("layer '" + layer.name + "'");
        checkFields(lj, lc, {"name", "child", "keys", "until"});
        if (!layerNames.insert(layer.name).second)
            lc.fail("two layers share this name");
        if (lj.contains("child"))
            layer.child = readChild(lj.at("child"), lc / "child");
        if (!lj.contains("keys") || !lj.at("keys").is_array() || lj.at("keys").empty())
            lc.fail("a layer needs a list 'keys'");
        const json& keys = lj.at("keys");
        for (size_t k = 0; k < keys.size(); ++k) {
            Keyframe key = readKey(keys[k], lc / ("key " + std::to_string(k)));
            // Frames must rise strictly: keys at 0, 5, 5 fail at key 2. The code below relies on
            // this when it takes keys.back() as the layer's last key.
            if (!layer.keys.empty() && key.frame <= layer.keys.back().frame)
                (lc / ("key " + std::to_string(k))).fail("frame " + std::to_string(key.frame) + " is not after frame " +
                                                          std::to_string(layer.keys.back().frame));
            layer.keys.push_back(std::move(key));
        }
        const Keyframe& first = layer.keys.front();
        // An empty first key is allowed, so a layer can start out blank.
        if (!first.empty && !first.child && !layer.child)
            lc.fail("the layer shows nothing: give it a 'child' or give its first key one");
        if (lj.contains("until")) {
            layer.until = integer(lj, "until", lc);
            // 'until' may equal the last key's frame.
            if (*layer.until < layer.keys.back().frame)
                lc.fail("'until' lies before the layer's last key");
        }
        // 'until' is itself a frame of the clip: keys at 0 and 10 with 'until' 14 give lastFrame
        // 14 and, with no 'frameCount' written, 15 frames.
        lastFrame = std::max(lastFrame, layer.until.value_or(layer.keys.back().frame));
        clip.layers.push_back(std::move(layer));
    }
    // From here on frameCount is set, and the label checks depend on that. A written count may
    // exceed what the layers need but may not cut them off: with 10 frames the last usable one is
    // 9.
    if (!clip.frameCount)
        clip.frameCount = lastFrame + 1;
    else if (lastFrame >= *clip.frameCount)
        ctx.fail("a key or 'until' at frame " + std::to_string(lastFrame) + " lies past the last frame " +
                 std::to_string(*clip.frameCount - 1));

    // Labels: {"name": frame, ...} or [["name", frame], ...].
    if (j.contains("labels")) {
        const json& lj = j.at("labels");
        Ctx lc = ctx / "labels";
        if (lj.is_object()) {
            for (const auto& [name, frame] : lj.items()) {
                if (!frame.is_number_integer())
                    lc.fail("the frame of label '" + name + "' must be a whole number");
                clip.labels.emplace_back(name, frame.get<int>());
            }
        } else if (lj.is_array()) {
            for (const json& pair : lj) {
                if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_number_integer())
                    lc.fail("each label is [\"name\", frame]");
                clip.labels.emplace_back(pair[0].get<std::string>(), pair[1].get<int>());
            }
        } else {
            lc.fail("'labels' is an object or a list");
        }
        // Sorting by frame puts labels that share a frame next to each other, so the loop below
        // needs to compare only neighbours. It also leaves the labels in playing order however
        // they were written.
        std::stable_sort(clip.labels.begin(), clip.labels.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        std::set<std::string> names;
        for (size_t i = 0; i < clip.labels.size(); ++i) {
            const auto& [name, frame] = clip.labels[i];
            if (name.empty())
                lc.fail("a label has an empty name");
            // This is for the list form: an object that repeats a key has already been reduced to
            // one entry by the JSON parser.
            if (!names.insert(name).second)
                lc.fail("label '" + name + "' is given twice");
            if (frame < 0 || frame >= *clip.frameCount)
                lc.fail("label '" + name + "' at frame " + std::to_string(frame) + " lies outside frames 0.." +
                        std::to_string(*clip.frameCount - 1));
            if (i > 0 && clip.labels[i - 1].second == frame)
                lc.fail("labels '" + clip.labels[i - 1].first + "' and '" + name + "' start on the same frame");
        }
    }
    return clip;
}

// Reads the three kinds that come from an SVG file. The allowed fields differ by kind, so the code
// below can simply test for presence: "resolution" gets past checkFields only for a texture, and
// "pivot" and "anchor" only for the other two.
ImageSource readImage(const json& j, const Ctx& ctx, const std::filesystem::path& folder, SymbolKind kind)
{
    bool nineSlice = kind == SymbolKind::NineSlice;
    if (nineSlice)
        checkFields(j, ctx, {"kind", "svg", "id", "bounds", "pivot", "anchor", "grid", "width", "height"});
    else if (kind == SymbolKind::Texture)
        checkFields(j, ctx, {"kind", "svg", "id", "bounds", "resolution"});
    else
        checkFields(j, ctx, {"kind", "svg", "id", "bounds", "pivot", "anchor"});
    ImageSource img;
    // The image remembers the folder it was described in. A symbol copied from a library into a
    // bundle thus still finds its SVG, whose path is relative to the library's folder.
    img.base = folder;
    if (j.contains("resolution")) {
        img.resolution = number(j, "resolution", ctx);
        if (img.resolution <= 0 || img.resolution > 1)
            ctx.fail("'resolution' must lie in (0, 1]");
    }
    if (!j.contains("svg"))
        ctx.fail("an image needs 'svg' (the source file)");
    img.svg = sourceFile(j, "svg", ctx, folder);
    if (j.contains("id")) {
        img.id = string(j, "id", ctx);
        if (img.id.empty() || img.id.find_first_of(" #\t\n") != std::string::npos)
            ctx.fail("'id' is an element id without '#' or blanks");
    }
    if (j.contains("bounds"))
        img.bounds = rect(j, "bounds", ctx);
    if (j.contains("pivot")) {
        const json& p = j.at("pivot");
        // Comparing a JSON value of another type with a text is simply false, so an array or a
        // number falls through to the later branches without an exception.
        if (p == "center")
            img.pivotMode = PivotMode::Center;
        else if (p == "origin")
            img.pivotMode = PivotMode::Origin;
        else if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number()) {
            // This form leaves pivotMode at the value ImageSource starts with.
            img.pivotX = p[0].get<double>();
            img.pivotY = p[1].get<double>();
        } else
            ctx.fail("'pivot' is \"center\", \"origin\" or [x, y]");
    }
    if (j.contains("anchor")) {
        const json& a = j.at("anchor");
        // Both forms store their numbers in pivotX and pivotY, with pivotMode telling them apart,
        // so only one can be kept.
        if (j.contains("pivot"))
            ctx.fail("give either 'pivot' or 'anchor'");
        if (!a.is_array() || a.size() != 2 || !a[0].is_number() || !a[1].is_number())
            ctx.fail("'anchor' is [x, y] in the SVG document's coordinates");
        img.pivotMode = PivotMode::Anchor;
        img.pivotX = a[0].get<double>();
        img.pivotY = a[1].get<double>();
    }
    if (nineSlice) {
        if (!j.contains("grid"))
            ctx.fail("a nine-slice image needs 'grid' [x, y, width, height]");
        img.grid = rect(j, "grid", ctx);
        // Unlike the grid, these may be left out and then stay unset.
        img.width = optNumber(j, "width", ctx);
        img.height = optNumber(j, "height", ctx);
        if ((img.width && *img.width <= 0) || (img.height && *img.height <= 0))
            ctx.fail("'width' and 'height' must be positive");
    }
    return img;
}

// Text and quad children name no symbol and add nothing. readChild fills at most one of the two
// names, so a child adds one reference at most.
void collectRefs(const Child& c, std::vector<std::string>& out)
{
    if (!c.symbol.empty())
        out.push_back(c.symbol);
    if (!c.texture.empty())
        out.push_back(c.texture);
}

// Calls f for every child written anywhere in the symbol.
template <class F> void forEachChild(const Symbol& s, F&& f)
{
    // No switch on the kind is needed: readSymbols fills either the children or the clip's layers,
    // and the part that was not filled is an empty list.
    for (const Child& c : s.children)
        f(c);
    for (const Layer& l : s.clip.layers) {
        if (l.child)
            f(*l.child);
        for (const Keyframe& k : l.keys)
            if (k.child)
                f(*k.child);
    }
}

// Lists the names in the order the children are visited. A symbol placed twice is listed twice, so
// callers have to cope with repeats.
std::vector<std::string> references(const Symbol& s)
{
    std::vector<std::string> out;
    forEachChild(s, [&](const Child& c) { collectRefs(c, out); });
    return out;
}

// These are the kinds that readSymbols hands to readImage.
bool isPiece(SymbolKind k) { return k == SymbolKind::Image || k == SymbolKind::NineSlice || k == SymbolKind::Texture; }

// Every reference resolves and no composition contains itself (the runtime
// would build it forever).
void checkReferences(const BundleSource& b, const Ctx& ctx)
{
    for (const auto& [name, sym] : b.symbols) {
        // This loop has to finish before the kind checks below, which look the names up with at()
        // and count on finding them.
        for (const std::string& ref : references(sym))
            if (!b.symbols.count(ref))
                (ctx / name).fail("unknown symbol '" + ref + "'");
        forEachChild(sym, [&, &name = name](const Child& c) {
            if (!c.texture.empty() && !isPiece(b.symbols.at(c.texture).kind))
                (ctx / name).fail("'texture' child names '" + c.texture + "', which is not an image or texture");
            // A "texture" child may name an image, a nine-slice or a texture, but a "symbol" child
            // may not name a texture.
            if (!c.symbol.empty() && b.symbols.at(c.symbol).kind == SymbolKind::Texture)
                (ctx / name).fail("'" + c.symbol + "' is a texture: place it with a 'texture' child");
        });
    }

    // A depth-first walk. A name not yet in the map reads as 0, which means not visited. Meeting a
    // symbol that is still being visited means it lies on the current path and so contains itself.
    std::map<std::string, int> state; // 1 visiting, 2 done
    std::vector<std::string> path;
    // A std::function rather than a plain lambda, because the body calls itself by name.
    std::function<void(const std::string&)> visit = [&](const std::string& name) {
        state[name] = 1;
        path.push_back(name);
        for (const std::string& ref : references(b.symbols.at(name))) {
            if (state[ref] == 1) {
                std::string loop;
                // The path may begin with symbols that only lead to the loop, so the message
                // starts at the repeated one: with path a, b, c and c containing b it reads "b ->
                // c -> b".
                auto from = std::find(path.begin(), path.end(), ref);
                for (auto it = from; it != path.end(); ++it)
                    loop += *it + " -> ";
                (ctx / name).fail("contains itself: " + loop + ref);
            }
            if (state[ref] == 0)
                visit(ref);
        }
        path.pop_back();
        // A finished symbol is not walked again, however many others contain it.
        state[name] = 2;
    };
    // Every symbol serves as a start, since a loop may not be reachable from the first one.
    for (const auto& [name, sym] : b.symbols)
        if (state[name] == 0)
            visit(name);
}

} // namespace

// Derives the kind from the name's prefix. When no prefix fits, known is false and the returned
// Image is only a filler, so callers must look at known before they use the result.
SymbolKind kindFromName(const std::string& name, bool& known)
{
    known = true;
    // rfind with position 0 can match only at the start of the name, which makes it a prefix test.
    auto starts = [&](const char* p) { return name.rfind(p, 0) == 0; };
    if (starts("img_"))
        return SymbolKind::Image;
    if (starts("s9_"))
        return SymbolKind::NineSlice;
    if (starts("spr_"))
        return SymbolKind::Sprite;
    if (starts("btn_"))
        return SymbolKind::Button;
    if (starts("mc_"))
        return SymbolKind::MovieClip;
    if (starts("tex_"))
        return SymbolKind::Texture;
    known = false;
    return SymbolKind::Image;
}

// Gives the same spellings that readSymbols accepts for 'kind', so the two lists must be changed
// together.
const char* kindName(SymbolKind kind)
{
    switch (kind) {
    case SymbolKind::Image: return "image";
    case SymbolKind::NineSlice: return "nineslice";
    case SymbolKind::Sprite: return "sprite";
    case SymbolKind::Button: return "button";
    case SymbolKind::MovieClip: return "movieclip";
    case SymbolKind::Texture: return "texture";
    }
    return "image";
}

// Names must match exactly, including upper and lower case. An unknown name gives nullopt, and
// readKey turns that into a message with the key's path.
std::optional<Tween> tweenFromName(const std::string& name)
{
    static const std::map<std::string, Tween> names = {
        {"none", Tween::None}, {"linear", Tween::Linear}, {"easeIn", Tween::EaseIn}, {"easeOut", Tween::EaseOut},
        {"easeInOut", Tween::EaseInOut}, {"easeInCubic", Tween::EaseInCubic}, {"easeOutCubic", Tween::EaseOutCubic},
        {"easeInOutCubic", Tween::EaseInOutCubic}, {"easeInSine", Tween::EaseInSine}, {"easeOutSine", Tween::EaseOutSine},
        {"easeInOutSine", Tween::EaseInOutSine}, {"easeInBack", Tween::EaseInBack}, {"easeOutBack", Tween::EaseOutBack},
        {"easeOutBounce", Tween::EaseOutBounce}};
    auto it = names.find(name);
    if (it == names.end())
        return std::nullopt;
    return it->second;
}

// Maps progress t, clamped to 0..1, to an eased fraction. None gives 0 for the whole span, even at
// t = 1. The two Back curves leave the 0..1 range on purpose of their shape: at t = 0.5 EaseInBack
// gives about -0.088 and EaseOutBack about 1.088, so callers must not assume a fraction within it.
double applyTween(Tween tween, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    constexpr double PI = 3.14159265358979323846;
    constexpr double BACK = 1.70158;
    switch (tween) {
    case Tween::None: return 0;
    case Tween::Linear: return t;
    case Tween::EaseIn: return t * t;
    case Tween::EaseOut: return t * (2 - t);
    // The two halves meet at 0.5. At t = 0.25 the first gives 0.125 and at t = 0.75 the second
    // gives 0.875.
    case Tween::EaseInOut: return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Tween::EaseInCubic: return t * t * t;
    case Tween::EaseOutCubic: return 1 - std::pow(1 - t, 3);
    case Tween::EaseInOutCubic: return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
    case Tween::EaseInSine: return 1 - std::cos(t * PI / 2);
    case Tween::EaseOutSine: return std::sin(t * PI / 2);
    case Tween::EaseInOutSine: return -(std::cos(PI * t) - 1) / 2;
    case Tween::EaseInBack: return t * t * ((BACK + 1) * t - BACK);
    case Tween::EaseOutBack: {
        double u = t - 1;
        return u * u * ((BACK + 1) * u + BACK) + 1;
    }
    case Tween::EaseOutBounce: {
        // Four arcs of the same parabola. Because n equals d * d, the first reaches exactly 1 at t
        // = 1 / 2.75; each later arc is shifted so that it starts and ends at 1 and dips less, to
        // 0.75, 0.9375 and 0.984375. Changing one of these numbers alone would make the curve
        // jump.
        const double n = 7.5625, d = 2.75;
        if (t < 1 / d)
            return n * t * t;
        if (t < 2 / d) {
            t -= 1.5 / d;
            return n * t * t + 0.75;
        }
        if (t < 2.5 / d) {
            t -= 2.25 / d;
            return n * t * t + 0.9375;
        }
        t -= 2.625 / d;
        return n * t * t + 0.984375;
    }
    }
    return t;
}

// Matches the whole name, not a part of it. '*' stands for any run of characters, including none;
// all other characters match only themselves, with case.
bool globMatch(const std::string& pattern, const std::string& name)
{
    // Iterative match with one backtrack point per '*'.
    size_t p = 0, n = 0, star = std::string::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            // Remembers where the star stands and where its run begins, and first tries the star
            // as matching nothing. A later star replaces an earlier one, which never needs to be
            // retried.
            star = p++;
            mark = n;
        } else if (p < pattern.size() && pattern[p] == name[n]) {
            ++p;
            ++n;
        } else if (star != std::string::npos) {
            // Lets the star take one more character and tries the rest of the pattern again. For
            // "*ab" against "aab", the first 'a' matches and then 'b' fails on the second 'a', so
            // the star takes one 'a' and "ab" matches the rest.
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    // Stars left over match nothing, so "img_*" also accepts "img_".
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

namespace {

// Reads the bytes as they are, without translating line ends. An empty file gives an empty text,
// which parseRoot then rejects as not valid JSON.
std::string readText(const std::filesystem::path& file, const char* what)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw PackError(file.string() + ": cannot read the " + what);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Reads the symbols written in this description itself. Whether the names they refer to exist is
// not checked here, because includes may still add some.
void readSymbols(BundleSource& b, const json& root, const Ctx& ctx, const std::filesystem::path& folder)
{
    if (!root.contains("symbols") || !root.at("symbols").is_object())
        ctx.fail("the description needs an object 'symbols'");

    for (const auto& [name, sj] : root.at("symbols").items()) {
        Ctx sc = ctx / name;
        if (name.empty())
            ctx.fail("a symbol has an empty name");
        if (!sj.is_object())
            sc.fail("expected an object");
        Symbol s;
        s.name = name;
        bool known = false;
        s.kind = kindFromName(name, known);
        // A written 'kind' wins over the prefix: "btn_ok" with kind "sprite" becomes a sprite. The
        // reader for each kind lists "kind" among its allowed fields because it checks the same
        // object again.
        if (sj.contains("kind")) {
            std::string k = string(sj, "kind", sc);
            static const std::map<std::string, SymbolKind> kinds = {{"image", SymbolKind::Image}, {"nineslice", SymbolKind::NineSlice},
                {"sprite", SymbolKind::Sprite}, {"button", SymbolKind::Button}, {"movieclip", SymbolKind::MovieClip},
                {"texture", SymbolKind::Texture}};
            auto it = kinds.find(k);
            if (it == kinds.end())
                sc.fail("unknown kind '" + k + "' (image, nineslice, sprite, button, movieclip, texture)");
            s.kind = it->second;
        } else if (!known) {
            sc.fail("the name has no kind prefix (img_, s9_, spr_, btn_, mc_, tex_): give 'kind'");
        }
        switch (s.kind) {
        case SymbolKind::Image:
        case SymbolKind::NineSlice:
        case SymbolKind::Texture:
            s.image = readImage(sj, sc, folder, s.kind);
            break;
        case SymbolKind::Sprite:
        case SymbolKind::Button:
            checkFields(sj, sc, {"kind", "children"});
            s.children = readChildren(sj, sc);
            break;
        case SymbolKind::MovieClip:
            s.clip = readClip(sj, sc);
            break;
        }
        b.symbols.emplace(name, std::move(s));
    }
}

// Copies the symbols of a library that match the patterns, with everything
// they contain, into the bundle.
void includeFrom(BundleSource& b, const json& inc, const Ctx& ctx, std::map<std::string, std::string>& origins)
{
    checkFields(inc, ctx, {"from", "symbols"});
    if (!inc.contains("from") || !inc.contains("symbols") || !inc.at("symbols").is_array())
        ctx.fail("an include is {\"from\": \"library folder\", \"symbols\": [\"pattern\", ...]}");
    std::string from = string(inc, "from", ctx);
    // Without slashes and dots the name can be neither a longer path nor "..", so it stays a
    // single folder name.
    if (from.empty() || from.find_first_of("/\\.") != std::string::npos)
        ctx.fail("'from' names a folder beside the bundle's, not '" + from + "'");
    // A bundle in art/ui that includes from "common" reads art/common/library.json. Loading also
    // checks the library's own references, which is why the at() below finds every name that gets
    // queued. A library may not have includes itself, so loading does not nest further.
    BundleSource lib = BundleSource::loadLibrary(b.folder.parent_path() / from);

    std::vector<std::string> todo;
    for (const json& pj : inc.at("symbols")) {
        if (!pj.is_string())
            ctx.fail("'symbols' lists names or patterns");
        std::string pattern = pj.get<std::string>();
        bool any = false;
        for (const auto& [name, sym] : lib.symbols)
            if (globMatch(pattern, name)) {
                todo.push_back(name);
                any = true;
            }
        // A pattern that matches nothing is an error, which brings a misspelt name to light.
        if (!any)
            ctx.fail("library '" + from + "' has nothing that matches '" + pattern + "'");
    }
    std::set<std::string> taken;
    while (!todo.empty()) {
        std::string name = todo.back();
        todo.pop_back();
        if (!taken.insert(name).second)
            continue;
        const Symbol& sym = lib.symbols.at(name);
        if (b.symbols.count(name)) {
            // The same symbol may arrive through two includes of one library. A symbol of the
            // bundle's own has no entry in origins, and one from another library has a different
            // entry, so both count as clashes.
            auto o = origins.find(name);
            if (o == origins.end() || o->second != from)
                ctx.fail("'" + name + "' of library '" + from + "' clashes with a symbol of the same name");
            // Nothing more to queue: the symbol's references were queued when it was first copied.
            continue;
        }
        b.symbols.emplace(name, sym);
        origins[name] = from;
        for (const std::string& ref : references(sym))
            todo.push_back(ref);
    }
}

// Builds the whole BundleSource from text, for bundles and libraries alike. A library may hold
// only symbols, so the other settings keep their defaults there. The text may contain comments,
// which the parser is told to skip.
BundleSource parseRoot(const std::string& text, const std::string& where, const std::filesystem::path& folder, bool library)
{
    Ctx ctx{where};
    json root;
    try {
        root = json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const json::parse_error& e) {
        ctx.fail(std::string("not valid JSON: ") + e.what());
    }
    if (library)
        checkFields(root, ctx, {"symbols"});
    else
        checkFields(root, ctx, {"bundle", "scale", "padding", "maxSize", "include", "symbols"});

    BundleSource b;
    b.folder = folder;
    b.descriptionFile = where;
    b.name = folder.filename().string();
    // A path that ends in a slash has an empty file name: for "art/ui/" the parent is "art/ui",
    // which gives "ui".
    if (b.name.empty())
        b.name = folder.parent_path().filename().string();
    if (root.contains("bundle")) {
        std::string declared = string(root, "bundle", ctx);
        // The written name must agree with the folder's. Only when the folder gives no name is the
        // written one taken unchecked.
        if (!b.name.empty() && declared != b.name)
            ctx.fail("'bundle' says '" + declared + "' but the folder is '" + b.name + "'");
        b.name = declared;
    }
    if (b.name.empty())
        ctx.fail("the bundle has no name");
    if (root.contains("scale")) {
        b.scale = number(root, "scale", ctx);
        if (b.scale <= 0 || b.scale > 8)
            ctx.fail("'scale' must lie in (0, 8]");
    }
    if (root.contains("padding")) {
        b.padding = integer(root, "padding", ctx);
        if (b.padding < 0 || b.padding > 16)
            ctx.fail("'padding' must lie in 0..16");
    }
    if (root.contains("maxSize")) {
        b.maxSize = integer(root, "maxSize", ctx);
        if (b.maxSize < 64 || b.maxSize > 16384)
            ctx.fail("'maxSize' must lie in 64..16384");
    }
    // The bundle's own symbols come first, so that includeFrom can see a clash with them.
    readSymbols(b, root, ctx, folder);
    if (root.contains("include")) {
        const json& list = root.at("include");
        if (!list.is_array())
            (ctx / "include").fail("'include' must be a list");
        // Shared by all includes of the bundle, so a later one knows which library an earlier one
        // took a symbol from.
        std::map<std::string, std::string> origins;
        for (size_t i = 0; i < list.size(); ++i)
            includeFrom(b, list[i], ctx / ("include " + std::to_string(i)), origins);
    }
    // Runs after the includes, when the set of symbols is complete.
    checkReferences(b, ctx);
    return b;
}

} // namespace

BundleSource BundleSource::load(const std::filesystem::path& folder)
{
    std::filesystem::path file = folder / "bundle.json";
    BundleSource b = parse(readText(file, "bundle description"), file.string(), folder);
    // parse has set this from a text form of the path; the path itself is put in its place.
    b.descriptionFile = file;
    return b;
}

// Works on text already in memory. The folder still matters: it gives the bundle its name, the
// images their base, and the includes the place where libraries are looked for.
BundleSource BundleSource::parse(const std::string& text, const std::string& where, const std::filesystem::path& folder)
{
    return parseRoot(text, where, folder, false);
}

// Differs from load in the file name and in the stricter set of root fields. includeFrom calls it
// anew for each include.
BundleSource BundleSource::loadLibrary(const std::filesystem::path& folder)
{
    std::filesystem::path file = folder / "library.json";
    BundleSource b = parseRoot(readText(file, "library description"), file.string(), folder, true);
    b.descriptionFile = file;
    return b;
}

} // namespace mipo::packer
