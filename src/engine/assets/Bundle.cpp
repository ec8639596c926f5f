#include "engine/assets/Bundle.h"

#include "engine/core/Log.h"
#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/text/TextField.h"

namespace engine {

using nlohmann::json;

namespace {
constexpr int MAX_DEPTH = 32;  // guards against symbols that contain themselves

std::uint32_t parseColor(const json& j, std::uint32_t fallback) {
    if (j.is_number_unsigned() || j.is_number_integer()) return j.get<std::uint32_t>();
    if (!j.is_string()) return fallback;
    std::string s = j.get<std::string>();
    if (!s.empty() && s[0] == '#') s = s.substr(1);
    try {
        return static_cast<std::uint32_t>(std::stoul(s, nullptr, 16));
    } catch (...) {
        return fallback;
    }
}

double num(const json& j, const char* key, double fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<double>() : fallback;
}

void applyTransform(DisplayObject& o, const json& c) {
    o.setPosition(num(c, "x", 0), num(c, "y", 0));
    o.setScaleX(num(c, "scaleX", 1));
    o.setScaleY(num(c, "scaleY", 1));
    o.setRotation(num(c, "rotation", 0));
    o.setAlpha(num(c, "alpha", 1));
    o.setPivotX(num(c, "pivotX", o.pivotX()));
    o.setPivotY(num(c, "pivotY", o.pivotY()));
    if (c.contains("visible") && c["visible"].is_boolean()) o.setVisible(c["visible"].get<bool>());
    if (c.contains("touchable") && c["touchable"].is_boolean()) o.setTouchable(c["touchable"].get<bool>());
}

TextFieldPtr makeText(const json& t) {
    TextFormat f;
    f.font = t.value("font", std::string("sans"));
    f.size = num(t, "size", 24);
    f.color = parseColor(t.value("color", json("#000000")), 0);
    f.bold = t.value("bold", false);
    std::string a = t.value("align", std::string("center"));
    f.hAlign = a == "left" ? HAlign::Left : a == "right" ? HAlign::Right : HAlign::Center;
    std::string v = t.value("valign", std::string("center"));
    f.vAlign = v == "top" ? VAlign::Top : v == "bottom" ? VAlign::Bottom : VAlign::Center;
    return std::make_shared<TextField>(num(t, "width", 100), num(t, "height", 30), t.value("text", std::string()), f);
}
}  // namespace

bool Bundle::setAtlas(const std::string& xml, std::shared_ptr<TextureSource> source, std::string& error) {
    return _atlas.parse(xml, std::move(source), error);
}

void Bundle::addImage(const std::string& name, TexturePtr tex) {
    if (tex) _images[name] = std::move(tex);
}

bool Bundle::setDescription(const std::string& text, std::string& error) {
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "movie description is not valid JSON";
        return false;
    }
    if (doc.value("format", std::string()) != "mipo-bundle") {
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
        std::string k = d.value("kind", std::string());
        Symbol s{SymbolKind::Sprite, d, nullptr};
        if (k == "image") s.kind = SymbolKind::Image;
        else if (k == "scale9") s.kind = SymbolKind::Scale9;
        else if (k == "sprite") s.kind = SymbolKind::Sprite;
        else if (k == "button") s.kind = SymbolKind::Button;
        else if (k == "movieclip") {
            s.kind = SymbolKind::MovieClip;
            auto tl = std::make_shared<Timeline>();
            tl->symbol = linkage;
            auto frames = d.find("frames");
            if (frames != d.end() && frames->is_array())
                for (auto& f : *frames) {
                    std::vector<Placement> ps;
                    if (f.is_array())
                        for (auto& p : f) {
                            if (!p.is_array() || p.size() < 3) continue;
                            auto at = [&](size_t i, double dflt) { return i < p.size() && p[i].is_number() ? p[i].get<double>() : dflt; };
                            ps.push_back({static_cast<int>(at(0, -1)), at(1, 0), at(2, 0), at(3, 1), at(4, 1), at(5, 0), at(6, 1)});
                        }
                    tl->frames.push_back(std::move(ps));
                }
            tl->frameCount = std::max<int>(1, static_cast<int>(num(d, "frameCount", static_cast<double>(tl->frames.size()))));
            tl->frames.resize(static_cast<size_t>(tl->frameCount));
            if (d.contains("labels") && d["labels"].is_array())
                for (auto& l : d["labels"])
                    if (l.is_array() && l.size() == 2 && l[0].is_string() && l[1].is_number_integer())
                        tl->labels.push_back({l[0].get<std::string>(), std::clamp(l[1].get<int>(), 0, tl->frameCount - 1)});
            std::sort(tl->labels.begin(), tl->labels.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
            s.timeline = tl;
        } else {
            logLine("bundle " + _name + ": symbol " + linkage + " has unknown kind '" + k + "'");
            continue;
        }
        _symbols[linkage] = std::move(s);
    }
    return true;
}

bool Bundle::has(const std::string& linkage) const {
    return _symbols.count(linkage) || _images.count(linkage) || (_atlas.texture(linkage) && linkage.rfind("img_", 0) == 0);
}

bool Bundle::has(const std::string& linkage, SymbolKind kind) const {
    auto it = _symbols.find(linkage);
    if (it != _symbols.end()) return it->second.kind == kind;
    if (kind == SymbolKind::Image) return _images.count(linkage) || _atlas.texture(linkage);
    return false;
}

std::vector<std::string> Bundle::linkages() const {
    std::vector<std::string> out;
    for (auto& [k, v] : _symbols) out.push_back(k);
    for (auto& [k, v] : _images) out.push_back(k);
    return out;
}

TexturePtr Bundle::texture(const std::string& name) const {
    auto it = _images.find(name);
    if (it != _images.end()) return it->second;
    return _atlas.texture(name);
}

std::size_t Bundle::textureSourceCount() const { return _images.size() + (_atlas.textures().empty() ? 0 : 1); }

DisplayObjectPtr Bundle::create(const std::string& linkage) const { return createSymbol(linkage, 0); }

MovieClipPtr Bundle::createMovieClip(const std::string& linkage) const {
    return std::dynamic_pointer_cast<MovieClip>(createSymbol(linkage, 0));
}

void Bundle::fillChildren(Container& c, const json& children, int depth) const {
    if (!children.is_array()) return;
    for (auto& ch : children)
        if (auto o = createChild(ch, depth + 1)) {
            applyTransform(*o, ch);
            c.addChild(o);
        }
}

DisplayObjectPtr Bundle::createSymbol(const std::string& linkage, int depth) const {
    if (depth > MAX_DEPTH) {
        logLine("bundle " + _name + ": symbol " + linkage + " nests too deep");
        return nullptr;
    }
    auto it = _symbols.find(linkage);
    if (it == _symbols.end()) {
        if (auto t = texture(linkage)) return std::make_shared<Image>(t);
        return nullptr;
    }
    const Symbol& s = it->second;
    const json& d = s.desc;
    DisplayObjectPtr out;
    switch (s.kind) {
        case SymbolKind::Image: {
            auto t = texture(d.value("texture", linkage));
            if (!t) {
                logLine("bundle " + _name + ": image " + linkage + " has no texture region");
                return nullptr;
            }
            out = std::make_shared<Image>(t);
            out->setPivotX(num(d, "pivotX", 0));
            out->setPivotY(num(d, "pivotY", 0));
            break;
        }
        case SymbolKind::Scale9: {
            auto t = texture(d.value("texture", linkage));
            if (!t) {
                logLine("bundle " + _name + ": nine-slice " + linkage + " has no texture region");
                return nullptr;
            }
            Rect grid{0, 0, t->width(), t->height()};
            if (d.contains("grid") && d["grid"].is_array() && d["grid"].size() == 4) {
                auto& g = d["grid"];
                grid = {g[0].get<double>(), g[1].get<double>(), g[2].get<double>(), g[3].get<double>()};
            }
            auto s9 = std::make_shared<NineSliceImage>(t, grid);
            s9->setSize(num(d, "width", t->width()), num(d, "height", t->height()));
            out = s9;
            break;
        }
        case SymbolKind::Sprite:
        case SymbolKind::Button: {
            std::shared_ptr<Container> c;
            if (s.kind == SymbolKind::Button) c = std::make_shared<Button>();
            else c = std::make_shared<Sprite>();
            fillChildren(*c, d.value("children", json::array()), depth);
            out = c;
            break;
        }
        case SymbolKind::MovieClip: {
            std::vector<DisplayObjectPtr> elements;
            if (d.contains("elements") && d["elements"].is_array())
                for (auto& e : d["elements"]) {
                    auto o = createChild(e, depth + 1);
                    if (!o) o = std::make_shared<Sprite>();  // keeps element indices stable
                    if (e.contains("visible") && e["visible"].is_boolean()) o->setVisible(e["visible"].get<bool>());
                    if (e.contains("touchable") && e["touchable"].is_boolean()) o->setTouchable(e["touchable"].get<bool>());
                    o->setPivotX(num(e, "pivotX", o->pivotX()));
                    o->setPivotY(num(e, "pivotY", o->pivotY()));
                    elements.push_back(o);
                }
            auto mc = MovieClip::create(s.timeline, std::move(elements), _fps);
            mc->setLoop(d.value("loop", true));
            out = mc;
            break;
        }
    }
    return out;
}

DisplayObjectPtr Bundle::createChild(const json& ch, int depth) const {
    if (!ch.is_object()) return nullptr;
    DisplayObjectPtr o;
    if (ch.contains("symbol") && ch["symbol"].is_string()) {
        o = createSymbol(ch["symbol"].get<std::string>(), depth);
        if (!o) logLine("bundle " + _name + ": child symbol " + ch["symbol"].get<std::string>() + " not found");
    } else if (ch.contains("texture") && ch["texture"].is_string()) {
        if (auto t = texture(ch["texture"].get<std::string>())) o = std::make_shared<Image>(t);
        else logLine("bundle " + _name + ": texture " + ch["texture"].get<std::string>() + " not found");
    } else if (ch.contains("text") && ch["text"].is_object()) {
        o = makeText(ch["text"]);
    } else if (ch.contains("quad") && ch["quad"].is_object()) {
        auto& q = ch["quad"];
        o = std::make_shared<Quad>(num(q, "width", 10), num(q, "height", 10), parseColor(q.value("color", json("#ffffff")), 0xffffff));
    }
    if (o) o->setName(ch.value("name", std::string()));
    return o;
}

}  // namespace engine
