// mipo-bench: sprite throughput of the engine's display list against a
// hand-written loop of raw SDL_RenderGeometry calls, both on SDL's software
// renderer at 1280x720 in one process; then the headless cost of one logic
// frame on the title screen and the wall time from start to the title.
//
//   build/bench/mipo-bench [SPRITES] [FRAMES]
//
// The last line is "engine/raw ratio R" (engine sprites per second over raw
// sprites per second; 1 means the display list costs nothing extra).
#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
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

}  // namespace

int main(int argc, char** argv) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::setLogSink([](const std::string&) {});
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
