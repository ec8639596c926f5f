#include "SpriteBench.h"

#include <SDL.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Bench.h"
#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/render/Texture.h"

namespace bench {

namespace {

// An atlas of 8 coloured 32x32 regions.
std::shared_ptr<engine::TextureSource> makeAtlas(SDL_Renderer* r) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 256, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int i = 0; i < 8; ++i) {
        SDL_Rect rc{i * 32, 0, 32, 32};
        SDL_FillRect(s, &rc, SDL_MapRGBA(s->format, static_cast<Uint8>(40 * i), static_cast<Uint8>(255 - 30 * i), 120, 255));
    }
    auto src = engine::TextureSource::fromSurface(r, s);
    SDL_FreeSurface(s);
    return src;
}

struct Mover {
    double x, y, vx, vy, spin;
};

// Where sprite m is at frame f, in stage units, and its angle.
struct Pose {
    double x, y, rotation;
};
Pose poseAt(const Mover& m, int f, double shift) {
    return {std::fmod(m.x + m.vx * f, 1413.0) + shift, std::fmod(m.y + m.vy * f, 795.0), m.spin * f};
}

std::vector<std::uint32_t> readScreen(SDL_Renderer* r) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    std::vector<std::uint32_t> px(static_cast<size_t>(w) * static_cast<size_t>(h));
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4);
    return px;
}

class Scene {
public:
    Scene(int n, bool offScreen) : _n(n), _offScreen(offScreen) {
        engine::EngineConfig cfg;
        cfg.headless = true;  // software renderer into a 1280x720 surface
        cfg.dataRoot = MIPO_BENCH_DATA_DIR;
        _eng = std::make_unique<engine::Engine>(cfg);
        _shift = offScreen ? _eng->stage().stageWidth() + 64 : 0;
        _atlas = makeAtlas(_eng->renderer());
        for (int i = 0; i < 8; ++i)
            _regions.push_back(std::make_shared<engine::Texture>(_atlas, engine::Rect{i * 32.0, 0, 32, 32}, 1.0));
        auto layer = std::make_shared<engine::Sprite>();
        _eng->stage().addChild(layer);
        for (int i = 0; i < n; ++i) {
            _movers.push_back({double(i * 37 % 1400), double(i * 53 % 780), 1.0 + i % 5, 0.5 + i % 3, 0.01 * (1 + i % 7)});
            auto img = std::make_shared<engine::Image>(_regions[static_cast<size_t>(i % 8)]);
            img->setPivotX(16);
            img->setPivotY(16);
            layer->addChild(img);
            _images.push_back(img);
        }
        _vertices.resize(static_cast<size_t>(n) * 4);
        for (int i = 0; i < n; ++i)
            for (int k : {0, 1, 2, 0, 2, 3}) _indices.push_back(i * 4 + k);
    }

    // One frame through the display list, drawn as the game draws one.
    void engineFrame(int f, bool whole = false) {
        for (int i = 0; i < _n; ++i) {
            Pose p = poseAt(_movers[static_cast<size_t>(i)], f, _shift);
            _images[static_cast<size_t>(i)]->setPosition(p.x, p.y);
            _images[static_cast<size_t>(i)]->setRotation(p.rotation);
        }
        _eng->render(whole);
    }

