// mipo-gallery: draws every linkage name of packed bundles into grid pages,
// each piece fitted into its cell with its name underneath, for reviewing
// the art without running the game.
//
//   mipo-gallery --data DIR --out DIR [--size WxH] [--columns N] BUNDLE...
//
// Writes OUT/<BUNDLE>.png, and OUT/<BUNDLE>-2.png ... when one page does not
// hold every piece (--columns 0, the default, picks from 4 to 12 columns so
// that small bundles get big cells). Loads DIR/<BUNDLE>/<BUNDLE>.{xml,png,bytes} and the loose
// pictures under DIR/<BUNDLE>/big_images/.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/text/TextField.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

struct Options {
    fs::path data, out;
    int width = 2400, height = 1350;  // page size in pixels
    int columns = 0;  // 0: the fewest (4 to 12) that fit every piece on one page
    std::vector<std::string> bundles;
};

// Returns the exit status 2 for a wrong command line, which main passes on; a bundle that fails
// gives 1.
int usage(const char* why) {
    std::fprintf(stderr, "mipo-gallery: %s\nusage: mipo-gallery --data DIR --out DIR [--size WxH] [--columns N] BUNDLE...\n", why);
    return 2;
}

// Image is the fallback when no other kind holds the name, not something looked up.
const char* kindOf(const Bundle& b, const std::string& l) {
    if (b.has(l, SymbolKind::MovieClip)) return "clip";
    if (b.has(l, SymbolKind::Sprite)) return "sprite";
    if (b.has(l, SymbolKind::Button)) return "button";
    if (b.has(l, SymbolKind::NineSlice)) return "nine-slice";
    return "image";
}

// The kind a linkage name's prefix promises.
SymbolKind kindFromPrefix(const std::string& l) {
    // Searching back from position 0 can match only at the start, so "old_mc_a" does not count as
    // a clip.
    if (l.rfind("mc_", 0) == 0) return SymbolKind::MovieClip;
    if (l.rfind("spr_", 0) == 0) return SymbolKind::Sprite;
    if (l.rfind("btn_", 0) == 0) return SymbolKind::Button;
    if (l.rfind("s9_", 0) == 0) return SymbolKind::NineSlice;
    return SymbolKind::Image;
}

// A clip shows its first frame with the most of it in sight (many clips fade
// their parts in from alpha 0).
void showSomething(DisplayObject& obj) {
    auto* mc = dynamic_cast<MovieClip*>(&obj);
    if (!mc) return;
    int best = 0;
    // Starting below zero lets frame 0 win even when nothing in it shows.
    double bestScore = -1;
    for (int f = 0; f < mc->totalFrames(); ++f) {
        mc->gotoAndStop(f);
        double score = 0;
        // Only the clip's direct children are weighed; what lies deeper does not count.
        for (const auto& c : mc->children())
            if (c->visible()) score += c->alpha();
        // Ties keep the earlier frame, and the margin stops rounding noise from moving the choice.
        // Scores of 0, 1.5, 3 and 3 pick frame 2.
        if (score > bestScore + 1e-6) best = f, bestScore = score;
    }
    // The search leaves the clip on its last frame, so it has to be sent back.
    mc->gotoAndStop(best);
}

std::shared_ptr<TextField> label(double w, double h, const std::string& text, double size, std::uint32_t color,
                                 HAlign align = HAlign::Center) {
    TextFormat fmt;
    fmt.size = size;
    fmt.color = color;
    fmt.hAlign = align;
    return std::make_shared<TextField>(w, h, text, fmt);
}

