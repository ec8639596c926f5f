/*
 * Turns a JSON movie description, a texture atlas and loose pictures into trees of display
 * objects. setDescription checks the JSON once and keeps a copy of each accepted symbol's part;
 * nothing is built until create, which walks those copies through createSymbol, fillChildren and
 * createChild, the last calling createSymbol again for nested symbols. Textures are looked up by
 * name during that walk, so atlas, pictures and description may be loaded in any order as long as
 * they are there before create. The walk is bounded by a depth argument and by the object budget,
 * which is shared mutable state, so a Bundle can run only one creation at a time.
 */
#include "engine/assets/Bundle.h"

#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/text/TextField.h"

namespace engine {

using nlohmann::json;

namespace {
constexpr int MAX_DEPTH = 32;                  // guards against symbols that contain themselves
constexpr int MAX_FRAMES = 100000;             // a timeline of about half an hour
// Also the upper bound for the element index in a timeline placement.
constexpr std::size_t MAX_PARTS = 10000;       // children or elements of one symbol
constexpr std::size_t MAX_OBJECTS = 50000;     // display objects one creation may build
constexpr double MAX_COORD = 1e6, MAX_SCALE = 1e4;

// Takes a colour as a number or as a hex string with or without a leading '#': "#ff8000" loses its
// '#' and reads as 0xff8000. Any other JSON type gives the fallback.
std::uint32_t parseColor(const JsonFields& f, const json& j, std::uint32_t fallback) {
    if (j.is_number_integer() || j.is_number_unsigned())
        return static_cast<std::uint32_t>(f.numberValue(j, "colour", fallback, 0, 0xffffffff));
    if (!j.is_string()) return fallback;
    std::string s = j.get<std::string>();
    // A lone "#" becomes an empty string here; stoul throws on that and the fallback is returned.
    if (!s.empty() && s[0] == '#') s = s.substr(1);
    try {
        unsigned long v = std::stoul(s, nullptr, 16);
        // Matters where unsigned long has 64 bits; where it has 32, stoul itself throws for a
        // larger value and the catch gives the same fallback.
        return v > 0xffffffffUL ? fallback : static_cast<std::uint32_t>(v);
    } catch (...) {
        return fallback;
    }
}

// Position, scale, rotation and alpha go back to neutral defaults when the child entry lacks them.
// Pivot, visible and touchable default to the object's present values instead, so a pivot that
// createSymbol took from the symbol's own description survives unless the child entry overrides
// it.
void applyTransform(const JsonFields& f, DisplayObject& o, const json& c) {
    o.setPosition(f.number(c, "x", 0, -MAX_COORD, MAX_COORD), f.number(c, "y", 0, -MAX_COORD, MAX_COORD));
    o.setScaleX(f.number(c, "scaleX", 1, -MAX_SCALE, MAX_SCALE));
    o.setScaleY(f.number(c, "scaleY", 1, -MAX_SCALE, MAX_SCALE));
    o.setRotation(f.number(c, "rotation", 0, -MAX_COORD, MAX_COORD));
    o.setAlpha(f.number(c, "alpha", 1, 0, 1));
    o.setPivotX(f.number(c, "pivotX", o.pivotX(), -MAX_COORD, MAX_COORD));
    o.setPivotY(f.number(c, "pivotY", o.pivotY(), -MAX_COORD, MAX_COORD));
    o.setVisible(f.flag(c, "visible", o.visible()));
    o.setTouchable(f.flag(c, "touchable", o.touchable()));
}

// An alignment word that is not recognised falls through to Center on either axis, and missing
// fields take the defaults given here, so an empty object still yields a 100 by 30 field.
TextFieldPtr makeText(const JsonFields& f, const json& t) {
    TextFormat fmt;
    fmt.font = f.text(t, "font", "sans");
    fmt.size = f.number(t, "size", 24, 1, 500);
    fmt.color = parseColor(f, t.contains("color") ? t["color"] : json("#000000"), 0);
    fmt.bold = f.flag(t, "bold", false);
    std::string a = f.text(t, "align", "center");
    fmt.hAlign = a == "left" ? HAlign::Left : a == "right" ? HAlign::Right : HAlign::Center;
    std::string v = f.text(t, "valign", "center");
    fmt.vAlign = v == "top" ? VAlign::Top : v == "bottom" ? VAlign::Bottom : VAlign::Center;
    return std::make_shared<TextField>(f.number(t, "width", 100, 0, MAX_COORD), f.number(t, "height", 30, 0, MAX_COORD),
                                       f.text(t, "text", ""), fmt);
}
}  // namespace

// The file name passed on is used only to label the atlas parser's log lines.
bool Bundle::setAtlas(const std::string& xml, std::shared_ptr<TextureSource> source, std::string& error) {
    return _atlas.parse(xml, std::move(source), error, _name + ".xml");
}

// Null pictures are dropped, so _images holds no null and has() can go by the key alone. A second
// picture under the same name replaces the first.
void Bundle::addImage(const std::string& name, TexturePtr tex) {
    if (tex) _images[name] = std::move(tex);
}

// The checks on the document as a whole come before the first store, so a false answer leaves
// _symbols as it was. After that a bad symbol is skipped on its own and the call still succeeds.
// Symbols are added to those of earlier calls, and one with the same linkage is replaced.
bool Bundle::setDescription(const std::string& text, std::string& error) {
    json doc = parseJsonBounded(text);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "movie description is not valid JSON (or nests deeper than " + std::to_string(MAX_JSON_DEPTH) + ")";
        return false;
    }
    auto format = doc.find("format");
    if (format == doc.end() || !format->is_string() || format->get<std::string>() != "mipo-bundle") {
        error = "movie description has no \"format\": \"mipo-bundle\"";
        return false;
    }
    auto syms = doc.find("symbols");
    if (syms == doc.end() || !syms->is_object()) {
        error = "movie description has no symbols";
        return false;
    }
    for (auto& [linkage, d] : syms->items()) {
        if (!d.is_object()) continue;
        JsonFields f(_name + ".bytes: symbol " + linkage, logLine);
        std::string k = f.text(d, "kind", "");
        // The description is copied because doc ends with this call while create reads it later.
        // Sprite is only a starting value: the chain below sets the kind or skips the symbol.
        Symbol s{SymbolKind::Sprite, d, nullptr};
        if (k == "image") s.kind = SymbolKind::Image;
        else if (k == "nineslice") s.kind = SymbolKind::NineSlice;
        else if (k == "sprite") s.kind = SymbolKind::Sprite;
        else if (k == "button") s.kind = SymbolKind::Button;
        else if (k == "movieclip") {
            s.kind = SymbolKind::MovieClip;
            s.timeline = readTimeline(f, linkage, d);
            // Skipping here keeps the rule that a stored movie clip has a timeline, which
            // createSymbol relies on without checking.
            if (!s.timeline) continue;
        } else {
            logLine("bundle " + _name + ": symbol " + linkage + " has unknown kind '" + k + "'");
            continue;
        }
        _symbols[linkage] = std::move(s);
    }
    return true;
}

