// Benchmarks: the engine's batched renderer against raw SDL_RenderGeometry,
// the cost of one headless game frame, and the boot to the title screen.
//
//   build/bench/mipo-bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/render/Texture.h"

namespace {

constexpr int SPRITES = 2000;

std::unique_ptr<engine::Engine> makeEngine() {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::EngineConfig cfg;
    cfg.headless = true;
    cfg.dataRoot = MIPO_BENCH_DATA_DIR;
    return std::make_unique<engine::Engine>(cfg);
}

std::shared_ptr<engine::TextureSource> makeTexture(SDL_Renderer* r) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 120, 40, 255));
    auto src = engine::TextureSource::fromSurface(r, s);
    SDL_FreeSurface(s);
    return src;
}

// A scene of SPRITES images in nested, rotated and mirrored containers.
void BM_EngineRender(benchmark::State& state) {
    auto eng = makeEngine();
    auto src = makeTexture(eng->renderer());
    auto tex = std::make_shared<engine::Texture>(src, engine::Rect{0, 0, 64, 64}, 2.0);
    auto& stage = eng->stage();
    for (int g = 0; g < SPRITES / 100; ++g) {
        auto group = std::make_shared<engine::Sprite>();
        group->setPosition(60.0 * g, 40.0 * (g % 10));
        group->setRotation(0.1 * g);
        group->setScaleX(g % 2 ? -1 : 1);
        stage.addChild(group);
        for (int i = 0; i < 100; ++i) {
            auto img = std::make_shared<engine::Image>(tex);
            img->setPosition(i * 7 % 600, i * 13 % 400);
            img->setRotation(i * 0.05);
            group->addChild(img);
        }
    }
    for (auto _ : state) eng->render(true);
    state.counters["drawCalls"] = eng->lastDrawCalls();
    state.SetItemsProcessed(state.iterations() * SPRITES);
}
BENCHMARK(BM_EngineRender)->Unit(benchmark::kMillisecond);

// The same number of quads sent straight to SDL_RenderGeometry in one call.
void BM_RawGeometry(benchmark::State& state) {
    auto eng = makeEngine();
    auto src = makeTexture(eng->renderer());
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    for (int i = 0; i < SPRITES; ++i) {
        float x = float(i * 7 % 1200), y = float(i * 13 % 700), a = float(i * 0.05), c = std::cos(a) * 32, s = std::sin(a) * 32;
        int base = int(v.size());
        SDL_Color col{255, 255, 255, 255};
        v.push_back({{x, y}, col, {0, 0}});
        v.push_back({{x + c, y + s}, col, {1, 0}});
        v.push_back({{x + c - s, y + s + c}, col, {1, 1}});
        v.push_back({{x - s, y + c}, col, {0, 1}});
        for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(eng->renderer(), 0, 0, 0, 255);
        SDL_RenderClear(eng->renderer());
        SDL_RenderGeometry(eng->renderer(), src->sdl(), v.data(), int(v.size()), idx.data(), int(idx.size()));
        SDL_RenderPresent(eng->renderer());
    }
    state.SetItemsProcessed(state.iterations() * SPRITES);
}
BENCHMARK(BM_RawGeometry)->Unit(benchmark::kMillisecond);

mipo::app::Options headlessOptions() {
    mipo::app::Options o;
    o.headless = true;
    o.data = MIPO_BENCH_DATA_DIR;
    o.seed = 1;
    return o;
}

// One logic frame of the whole game on the title screen.
void BM_HeadlessTitleFrame(benchmark::State& state) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    mipo::app::App app(headlessOptions());
    bool title = false;
    app.setEventSink([&](long long, const std::string& l) { title = title || l.rfind("screen GameStart", 0) == 0; });
    app.boot();
    for (int i = 0; i < 3000 && !title; ++i) app.frame();
    for (int i = 0; i < 120; ++i) app.frame();
    for (auto _ : state) app.frame();
}
BENCHMARK(BM_HeadlessTitleFrame)->Unit(benchmark::kMicrosecond);

// From a fresh start to the title screen, headless.
void BM_BootToTitle(benchmark::State& state) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    long long frames = 0;
    for (auto _ : state) {
        mipo::app::App app(headlessOptions());
        bool title = false;
        app.setEventSink([&](long long, const std::string& l) { title = title || l.rfind("screen GameStart", 0) == 0; });
        app.boot();
        for (int i = 0; i < 3000 && !title; ++i) app.frame();
        frames = app.frameCount();
    }
    state.counters["frames"] = double(frames);
}
BENCHMARK(BM_BootToTitle)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