// One bundle into pages; answers the number of pages written, -1 on failure.
int drawBundle(Engine& eng, const Options& o, const std::string& name) {
    AssetManager& a = eng.assets();
    std::vector<std::string> paths = {name + "/" + name + ".xml", name + "/" + name + ".bytes", name + "/" + name + ".png"};
    fs::path loose = o.data / name / "big_images";
    if (fs::is_directory(loose)) {
        std::vector<std::string> pics;
        for (const auto& e : fs::directory_iterator(loose))
            if (e.path().extension() == ".png") pics.push_back(name + "/big_images/" + e.path().filename().string());
        // Directory order is unspecified; sorting makes the queue the same on every run.
        std::sort(pics.begin(), pics.end());
        paths.insert(paths.end(), pics.begin(), pics.end());
    }
    a.enqueueBundle(name, paths);
    bool done = false;
    if (!a.loadQueue([&](double r) { done = r >= 1; })) return -1;
    // Each advance moves the load on until the callback sees the ratio reach 1. The guard ends a
    // load that stalls, and the bundle lookup below decides whether it worked.
    for (int guard = 0; !done && guard < 100000; ++guard) a.advance();
    BundlePtr b = a.bundle(name);
    if (!b) {
        std::fprintf(stderr, "mipo-gallery: bundle %s did not load from %s\n", name.c_str(), o.data.string().c_str());
        return -1;
    }
    std::vector<std::string> names = b->linkages();
    std::sort(names.begin(), names.end());

    Stage& stage = eng.stage();
    stage.setColor(0xffffff);
    const double sw = stage.stageWidth(), sh = stage.stageHeight();
    // The title strip, the margin inside a cell and the caption strip, in stage units.
    const double head = 34, pad = 6, nameH = 16;
    // Aims at a picture area 0.78 times as high as the cell is wide, plus the caption. On a 1200
    // by 675 stage, 6 columns give 641 / 172, so 3 rows and 18 cells.
    auto rowsFor = [&](int columns) {
        return std::max(1, static_cast<int>((sh - head) / (sw / columns * 0.78 + nameH)));
    };
    int columns = o.columns;
    // Stops at the first count whose page holds every name, or at 12. On that same stage 4, 5 and
    // 6 columns hold 8, 15 and 18 pieces, so 16 names get 6 columns.
    if (columns == 0)
        for (columns = 4; columns < 12 && static_cast<std::size_t>(columns * rowsFor(columns)) < names.size(); ++columns) {}
    const int rows = rowsFor(columns);
    // The height left over from rounding the rows down is shared out, so the grid fills the page.
    const double cellW = sw / columns, cellH = (sh - head) / rows;
    const int perPage = rows * columns;
    // Rounds up: 40 names at 18 a page make 3 pages. A bundle without names still gets one page
    // with its title.
    const int pages = std::max(1, static_cast<int>((names.size() + perPage - 1) / perPage));

    for (int page = 0; page < pages; ++page) {
        stage.removeChildren(true);
        std::string title = name + "  ·  " + std::to_string(names.size()) + " linkage names";
        if (pages > 1) title += "  ·  page " + std::to_string(page + 1) + "/" + std::to_string(pages);
        auto t = label(sw - 20, head - 6, title, 18, 0x222222, HAlign::Left);
        t->setPosition(10, 3);
        stage.addChild(t);
        for (int i = 0; i < perPage; ++i) {
            // Counts through the sorted names across pages, while i restarts on each page and
            // places the cell: with 6 columns, i = 7 is the second cell of the second row.
            std::size_t k = static_cast<std::size_t>(page * perPage + i);
            if (k >= names.size()) break;
            const std::string& l = names[k];
            double x = (i % columns) * cellW, y = head + (i / columns) * cellH;
            auto frame = std::make_shared<Quad>(cellW - 4, cellH - 4, 0xd8d8d8);
            frame->setPosition(x + 2, y + 2);
            stage.addChild(frame);
            // Lies one unit inside the grey quad and stops where the caption begins, leaving a
            // thin border and a grey strip for the name.
            auto inner = std::make_shared<Quad>(cellW - 6, cellH - nameH - 6, 0xf2f2ee);
            inner->setPosition(x + 3, y + 3);
            stage.addChild(inner);

            auto obj = b->create(l);
            if (obj) {
                showSomething(*obj);
                // Measured on the stage, so that pivots and offset children count.
                stage.addChild(obj);
                // Must come before the scaling, because the position worked out below multiplies
                // these unscaled bounds by f.
                Rect r = obj->boundsIn(&stage);
                double boxW = cellW - 2 * pad, boxH = cellH - nameH - 2 * pad;
                if (r.width > 0 && r.height > 0) {
                    // The tighter side decides, and the cap of 2 keeps tiny pieces from being
                    // blown up into a blur.
                    double f = std::min({boxW / r.width, boxH / r.height, 2.0});
                    obj->setScale(f);
                    // Puts the middle of the bounds, not the origin, in the middle of the box.
                    // With bounds from 0 to 400, a cell 200 wide and f = 0.47, the x offset is 100
                    // - 94 = 6, just the margin.
                    obj->setPosition(x + cellW / 2 - (r.x + r.width / 2) * f, y + pad + boxH / 2 - (r.y + r.height / 2) * f);
                } else {
                    // Nothing to measure means nothing to fit. The local pointer keeps the object,
                    // so the caption below still treats it as created.
                    stage.removeChild(obj.get(), true);
                }
            }
            std::string caption = l;
            // A clip shows its frame count whatever its prefix. For other pieces the actual kind
            // appears only when it differs from what the prefix promises.
            if (auto mc = std::dynamic_pointer_cast<MovieClip>(obj)) caption += " (" + std::to_string(mc->totalFrames()) + "f)";
            else if (!obj) caption += " (cannot create)";
            else if (!b->has(l, kindFromPrefix(l))) caption += std::string(" (") + kindOf(*b, l) + ")";
            auto n = label(cellW - 6, nameH, caption, 10.5, obj ? 0x333333 : 0xcc0000);
            n->setPosition(x + 3, y + cellH - nameH - 3);
            stage.addChild(n);
        }
        fs::path file = o.out / (page == 0 ? name + ".png" : name + "-" + std::to_string(page + 1) + ".png");
        if (!eng.saveScreenshot(file)) {
            std::fprintf(stderr, "mipo-gallery: cannot write %s\n", file.string().c_str());
            return -1;
        }
        std::printf("%s\n", file.string().c_str());
    }
    // Pages left over from a run when the bundle was bigger.
    for (int page = pages + 1;; ++page) {
        fs::path stale = o.out / (name + "-" + std::to_string(page) + ".png");
        std::error_code ec;
        if (!fs::remove(stale, ec)) break;
    }
    // The pieces go before the bundle they were created from, and the next bundle starts on an
    // empty stage.
    stage.removeChildren(true);
    a.removeBundle(name);
    return pages;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Advances i past the value it takes. A missing value becomes an empty string: for --data
        // and --out the check after the loop refuses it, for --columns it reads as 0, the
        // automatic choice.
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (arg == "--data") o.data = value();
        else if (arg == "--out") o.out = value();
        else if (arg == "--columns") o.columns = std::atoi(value().c_str());
        else if (arg == "--size") {
            std::string v = value();
            if (std::sscanf(v.c_str(), "%dx%d", &o.width, &o.height) != 2) return usage("--size wants WxH");
        } else if (!arg.empty() && arg[0] == '-') return usage(("unknown option " + arg).c_str());
        else o.bundles.push_back(arg);
    }
    if (o.data.empty() || o.out.empty() || o.bundles.empty()) return usage("needs --data, --out and a bundle");
    if (o.columns < 0 || o.columns > 40 || o.width < 200 || o.height < 200 || o.width > 8000 || o.height > 8000)
        return usage("--columns 0..40, --size from 200x200 to 8000x8000");
    std::error_code ec;
    // The error is not looked at here; a folder that could not be made shows up when a page cannot
    // be written.
    fs::create_directories(o.out, ec);

    EngineConfig cfg;
    cfg.headless = true;
    cfg.dataRoot = o.data;
    cfg.deviceWidth = o.width;
    cfg.deviceHeight = o.height;
    Engine eng(cfg);
    int status = 0;
    // A failed bundle marks the exit status, but the ones after it are still drawn with the same
    // engine.
    for (const auto& name : o.bundles)
        if (drawBundle(eng, o, name) < 0) status = 1;
    return status;
}
