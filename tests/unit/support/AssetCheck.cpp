#include "AssetCheck.h"

#include <pugixml.hpp>

#include <algorithm>
#include <functional>
#include <regex>

#include "engine/display/Container.h"
#include "engine/display/MovieClip.h"

namespace mipo::assetcheck {

namespace {

using Re = std::regex;
using It = std::string::const_iterator;

int lineAt(const std::string& text, std::size_t pos) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(pos), '\n'));
}

// Calls every match of re in text with the match and its offset.
void each(const std::string& text, const Re& re, const std::function<void(const std::smatch&, std::size_t)>& fn) {
    for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it)
        fn(*it, static_cast<std::size_t>(it->position(0)));
}

// A match of re that starts exactly at pos.
bool matchAt(const std::string& text, std::size_t pos, const Re& re, std::smatch& m) {
    if (pos > text.size()) return false;
    return std::regex_search(text.cbegin() + static_cast<std::ptrdiff_t>(pos), text.cend(), m, re,
                             std::regex_constants::match_continuous);
}

std::vector<std::string> literalsIn(const std::string& s) {
    static const Re lit(R"re("([^"\\]*)")re");
    std::vector<std::string> out;
    each(s, lit, [&](const std::smatch& m, std::size_t) { out.push_back(m[1]); });
    return out;
}

bool onlyLiterals(const std::string& list) {
    static const Re re(R"re(^\s*"[^"\\]*"(\s*,\s*"[^"\\]*")*\s*,?\s*$)re");
    return std::regex_match(list, re);
}

bool onlyIdentifiers(const std::string& list) {
    static const Re re(R"re(^\s*\w+(\s*,\s*\w+)*\s*,?\s*$)re");
    return std::regex_match(list, re);
}

std::vector<std::string> identifiersIn(const std::string& list) {
    static const Re id(R"(\w+)");
    std::vector<std::string> out;
    each(list, id, [&](const std::smatch& m, std::size_t) { out.push_back(m[0]); });
    return out;
}

// Text up to the end of the statement that starts at pos (its first ';').
std::string statementFrom(const std::string& text, std::size_t pos) {
    std::size_t end = text.find(';', pos);
    return text.substr(pos, end == std::string::npos ? std::string::npos : end - pos + 1);
}

std::optional<engine::SymbolKind> kindOfPrefix(const std::string& prefix) {
    if (prefix == "mc_") return engine::SymbolKind::MovieClip;
    if (prefix == "img_") return engine::SymbolKind::Image;
    if (prefix == "spr_") return engine::SymbolKind::Sprite;
    if (prefix == "btn_") return engine::SymbolKind::Button;
    return std::nullopt;
}

const char* kindName(const std::optional<engine::SymbolKind>& k) {
    if (!k) return "symbol";
    switch (*k) {
        case engine::SymbolKind::Image: return "image";
        case engine::SymbolKind::Scale9: return "nine-slice";
        case engine::SymbolKind::Sprite: return "sprite";
        case engine::SymbolKind::Button: return "button";
        case engine::SymbolKind::MovieClip: return "movie clip";
    }
    return "symbol";
}

// Level creation calls: the prefix their names get.
const std::map<std::string, std::string>& levelCreatePrefixes() {
    static const std::map<std::string, std::string> m = {
        {"createMovieClip", "mc_"}, {"createImage", "img_"}, {"createSprite", "spr_"}, {"createButton", "btn_"}};
    return m;
}

// Finder calls (root, "name"), ("name"), the wrapper (name).
const char* const FIND2 =
    R"re((findAs\s*<[^<>;]*>|findByName|(?:view::)?part|(?:view::)?setShown)\s*\(\s*[^,;"()]*(?:\([^()]*\)[^,;"()]*)*,\s*"([^"\\]*)"\s*[,)])re";
const char* const FIND1 = R"re((childByName|elementByName)\s*\(\s*"([^"\\]*)"\s*\))re";

struct Scanner {
    const std::string& text;
    SourceScan& scan;
    std::set<std::size_t> consumed;  // offsets of literals that a specific call already took
    std::set<std::string> wrappers;  // local lambdas that look a name up

    // Marks the literal of `group` (positions are offsets in the whole text) as taken.
    void take(const std::smatch& m, int group, std::size_t = 0) {
        if (m[group].matched) consumed.insert(static_cast<std::size_t>(m.position(group)) - 1);
    }

    void add(Ask a, std::size_t pos) {
        a.line = lineAt(text, pos);
        scan.asks.push_back(std::move(a));
    }

    void linkage(const std::string& name, std::optional<engine::SymbolKind> kind, const std::string& bundle,
                 const std::string& call, std::size_t pos) {
        Ask a;
        a.kind = Ask::Linkage;
        a.name = name;
        a.symbol = kind;
        a.bundle = bundle;
        a.call = call;
        add(std::move(a), pos);
    }

    void instance(const std::string& name, const std::string& call, std::size_t pos) {
        if (name.empty()) return;
        Ask a;
        a.kind = Ask::Instance;
        a.name = name;
        a.call = call;
        add(std::move(a), pos);
    }

    // Where the expression starting at pos gets its object from, if it is a lookup or creation with a literal.
    std::optional<Origin> originAt(std::size_t pos) {
        static const Re find2(FIND2), find1(FIND1);
        static const Re wrapper(R"re((\w+)\s*\(\s*"([^"\\]*)"\s*\))re");
        static const Re create(
            R"re((createMovieClip|createImage|createSprite|createButton|createCommonImg|createCommonMovieClip|create|createWidgetClip|createWidgetImage|createWidgetBox)\s*\(\s*"([^"\\]*)"\s*\))re");
        static const Re menu(R"re((?:view::)?(?:menuArt|menuMovie)\s*\(\s*"([^"\\]*)")re");
        static const Re dialog(R"(createDialog\s*\()");
        std::smatch m;
        if (matchAt(text, pos, find2, m) || matchAt(text, pos, find1, m)) return Origin{true, m[2]};
        if (matchAt(text, pos, wrapper, m) && wrappers.count(m[1])) return Origin{true, m[2]};
        if (matchAt(text, pos, create, m)) {
            std::string fn = m[1], name = m[2];
            auto p = levelCreatePrefixes().find(fn);
            if (p != levelCreatePrefixes().end()) name = applyPrefix(p->second, name);
            if (fn == "createCommonImg") name = "img_" + std::regex_replace(name, Re("img_"), "", std::regex_constants::format_first_only);
            if (fn == "createCommonMovieClip") name = "mc_" + std::regex_replace(name, Re("mc_"), "", std::regex_constants::format_first_only);
            return Origin{false, name};
        }
        if (matchAt(text, pos, menu, m)) return Origin{false, m[1]};
        if (matchAt(text, pos, dialog, m)) return Origin{false, "mc_Dialog"};
        return std::nullopt;
    }

    void run() {
        static const Re wrapperDef(
            R"re(\bauto\s+(\w+)\s*=\s*\[[^\]]*\]\s*\([^)]*\)[^{;]*\{\s*return\s+(?:findAs\s*<[^<>;]*>|findByName|(?:view::)?part)\s*\()re");
        each(text, wrapperDef, [&](const std::smatch& m, std::size_t) { wrappers.insert(m[1]); });

        static const Re setName(R"re(\bsetName\s*\(\s*"([^"\\]*)"\s*\))re");
        each(text, setName, [&](const std::smatch& m, std::size_t) { scan.codeNames.insert(m[1]); });

        static const Re bundle(R"re(\bbundle\s*\(\s*"([^"\\]*)"\s*\))re");
        each(text, bundle, [&](const std::smatch& m, std::size_t) { scan.bundles.insert(m[1]); });

        // Creation by linkage name.
        static const Re levelCreate(
            R"re((->|\.)?\s*\b(createMovieClip|createImage|createSprite|createButton)\s*\(\s*"([^"\\]*)"\s*\))re");
        each(text, levelCreate, [&](const std::smatch& m, std::size_t pos) {
            take(m, 3, pos);
            std::string fn = m[2];
            if (m[1].matched) {  // a bundle's own method: the name as it is
                linkage(m[3], engine::SymbolKind::MovieClip, "", fn, pos);
                return;
            }
            std::string prefix = levelCreatePrefixes().at(fn);
            linkage(applyPrefix(prefix, m[3]), kindOfPrefix(prefix), "", fn, pos);
        });
        static const Re common(R"re(\b(createCommonImg|createCommonMovieClip)\s*\(\s*"([^"\\]*)"\s*\))re");
        each(text, common, [&](const std::smatch& m, std::size_t pos) {
            take(m, 2, pos);
            bool img = m[1] == "createCommonImg";
            std::string prefix = img ? "img_" : "mc_";
            std::string name = std::regex_replace(std::string(m[2]), Re(prefix), "", std::regex_constants::format_first_only);
            linkage(prefix + name, kindOfPrefix(prefix), "", m[1], pos);
        });
        // A call, not the declaration: the first argument is a literal, a name or nothing.
        static const Re dialog(R"re(\bcreateDialog\s*\(\s*(?:"([^"\\]*)"|(?!const\b)[\w)]))re");
        each(text, dialog, [&](const std::smatch& m, std::size_t pos) {
            linkage("mc_Dialog", engine::SymbolKind::MovieClip, "", "createDialog", pos);
            if (!m[1].matched) return;
            take(m, 1, pos);
            Ask a;
            a.kind = Ask::Label;
            a.name = m[1];
            a.via = "mc_Dialog";
            a.call = "createDialog";
            add(a, pos);
            instance(std::string(m[1]) + "_box", "createDialog", pos);
        });
        static const Re bundleCreate(R"re((?:->|\.)\s*create\s*\(\s*"([^"\\]*)"\s*\))re");
        each(text, bundleCreate, [&](const std::smatch& m, std::size_t pos) {
            take(m, 1, pos);
            linkage(m[1], std::nullopt, "", "create", pos);
        });
        static const Re menu(R"re(\b(menuArt|menuMovie)\s*\(\s*"([^"\\]*)"\s*(?:,\s*"([^"\\]*)"\s*)?\))re");
        each(text, menu, [&](const std::smatch& m, std::size_t pos) {
            take(m, 2, pos);
            std::string b = m[3].matched ? std::string(m[3]) : "CommonMenu";
            if (m[3].matched) take(m, 3, pos);
            scan.bundles.insert(b);
            std::optional<engine::SymbolKind> k;
            if (m[1] == "menuMovie") k = engine::SymbolKind::MovieClip;
            linkage(m[2], k, b, m[1], pos);
        });
        static const Re widget(R"re(\bcreateWidget(Box|Image|Clip)\s*\(\s*"([^"\\]*)")re");
        each(text, widget, [&](const std::smatch& m, std::size_t pos) {
            take(m, 2, pos);
            engine::SymbolKind k = m[1] == "Box"     ? engine::SymbolKind::Scale9
                                   : m[1] == "Image" ? engine::SymbolKind::Image
                                                     : engine::SymbolKind::MovieClip;
            linkage(m[2], k, "", "createWidget" + std::string(m[1]), pos);
        });

        // Instance names.
        static const Re find2(FIND2), find1(FIND1);
        each(text, find2, [&](const std::smatch& m, std::size_t pos) {
            take(m, 2, pos);
            instance(m[2], std::regex_replace(std::string(m[1]), Re(R"(\s+)"), ""), pos);
        });
        each(text, find1, [&](const std::smatch& m, std::size_t pos) {
            take(m, 2, pos);
            instance(m[2], m[1], pos);
        });
        if (!wrappers.empty()) {
            static const Re call(R"re(\b(\w+)\s*\(\s*"([^"\\]*)"\s*\))re");
            each(text, call, [&](const std::smatch& m, std::size_t pos) {
                if (!wrappers.count(m[1])) return;
                take(m, 2, pos);
                instance(m[2], m[1], pos);
            });
        }

        // Range loops over braced lists: literals handed to a finder, or clips that all get the same label.
        static const Re loop(R"re(\bfor\s*\(\s*[^:;(){}]*?\b(\w+)\s*:\s*\{([^{}]*)\}\s*\))re");
        static const Re label(R"re((?:\b(\w+)\s*(?:->|\.)\s*)?gotoAnd(?:Play|Stop)\s*\(\s*"([^"\\]*)"\s*\))re");
        std::set<std::size_t> loopLabels;
        each(text, loop, [&](const std::smatch& m, std::size_t pos) {
            std::string var = m[1], list = m[2];
            std::size_t bodyAt = pos + static_cast<std::size_t>(m.length(0));
            std::string body = statementFrom(text, bodyAt);
            if (onlyLiterals(list)) {
                Re uses(R"((findAs\s*<[^<>;]*>|findByName|(?:view::)?part|(?:view::)?setShown)\s*\([^;]*,\s*)" + var +
                        R"(\s*[,)])");
                std::smatch u;
                if (!std::regex_search(body, u, uses)) return;
                for (const auto& name : literalsIn(list)) instance(name, "for+" + std::string(u[1]), pos);
            } else if (onlyIdentifiers(list)) {
                each(body, label, [&](const std::smatch& l, std::size_t lpos) {
                    if (!l[1].matched || l[1] != var) return;
                    loopLabels.insert(bodyAt + lpos);
                    for (const auto& id : identifiersIn(list)) {
                        Ask a;
                        a.kind = Ask::Label;
                        a.name = l[2];
                        a.via = id;
                        a.call = "gotoAnd";
                        add(a, bodyAt + lpos);
                    }
                });
            }
        });

        // Labels and frame scripts.
        each(text, label, [&](const std::smatch& m, std::size_t pos) {
            take(m, 2, pos);
            if (loopLabels.count(pos)) return;
            Ask a;
            a.kind = Ask::Label;
            a.name = m[2];
            if (m[1].matched) a.via = m[1];
            a.call = "gotoAnd";
            add(a, pos);
        });
        static const Re script(R"re(\baddScript\s*\(\s*(\w+)\s*,\s*(\d+)\s*,)re");
        each(text, script, [&](const std::smatch& m, std::size_t pos) {
            Ask a;
            a.kind = Ask::Frame;
            a.via = m[1];
            a.name = m[2];
            a.number = std::stoi(m[2]);
            a.call = "addScript";
            add(a, pos);
        });

        // Variables set from a lookup or a creation.
        static const Re assign(
            R"re(\b(\w+)\s*=\s*(?:std::dynamic_pointer_cast\s*<[^<>;]*>\s*\(\s*)?(?:\w+\s*\?\s*)?(?:\w+(?:\.get\(\))?\s*(?:->|\.)\s*)?)re");
        each(text, assign, [&](const std::smatch& m, std::size_t pos) {
            if (auto o = originAt(pos + static_cast<std::size_t>(m.length(0)))) scan.vars[m[1]].push_back(*o);
        });

        if (!scan.levelTag.empty()) levelData();

        // Any other literal that is a whole linkage name.
        static const Re named(R"re("((?:mc|img|spr|btn|s9)_[A-Za-z0-9_]+)")re");
        each(text, named, [&](const std::smatch& m, std::size_t pos) {
            if (consumed.count(pos)) return;
            linkage(m[1], std::nullopt, "", "literal", pos);
        });
    }

    void levelData() {
        const std::string& tag = scan.levelTag;
        static const Re effect(R"re(\bplayEffect\s*\(\s*(\d+)\s*[,)])re");
        each(text, effect, [&](const std::smatch& m, std::size_t pos) {
            Ask a;
            a.kind = Ask::Effect;
            a.number = std::stoi(m[1]);
            a.name = m[1];
            a.call = "playEffect";
            add(a, pos);
        });
        static const Re assets(R"re(\blevelAssets\s*\(\s*\w+\s*,\s*\{([^{}]*)\})re");
        each(text, assets, [&](const std::smatch& m, std::size_t pos) {
            scan.listsTables = true;
            for (const auto& s : literalsIn(m[1])) {
                scan.ownSounds.push_back(s);
                Ask a;
                a.kind = Ask::DataFile;
                a.name = tag + "/sound/" + s + ".mp3";
                a.call = "levelAssets";
                add(a, pos);
            }
        });
        static const Re path(R"re("([A-Za-z0-9_]+/[A-Za-z0-9_./]+\.(?:mp3|png|xml|bytes|atf))")re");
        const Re own("^" + tag + R"(/sound/(\w+)\.mp3$)");
        each(text, path, [&](const std::smatch& m, std::size_t pos) {
            std::string p = m[1];
            std::smatch s;
            if (std::regex_match(p, s, own)) scan.ownSounds.push_back(s[1]);
            if (p == tag + "/sound.xml" || p == tag + "/tips.xml") scan.listsTables = true;
            Ask a;
            a.kind = Ask::DataFile;
            a.name = p;
            a.call = "path";
            add(a, pos);
        });
    }
};

// Named objects below root, as findByName walks them (movie clips by all their elements).
void walk(const engine::DisplayObject* obj, ArtIndex& idx, int depth) {
    const auto* c = dynamic_cast<const engine::Container*>(obj);
    if (!c || depth > 32) return;
    const auto* mc = dynamic_cast<const engine::MovieClip*>(obj);
    const auto& kids = mc ? mc->elements() : c->children();
    for (const auto& k : kids) {
        if (!k->name().empty()) {
            idx.names.insert(k->name());
            if (const auto* kmc = dynamic_cast<const engine::MovieClip*>(k.get())) {
                ClipInfo info;
                for (const auto& l : kmc->labels()) info.labels.insert(l.name);
                info.frames = kmc->totalFrames();
                idx.clipsNamed[k->name()].push_back(std::move(info));
            }
        }
        walk(k.get(), idx, depth + 1);
    }
}

std::string join(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += (s.empty() ? "" : ", ") + x;
    return s;
}

std::string fileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

}  // namespace

std::string stripComments(const std::string& src) {
    std::string out = src;
    enum { Code, Line, Block, Str, Chr } st = Code;
    for (std::size_t i = 0; i < out.size(); ++i) {
        char c = out[i], n = i + 1 < out.size() ? out[i + 1] : '\0';
        switch (st) {
            case Code:
                if (c == '/' && n == '/') st = Line, out[i] = ' ';
                else if (c == '/' && n == '*') st = Block, out[i] = ' ', out[++i] = ' ';
                else if (c == '"') st = Str;
                else if (c == '\'') st = Chr;
                break;
            case Line:
                if (c == '\n') st = Code;
                else out[i] = ' ';
                break;
            case Block:
                if (c == '*' && n == '/') st = Code, out[i] = ' ', out[++i] = ' ';
                else if (c != '\n') out[i] = ' ';
                break;
            case Str:
            case Chr:
                if (c == '\\') ++i;
                else if ((st == Str && c == '"') || (st == Chr && c == '\'') || c == '\n') st = Code;
                break;
        }
    }
    return out;
}

std::string applyPrefix(const std::string& prefix, const std::string& name) {
    return name.find('_') == std::string::npos ? prefix + name : name;
}

SourceScan scanSource(const std::string& file, const std::string& text) {
    SourceScan scan;
    scan.file = file;
    std::filesystem::path p(file);
    if (p.parent_path().filename() == "level" && p.stem().string().rfind("GameScene", 0) == 0 && p.extension() == ".cpp")
        scan.levelTag = p.stem().string();
    std::string code = stripComments(text);
    Scanner{code, scan, {}, {}}.run();
    return scan;
}

ArtIndex indexBundle(const engine::BundlePtr& bundle) {
    ArtIndex idx;
    idx.bundle = bundle;
    for (const auto& l : bundle->linkages()) {
        auto obj = bundle->create(l);
        if (!obj) continue;
        if (auto mc = std::dynamic_pointer_cast<engine::MovieClip>(obj)) {
            ClipInfo info;
            for (const auto& fl : mc->labels()) info.labels.insert(fl.name);
            info.frames = mc->totalFrames();
            idx.clips[l] = info;
        }
        walk(obj.get(), idx, 0);
        obj->dispose();
    }
    for (const auto& [l, c] : idx.clips) {
        idx.labels.insert(c.labels.begin(), c.labels.end());
        idx.maxFrames = std::max(idx.maxFrames, c.frames);
    }
    for (const auto& [n, list] : idx.clipsNamed)
        for (const auto& c : list) {
            idx.labels.insert(c.labels.begin(), c.labels.end());
            idx.maxFrames = std::max(idx.maxFrames, c.frames);
        }
    return idx;
}

std::vector<std::string> candidateBundles(const SourceScan& scan, const std::vector<std::string>& shared) {
    std::vector<std::string> out;
    if (!scan.levelTag.empty()) {
        out.push_back(scan.levelTag);
        out.insert(out.end(), shared.begin(), shared.end());
    } else if (!scan.bundles.empty()) {
        out.assign(scan.bundles.begin(), scan.bundles.end());
    } else {
        out = shared;
    }
    return out;
}

std::vector<Miss> checkArt(const SourceScan& scan, const std::map<std::string, ArtIndex>& art,
                           const std::vector<std::string>& shared) {
    std::vector<Miss> misses;
    const std::vector<std::string> cands = candidateBundles(scan, shared);
    std::vector<const ArtIndex*> loaded;
    for (const auto& b : cands) {
        auto it = art.find(b);
        if (it != art.end()) loaded.push_back(&it->second);
        else misses.push_back({fileName(scan.file) + ": bundle " + b, scan.file + " uses bundle " + b + ", which is not loaded"});
    }
    const std::string file = fileName(scan.file);
    auto where = [&](const Ask& a) { return scan.file + ":" + std::to_string(a.line) + " " + a.call; };

    // The clips a variable may hold: by where it came from, in the file's bundles.
    auto clipsOf = [&](const std::string& via) {
        std::vector<const ClipInfo*> out;
        std::vector<Origin> origins;
        if (auto it = scan.vars.find(via); it != scan.vars.end()) origins = it->second;
        if (via.rfind("mc_", 0) == 0) origins.push_back({false, via});
        for (const auto& o : origins)
            for (const ArtIndex* idx : loaded) {
                if (o.instance) {
                    if (auto it = idx->clipsNamed.find(o.name); it != idx->clipsNamed.end())
                        for (const auto& c : it->second) out.push_back(&c);
                } else if (auto it = idx->clips.find(o.name); it != idx->clips.end()) {
                    out.push_back(&it->second);
                }
            }
        return out;
    };

    for (const Ask& a : scan.asks) {
        switch (a.kind) {
            case Ask::Linkage: {
                std::vector<std::string> search = a.bundle.empty() ? cands : std::vector<std::string>{a.bundle};
                bool found = false;
                for (const auto& b : search) {
                    auto it = art.find(b);
                    if (it == art.end()) continue;
                    const auto& bp = it->second.bundle;
                    if (a.symbol ? bp->has(a.name, *a.symbol) : bp->has(a.name)) found = true;
                }
                if (!found)
                    misses.push_back({file + ": linkage " + a.name,
                                      where(a) + " asks for the " + kindName(a.symbol) + " " + a.name + ", found in none of " + join(search)});
                break;
            }
            case Ask::Instance: {
                if (scan.codeNames.count(a.name)) break;
                bool found = std::any_of(loaded.begin(), loaded.end(), [&](const ArtIndex* i) { return i->names.count(a.name) > 0; });
                if (!found)
                    misses.push_back({file + ": instance " + a.name,
                                      where(a) + " looks up \"" + a.name + "\", a part in none of " + join(cands)});
                break;
            }
            case Ask::Label: {
                auto clips = a.via.empty() ? std::vector<const ClipInfo*>{} : clipsOf(a.via);
                bool found;
                if (!clips.empty())
                    found = std::any_of(clips.begin(), clips.end(), [&](const ClipInfo* c) { return c->labels.count(a.name) > 0; });
                else
                    found = std::any_of(loaded.begin(), loaded.end(), [&](const ArtIndex* i) { return i->labels.count(a.name) > 0; });
                if (!found)
                    misses.push_back({file + ": label " + a.name + (clips.empty() ? "" : " on " + a.via),
                                      where(a) + " plays the label \"" + a.name + "\"" +
                                          (clips.empty() ? " that no clip of " + join(cands) + " has"
                                                         : " that the clip " + a.via + " does not have")});
                break;
            }
            case Ask::Frame: {
                auto clips = clipsOf(a.via);
                bool found;
                if (!clips.empty())
                    found = std::any_of(clips.begin(), clips.end(), [&](const ClipInfo* c) { return a.number >= 1 && a.number <= c->frames; });
                else
                    found = std::any_of(loaded.begin(), loaded.end(), [&](const ArtIndex* i) { return a.number >= 1 && a.number <= i->maxFrames; });
                if (!found)
                    misses.push_back({file + ": frame " + a.name + " of " + a.via,
                                      where(a) + " sets a script on frame " + a.name + " of " + a.via + ", which has no such frame" +
                                          (clips.empty() ? " (nor has any clip of " + join(cands) + ")" : "")});
                break;
            }
            case Ask::Effect:
            case Ask::DataFile: break;  // checkLevelData
        }
    }
    return misses;
}

std::vector<Miss> checkLevelData(const std::filesystem::path& dataDir, const std::string& tag, const SourceScan* scan) {
    namespace fs = std::filesystem;
    std::vector<Miss> misses;
    auto miss = [&](const std::string& key, const std::string& detail) { misses.push_back({tag + ": " + key, detail}); };
    const fs::path dir = dataDir / tag;
    bool tables = (scan && scan->listsTables) || fs::exists(dir / "sound.xml") || fs::exists(dir / "tips.xml");

    std::set<int> ids;
    if (tables) {
        pugi::xml_document sound;
        if (!fs::exists(dir / "sound.xml")) {
            miss("sound.xml missing", (dir / "sound.xml").string() + " does not exist");
        } else if (auto r = sound.load_file((dir / "sound.xml").c_str()); !r) {
            miss("sound.xml unreadable", (dir / "sound.xml").string() + ": " + r.description());
        } else {
            static const std::regex common(R"(^common/0*([0-9]+)$)");
            for (auto item : sound.child("sound").children("item")) {
                std::string id = item.attribute("id").value(), key = item.attribute("sound").value();
                std::string at = "sound.xml item id=\"" + id + "\" sound=\"" + key + "\"";
                int n = 0;
                try {
                    std::size_t used = 0;
                    n = std::stoi(id, &used);
                    if (used != id.size()) throw std::invalid_argument(id);
                } catch (const std::exception&) {
                    miss("sound id " + id, at + ": the id is not an integer");
                    continue;
                }
                if (!ids.insert(n).second) miss("sound id " + id + " twice", at + ": a second item with this id is never played");
                std::smatch m;
                if (key.empty()) {
                    miss("sound id " + id + " empty", at + ": no sound");
                } else if (key.find('/') != std::string::npos) {
                    int c = std::regex_match(key, m, common) ? std::stoi(m[1]) : 0;
                    fs::path f = dataDir / "CommonSound" / ("common_sound_" + std::to_string(c - 1) + ".mp3");
                    if (c < 1 || c > 41) miss("sound " + key, at + ": not \"common/N\" with N from 1 to 41");
                    else if (!fs::exists(f)) miss("sound " + key, at + ": " + f.string() + " does not exist");
                } else {
                    fs::path f = dir / "sound" / (key + ".mp3");
                    if (!fs::exists(f)) miss("sound " + key, at + ": " + f.string() + " does not exist");
                    if (scan && scan->listsTables &&
                        std::find(scan->ownSounds.begin(), scan->ownSounds.end(), key) == scan->ownSounds.end())
                        miss("sound " + key + " not loaded", at + ": " + scan->file + " does not list this sound, so it is never loaded");
                }
            }
        }
        pugi::xml_document tips;
        if (!fs::exists(dir / "tips.xml")) {
            miss("tips.xml missing", (dir / "tips.xml").string() + " does not exist");
        } else if (auto r = tips.load_file((dir / "tips.xml").c_str()); !r) {
            miss("tips.xml unreadable", (dir / "tips.xml").string() + ": " + r.description());
        } else {
            for (const char* want : {"tips1", "tips2", "tips3"}) {
                auto item = tips.child("tips").find_child_by_attribute("item", "id", want);
                if (!item) miss(std::string("tips ") + want, std::string("tips.xml has no item id=\"") + want + "\"");
                else if (std::string(item.attribute("message").value()).empty())
                    miss(std::string("tips ") + want + " empty", std::string("tips.xml item ") + want + " has no message");
            }
        }
    }
    if (!scan) return misses;
    for (const Ask& a : scan->asks) {
        std::string at = scan->file + ":" + std::to_string(a.line) + " " + a.call;
        if (a.kind == Ask::Effect && !ids.count(a.number))
            miss("effect " + a.name, at + "(" + a.name + ") plays an id that " + tag + "/sound.xml does not have");
        if (a.kind == Ask::DataFile) {
            std::string p = a.name;
            if (p.size() > 4 && p.compare(p.size() - 4, 4, ".atf") == 0 && !fs::exists(dataDir / p))
                p = p.substr(0, p.size() - 3) + "png";
            if (!fs::exists(dataDir / p)) miss("file " + a.name, at + " names " + a.name + ", which the data folder does not hold");
        }
    }
    return misses;
}

}  // namespace mipo::assetcheck
