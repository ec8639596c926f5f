// mipo-bench: sprite throughput of the engine's display list against a
// hand-written loop of raw SDL_RenderGeometry calls, both on SDL's software
// renderer at 1280x720 in one process; then the headless cost of one logic
// frame on the title screen and the wall time from start to the title.
//
//   build/bench/mipo-bench [SPRITES] [FRAMES]
//   build/bench/mipo-bench frames [FRAMES]
//
// The frames mode plays level 1, then shows the title screen, headless on
// SDL's software renderer at 1280x720 and 1920x1080 and times whole frames
// (logic, then drawing when something changed, as a window does): median
// and 99th percentile.
//
// The last line is "engine/raw ratio R" (engine sprites per second over raw
// sprites per second; 1 means the display list costs nothing extra).
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "game/Game.h"
#include "log.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/render/Texture.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

std::unique_ptr<engine::Engine> makeEngine() {
    engine::EngineConfig cfg;
    cfg.headless = true;  // software renderer into a 1280x720 surface
    cfg.dataRoot = MIPO_BENCH_DATA_DIR;
    return std::make_unique<engine::Engine>(cfg);
}

// An atlas of 8 coloured 32x32 regions.
std::shared_ptr<engine::TextureSource> makeAtlas(SDL_Renderer* r) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 256, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int i = 0; i < 8; ++i) {
        SDL_Rect rc{i * 32, 0, 32, 32};
        SDL_FillRect(s, &rc, SDL_MapRGBA(s->format, 40 * i, 255 - 30 * i, 120, 255));
    }
    auto src = engine::TextureSource::fromSurface(r, s);
    SDL_FreeSurface(s);
    return src;
}

struct Mover {
    double x, y, vx, vy, spin;
};

std::vector<Mover> movers(int n) {
    std::vector<Mover> m;
    for (int i = 0; i < n; ++i)
        m.push_back({double(i * 37 % 1400), double(i * 53 % 780), 1.0 + i % 5, 0.5 + i % 3, 0.01 * (1 + i % 7)});
    return m;
}

void step(Mover& m, double& x, double& y, double& rot, int frame) {
    x = std::fmod(m.x + m.vx * frame, 1413.0);
    y = std::fmod(m.y + m.vy * frame, 795.0);
    rot = m.spin * frame;
}

// Sprites per second through the display list.
double engineRate(int n, int frames) {
    auto eng = makeEngine();
    auto atlas = makeAtlas(eng->renderer());
    std::vector<engine::TexturePtr> regions;
    for (int i = 0; i < 8; ++i)
        regions.push_back(std::make_shared<engine::Texture>(atlas, engine::Rect{i * 32.0, 0, 32, 32}, 1.0));
    auto layer = std::make_shared<engine::Sprite>();
    eng->stage().addChild(layer);
    auto ms = movers(n);
    std::vector<std::shared_ptr<engine::Image>> imgs;
    for (int i = 0; i < n; ++i) {
        auto img = std::make_shared<engine::Image>(regions[static_cast<size_t>(i % 8)]);
        img->setPivotX(16);
        img->setPivotY(16);
        layer->addChild(img);
        imgs.push_back(img);
    }
    auto t0 = Clock::now();
    for (int f = 0; f < frames; ++f) {
        for (int i = 0; i < n; ++i) {
            double x, y, r;
            step(ms[static_cast<size_t>(i)], x, y, r, f);
            imgs[static_cast<size_t>(i)]->setPosition(x, y);
            imgs[static_cast<size_t>(i)]->setRotation(r);
        }
        eng->render(true);
    }
    return double(n) * frames / seconds(t0, Clock::now());
}

// Sprites per second through raw SDL_RenderGeometry: the same transforms
// computed by hand, the same letterbox scale, one call per frame.
double rawRate(int n, int frames) {
    auto eng = makeEngine();
    SDL_Renderer* r = eng->renderer();
    auto atlas = makeAtlas(r);
    auto ms = movers(n);
    double scale = eng->outputScale();
    std::vector<SDL_Vertex> v(static_cast<size_t>(n) * 4);
    std::vector<int> idx;
    for (int i = 0; i < n; ++i)
        for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(i * 4 + k);
    auto t0 = Clock::now();
    for (int f = 0; f < frames; ++f) {
        for (int i = 0; i < n; ++i) {
            double x, y, rot;
            step(ms[static_cast<size_t>(i)], x, y, rot, f);
            double c = std::cos(rot) * scale, s = std::sin(rot) * scale;
            float u0 = float((i % 8) * 32) / 256.f, u1 = u0 + 32.f / 256.f;
            const double corners[4][2] = {{-16, -16}, {16, -16}, {16, 16}, {-16, 16}};
            const float uv[4][2] = {{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}};
            for (int k = 0; k < 4; ++k) {
                auto& vert = v[static_cast<size_t>(i * 4 + k)];
                vert.position.x = float(x * scale + c * corners[k][0] - s * corners[k][1]);
                vert.position.y = float(y * scale + s * corners[k][0] + c * corners[k][1]);
                vert.color = {255, 255, 255, 255};
                vert.tex_coord = {uv[k][0], uv[k][1]};
            }
        }
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderGeometry(r, atlas->sdl(), v.data(), int(v.size()), idx.data(), int(idx.size()));
        SDL_RenderPresent(r);
    }
    return double(n) * frames / seconds(t0, Clock::now());
}