// Builds the frame lists, then fixes frameCount, then reads the labels, which are clamped against
// that count. Null means the symbol must be left out.
std::shared_ptr<Timeline> Bundle::readTimeline(const JsonFields& f, const std::string& linkage, const json& d) const {
    auto tl = std::make_shared<Timeline>();
    tl->symbol = linkage;
    auto frames = d.find("frames");
    if (frames != d.end() && frames->is_array()) {
        if (frames->size() > static_cast<std::size_t>(MAX_FRAMES)) {
            f.fault("more than " + std::to_string(MAX_FRAMES) + " frames; the symbol is left out");
            return nullptr;
        }
        for (auto& fr : *frames) {
            std::vector<Placement> ps;
            if (fr.is_array())
                for (auto& p : fr) {
                    // An index and two coordinates are the least a placement needs; a shorter one
                    // is dropped and the rest of its frame is kept.
                    if (!p.is_array() || p.size() < 3) continue;
                    // Values missing from the end take their defaults, so [2, 10, 20] is stored as
                    // 2, 10, 20, 1, 1, 0, 1.
                    auto at = [&](size_t i, double dflt, double lo, double hi) {
                        return i < p.size() ? f.numberValue(p[i], "a placement value", dflt, lo, hi) : dflt;
                    };
                    ps.push_back({static_cast<int>(at(0, -1, -1, MAX_PARTS)), at(1, 0, -MAX_COORD, MAX_COORD),
                                  at(2, 0, -MAX_COORD, MAX_COORD), at(3, 1, -MAX_SCALE, MAX_SCALE),
                                  at(4, 1, -MAX_SCALE, MAX_SCALE), at(5, 0, -MAX_COORD, MAX_COORD), at(6, 1, 0, 1)});
                }
            // A frame that is not an array is still added as an empty list, so the frames after it
            // keep their numbers.
            tl->frames.push_back(std::move(ps));
        }
    }
    // Without a frameCount field the number of lists read is used, and max keeps it at 1 or more
    // when there are none, so frameCount - 1 below is a valid index.
    tl->frameCount = std::max(1, f.integer(d, "frameCount", static_cast<int>(tl->frames.size()), 1, MAX_FRAMES));
    // Makes the lists match the count: three lists with a frameCount of 5 gain two empty frames,
    // with a frameCount of 2 the third is cut.
    tl->frames.resize(static_cast<size_t>(tl->frameCount));
    // Entries that are not a [name, frame] pair are skipped. A frame past the end moves to the
    // last one: with 5 frames, a label at 9 lands on 4.
    if (d.contains("labels") && d["labels"].is_array())
        for (auto& l : d["labels"])
            if (l.is_array() && l.size() == 2 && l[0].is_string() && l[1].is_number())
                tl->labels.push_back({l[0].get<std::string>(),
                                      std::clamp(static_cast<int>(f.numberValue(l[1], "label frame", 0, 0, MAX_FRAMES)), 0,
                                                 tl->frameCount - 1)});
    // The sort is not stable, so labels on the same frame may come out in any order.
    std::sort(tl->labels.begin(), tl->labels.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
    return tl;
}

// An atlas region counts here only if its name starts with "img_" (rfind at position 0 is a prefix
// test), although texture and create find regions without it.
bool Bundle::has(const std::string& linkage) const {
    return _symbols.count(linkage) || _images.count(linkage) || (_atlas.texture(linkage) && linkage.rfind("img_", 0) == 0);
}

// A described symbol settles the answer by its own kind, even if a picture has the same name. Only
// without one do pictures and atlas regions count, as images and with no prefix needed.
bool Bundle::has(const std::string& linkage, SymbolKind kind) const {
    auto it = _symbols.find(linkage);
    if (it != _symbols.end()) return it->second.kind == kind;
    if (kind == SymbolKind::Image) return _images.count(linkage) || _atlas.texture(linkage);
    return false;
}

// Symbols come first, then loose pictures, each group in name order. A name held by both appears
// twice, and atlas regions are not listed.
std::vector<std::string> Bundle::linkages() const {
    std::vector<std::string> out;
    for (auto& [k, v] : _symbols) out.push_back(k);
    for (auto& [k, v] : _images) out.push_back(k);
    return out;
}

// A loose picture wins over an atlas region of the same name.
TexturePtr Bundle::texture(const std::string& name) const {
    auto it = _images.find(name);
    if (it != _images.end()) return it->second;
    return _atlas.texture(name);
}

// The atlas counts once however many regions it has: three loose pictures and an atlas of 40
// regions give 4.
std::size_t Bundle::textureSourceCount() const { return _images.size() + (_atlas.textures().empty() ? 0 : 1); }

// The only place that refills the budget. Nested symbols must go through createSymbol, since
// calling create for them would reset the limit halfway through the walk.
DisplayObjectPtr Bundle::create(const std::string& linkage) const {
    _budget = MAX_OBJECTS;
    _budgetReported = false;
    return createSymbol(linkage, 0);
}

// Null also when the symbol exists but is of another kind; it is then built in full and discarded,
// so has(linkage, SymbolKind::MovieClip) is the cheaper test.
MovieClipPtr Bundle::createMovieClip(const std::string& linkage) const {
    return std::dynamic_pointer_cast<MovieClip>(create(linkage));
}

// Charged before an object is built, so names that turn out to be missing use up budget too. The
// depth limit alone would not do: symbols that each hold the next one twice double at every level,
// which passes 50000 after 16 levels.
bool Bundle::spend(const std::string& linkage) const {
    if (_budget > 0) {
        --_budget;
        return true;
    }
    // Logged once per creation, naming the first object refused; otherwise each remaining child
    // would add a line.
    if (!_budgetReported) logLine("bundle " + _name + ": " + linkage + " would build more than " +
                                  std::to_string(MAX_OBJECTS) + " objects; the rest is left out");
    _budgetReported = true;
    return false;
}

// A list over the limit is dropped whole, leaving the container empty, while a single child that
// cannot be built is just skipped and its siblings move up.
void Bundle::fillChildren(const JsonFields& f, Container& c, const json& children, int depth) const {
    if (!children.is_array()) return;
    if (children.size() > MAX_PARTS) {
        f.fault("more than " + std::to_string(MAX_PARTS) + " children; they are left out");
        return;
    }
    for (auto& ch : children)
        if (auto o = createChild(f, ch, depth + 1)) {
            applyTransform(f, *o, ch);
            c.addChild(o);
        }
}

// The outermost symbol has depth 0 and fillChildren or the element loop adds 1 per level, so depth
// 32 is still built and 33 is refused. Null tells the caller to skip the object or put something
// in its place.
DisplayObjectPtr Bundle::createSymbol(const std::string& linkage, int depth) const {
    if (depth > MAX_DEPTH) {
        logLine("bundle " + _name + ": symbol " + linkage + " nests too deep");
        return nullptr;
    }
    if (!spend(linkage)) return nullptr;
    auto it = _symbols.find(linkage);
    if (it == _symbols.end()) {
        // A name without a description may still be a picture or an atlas region, which becomes a
        // plain image.
        if (auto t = texture(linkage)) return std::make_shared<Image>(t);
        return nullptr;
    }
    const Symbol& s = it->second;
    const json& d = s.desc;
    JsonFields f(_name + ".bytes: symbol " + linkage, logLine);
    DisplayObjectPtr out;
    switch (s.kind) {
        case SymbolKind::Image: {
            // Without a texture field the symbol's own linkage names the picture.
            auto t = texture(f.text(d, "texture", linkage));
            if (!t) {
                logLine("bundle " + _name + ": image " + linkage + " has no texture region");
                return nullptr;
            }
            out = std::make_shared<Image>(t);
            out->setPivotX(f.number(d, "pivotX", 0, -MAX_COORD, MAX_COORD));
            out->setPivotY(f.number(d, "pivotY", 0, -MAX_COORD, MAX_COORD));
            break;
        }
        case SymbolKind::NineSlice: {
            auto t = texture(f.text(d, "texture", linkage));
            if (!t) {
                logLine("bundle " + _name + ": nine-slice " + linkage + " has no texture region");
                return nullptr;
            }
            // Starts as the whole texture, which stays in force unless the description has a grid
            // of exactly four entries.
            Rect grid{0, 0, t->width(), t->height()};
            if (d.contains("grid") && d["grid"].is_array() && d["grid"].size() == 4) {
                auto& g = d["grid"];
                auto at = [&](int i, double dflt) { return f.numberValue(g[i], "grid value", dflt, 0, MAX_COORD); };
                grid = {at(0, 0), at(1, 0), at(2, t->width()), at(3, t->height())};
            }
            auto s9 = std::make_shared<NineSliceImage>(t, grid);
            s9->setSize(f.number(d, "width", t->width(), 0, MAX_COORD), f.number(d, "height", t->height(), 0, MAX_COORD));
            out = s9;
            break;
        }
        case SymbolKind::Sprite:
        case SymbolKind::Button: {
            std::shared_ptr<Container> c;
            if (s.kind == SymbolKind::Button) c = std::make_shared<Button>();
            else c = std::make_shared<Sprite>();
            if (d.contains("children")) fillChildren(f, *c, d["children"], depth);
            out = c;
            break;
        }
        case SymbolKind::MovieClip: {
            std::vector<DisplayObjectPtr> elements;
            if (d.contains("elements") && d["elements"].is_array()) {
                // Unlike too many children, too many elements drop the whole symbol, because the
                // placements refer to elements by index.
                if (d["elements"].size() > MAX_PARTS) {
                    f.fault("more than " + std::to_string(MAX_PARTS) + " elements; the symbol is left out");
                    return nullptr;
                }
                for (auto& e : d["elements"]) {
                    auto o = createChild(f, e, depth + 1);
                    if (!o) o = std::make_shared<Sprite>();  // keeps element indices stable
                    // Only visibility, touch and pivot are read from an element, not the full
                    // applyTransform, since the timeline holds its own placement values for each
                    // frame.
                    o->setVisible(f.flag(e, "visible", o->visible()));
                    o->setTouchable(f.flag(e, "touchable", o->touchable()));
                    o->setPivotX(f.number(e, "pivotX", o->pivotX(), -MAX_COORD, MAX_COORD));
                    o->setPivotY(f.number(e, "pivotY", o->pivotY(), -MAX_COORD, MAX_COORD));
                    elements.push_back(o);
                }
            }
            // Clips of one symbol are all handed the same stored Timeline rather than a fresh one.
            auto mc = MovieClip::create(s.timeline, std::move(elements), _fps);
            mc->setLoop(f.flag(d, "loop", true));
            out = mc;
            break;
        }
    }
    return out;
}

// The first key that fits decides, in the order symbol, texture, text, quad, so an entry with both
// a symbol and a text builds only the symbol. An entry with none of them gives null.
DisplayObjectPtr Bundle::createChild(const JsonFields& f, const json& ch, int depth) const {
    if (!ch.is_object()) return nullptr;
    DisplayObjectPtr o;
    if (ch.contains("symbol") && ch["symbol"].is_string()) {
        o = createSymbol(ch["symbol"].get<std::string>(), depth);
        // Silent once the budget is used up, because spend has its own message for that.
        if (!o && _budget > 0) logLine("bundle " + _name + ": child symbol " + ch["symbol"].get<std::string>() + " not found");
    } else if (ch.contains("texture") && ch["texture"].is_string()) {
        if (!spend(ch["texture"].get<std::string>())) return nullptr;
        if (auto t = texture(ch["texture"].get<std::string>())) o = std::make_shared<Image>(t);
        else logLine("bundle " + _name + ": texture " + ch["texture"].get<std::string>() + " not found");
    } else if (ch.contains("text") && ch["text"].is_object()) {
        if (!spend("a text field")) return nullptr;
        o = makeText(f, ch["text"]);
    } else if (ch.contains("quad") && ch["quad"].is_object()) {
        if (!spend("a quad")) return nullptr;
        auto& q = ch["quad"];
        o = std::make_shared<Quad>(f.number(q, "width", 10, 0, MAX_COORD), f.number(q, "height", 10, 0, MAX_COORD),
                                   parseColor(f, q.contains("color") ? q["color"] : json("#ffffff"), 0xffffff));
    }
    // Set last, so the name comes from the child entry whichever branch built the object, and is
    // empty if the entry has none.
    if (o) o->setName(f.text(ch, "name", ""));
    return o;
}

}  // namespace engine