    // The same frame by hand: the clear and the stage's fill inside its clip
    // (on screen: off screen nothing changes on the screen, so neither side
    // clears it), then every sprite's quad through the same letterbox in one call.
    // `built`: set when the vertices are ready, before SDL is called.
    void rawFrame(int f, Clock::time_point* built = nullptr) {
        SDL_Renderer* r = _eng->renderer();
        double s = _eng->outputScale();
        const engine::Stage& stage = _eng->stage();
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(r, &w, &h);
        double ox = (w - stage.stageWidth() * s) / 2, oy = (h - stage.stageHeight() * s) / 2;
        for (int i = 0; i < _n; ++i) {
            Pose p = poseAt(_movers[static_cast<size_t>(i)], f, _shift);
            double c = std::cos(p.rotation) * s, sn = std::sin(p.rotation) * s;
            float u0 = float((i % 8) * 32) / 256.f, u1 = u0 + 32.f / 256.f;
            const double corners[4][2] = {{-16, -16}, {16, -16}, {16, 16}, {-16, 16}};
            const float uv[4][2] = {{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}};
            for (int k = 0; k < 4; ++k) {
                auto& v = _vertices[static_cast<size_t>(i * 4 + k)];
                v.position.x = float(p.x * s + ox + c * corners[k][0] - sn * corners[k][1]);
                v.position.y = float(p.y * s + oy + sn * corners[k][0] + c * corners[k][1]);
                v.color = {255, 255, 255, 255};
                v.tex_coord = {uv[k][0], uv[k][1]};
            }
        }
        if (built) *built = Clock::now();
        SDL_Rect clip{static_cast<int>(std::floor(ox)), static_cast<int>(std::floor(oy)),
                      static_cast<int>(std::ceil(stage.stageWidth() * s)), static_cast<int>(std::ceil(stage.stageHeight() * s))};
        SDL_FRect fill{static_cast<float>(ox), static_cast<float>(oy), static_cast<float>(stage.stageWidth() * s),
                       static_cast<float>(stage.stageHeight() * s)};
        if (!_offScreen) {
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_RenderClear(r);
        }
        SDL_RenderSetClipRect(r, &clip);
        if (!_offScreen) {
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
            SDL_RenderFillRectF(r, &fill);
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        }
        SDL_RenderGeometry(r, _atlas->sdl(), _vertices.data(), int(_vertices.size()), _indices.data(), int(_indices.size()));
        SDL_RenderSetClipRect(r, nullptr);
        SDL_RenderPresent(r);
    }

    SDL_Renderer* renderer() const { return _eng->renderer(); }
    // The stage drawn whole: what the screen shows before the first frame.
    void drawStage() { _eng->render(true); }

private:
    int _n;
    bool _offScreen;
    double _shift = 0;
    std::unique_ptr<engine::Engine> _eng;
    std::shared_ptr<engine::TextureSource> _atlas;
    std::vector<engine::TexturePtr> _regions;
    std::vector<Mover> _movers;
    std::vector<std::shared_ptr<engine::Image>> _images;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
};

}  // namespace

SpriteFigures spriteRun(int sprites, int frames, bool offScreen) {
    Scene scene(sprites, offScreen);
    scene.drawStage();
    constexpr int WARM = 10;
    std::vector<double> raw, build, eng;
    for (int f = 0; f < WARM + frames; ++f) {
        // The two sides take turns every frame, so that a busy machine
        // slows both alike; each draws the same frame.
        auto a = Clock::now();
        Clock::time_point built;
        scene.rawFrame(f, &built);
        auto b = Clock::now();
        scene.engineFrame(f);
        auto c = Clock::now();
        if (f >= WARM) {
            raw.push_back(seconds(a, b));
            build.push_back(seconds(a, built));
            eng.push_back(seconds(b, c));
        }
    }
    SpriteFigures out;
    out.rawRate = sprites / median(raw);
    out.engineRate = sprites / median(eng);
    out.rawBuildNs = median(build) / sprites * 1e9;
    // The last frame once more on each side (the engine's drawn whole, as it
    // is unchanged): both must show the same pixels.
    int last = WARM + frames - 1;
    scene.rawFrame(last);
    auto rawPx = readScreen(scene.renderer());
    scene.engineFrame(last, true);
    auto engPx = readScreen(scene.renderer());
    for (size_t i = 0; i < rawPx.size() && i < engPx.size(); ++i) out.differing += rawPx[i] != engPx[i] ? 1 : 0;
    return out;
}

}  // namespace bench