mipo::app::Options headless() {
    mipo::app::Options o;
    o.headless = true;
    o.data = MIPO_BENCH_DATA_DIR;
    o.seed = 1;
    return o;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

// Real frames of level 1 (after its opening has played) at one output size:
// each frame is a logic step and, when anything changed, a software redraw.
struct FrameCost {
    double median, mean, p99, wholeMedian;
    int drawn, partial;
    long long differing;  // pixels where the frames drawn differ from a full redraw (sampled)
};

std::vector<std::uint32_t> readScreen(engine::Engine& eng, int w, int h) {
    std::vector<std::uint32_t> px(static_cast<size_t>(w) * static_cast<size_t>(h));
    SDL_RenderReadPixels(eng.renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4);
    return px;
}

// Times `frames` frames of what the app shows now, as a window runs them.
FrameCost timeFrames(mipo::app::App& app, int w, int h, int frames) {
    auto& eng = app.engine();
    eng.render(true);
    std::vector<double> t;
    int drawn = 0, partial = 0;
    long long differing = 0;
    for (int i = 0; i < frames; ++i) {
        auto a = Clock::now();
        app.frame();
        bool d = eng.render();
        t.push_back(seconds(a, Clock::now()));
        drawn += d ? 1 : 0;
        partial += d && eng.lastRenderWasPartial() ? 1 : 0;
        // Every 30th frame: what was drawn against a full redraw of it.
        if (i % 30 == 29) {
            auto shown = readScreen(eng, w, h);
            eng.render(true);
            auto full = readScreen(eng, w, h);
            for (size_t k = 0; k < shown.size(); ++k) differing += shown[k] != full[k] ? 1 : 0;
        }
    }
    // The same frames drawn whole every time.
    std::vector<double> whole;
    for (int i = 0; i < frames / 2; ++i) {
        auto a = Clock::now();
        app.frame();
        eng.render(true);
        whole.push_back(seconds(a, Clock::now()));
    }
    double sum = 0;
    for (double v : t) sum += v;
    return {percentile(t, 0.5), sum / static_cast<double>(std::max<size_t>(1, t.size())), percentile(t, 0.99),
            percentile(whole, 0.5), drawn, partial, differing};
}

mipo::app::Options sized(int w, int h) {
    auto o = headless();
    o.width = w;
    o.height = h;
    return o;
}

FrameCost levelFrames(int w, int h, int frames) {
    mipo::app::App app(sized(w, h));
    bool level = false;
    app.setEventSink([&](long long, const std::string& l) { level = level || l.rfind("level GameSceneFallInLove", 0) == 0; });
    app.boot();
    mipo::setQuietConsole(true);
    for (int i = 0; i < 3000 && mipo::Game::lastScreen().empty(); ++i) app.frame();
    mipo::Game::startGame("GameSceneFallInLove");
    for (int i = 0; i < 3000 && !level; ++i) app.frame();
    for (int i = 0; i < 300; ++i) app.frame();  // the level's opening
    return timeFrames(app, w, h, frames);
}

// The title screen once its curtain has drawn back.
FrameCost titleFrames(int w, int h, int frames) {
    mipo::app::App app(sized(w, h));
    app.boot();
    mipo::setQuietConsole(true);
    for (int i = 0; i < 3000 && mipo::Game::lastScreen().empty(); ++i) app.frame();
    for (int i = 0; i < 180; ++i) app.frame();
    return timeFrames(app, w, h, frames);
}

int framesMode(int frames) {
    for (auto [what, run] : {std::pair{"level-1", &levelFrames}, std::pair{"title", &titleFrames}})
        for (auto [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
            FrameCost c = run(w, h, frames);
            std::printf("%s frame %dx%d, software renderer: median %.3f ms, mean %.3f ms, p99 %.3f ms (%d of %d "
                        "frames drawn, %d in part; %lld pixels differ from a full redraw); drawn whole: median %.2f ms\n",
                        what, w, h, c.median * 1e3, c.mean * 1e3, c.p99 * 1e3, c.drawn, frames, c.partial, c.differing,
                        c.wholeMedian * 1e3);
        }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::setLogSink([](const std::string&) {});
    if (argc > 1 && std::string(argv[1]) == "frames") return framesMode(argc > 2 ? std::max(1, std::atoi(argv[2])) : 600);
    int sprites = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    int frames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 120;

    double raw = rawRate(sprites, frames);
    double eng = engineRate(sprites, frames);
    std::printf("sprites %d, frames %d, software renderer 1280x720\n", sprites, frames);
    std::printf("raw SDL_RenderGeometry: %.0f sprites/s\n", raw);
    std::printf("engine display list:    %.0f sprites/s\n", eng);

    // Boot to the title, then the cost of one logic frame there.
    auto t0 = Clock::now();
    mipo::app::App app(headless());
    bool title = false;
    app.setEventSink([&](long long, const std::string& l) { title = title || l.rfind("screen GameStart", 0) == 0; });
    app.boot();
    for (int i = 0; i < 3000 && !title; ++i) app.frame();
    double boot = seconds(t0, Clock::now());
    for (int i = 0; i < 120; ++i) app.frame();  // the curtain has drawn back
    constexpr int N = 3000;
    auto t1 = Clock::now();
    for (int i = 0; i < N; ++i) app.frame();
    double frame = seconds(t1, Clock::now()) / N;
    std::printf("headless boot to the title: %.0f ms (%lld frames)\n", boot * 1000, app.frameCount() - 120 - N);
    std::printf("headless logic frame on the title: %.1f us\n", frame * 1e6);
    std::printf("engine/raw ratio %.2f\n", eng / raw);
    return 0;
}
