/*
 * Draws display objects and texture regions into an off-screen SDL texture and can rework its
 * pixels on the CPU. Each drawing call switches the renderer's target, draws through a short-lived
 * RenderContext and puts the previous target back. Pixel changes read the texture, alter a copy
 * and swap the upload into the shared source, so holders of texture() see the result. Finish
 * drawing before changing pixels: the uploaded texture is static, and SDL does not accept it as a
 * render target.
 */
#include "engine/render/RenderTexture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/display/DisplayObject.h"
#include "engine/render/RenderContext.h"

namespace engine {

namespace {
// Rounds up so that a fractional size keeps its last partial pixel, and gives at least 1 because
// SDL refuses empty textures: 10.2 units at scale 1.5 is 15.3, so 16.
int pixels(double units, double scale) { return std::max(1, static_cast<int>(std::ceil(units * scale))); }

// One horizontal or vertical box-blur pass over ARGB8888 pixels.
void boxPass(std::vector<std::uint32_t>& px, int w, int h, int radius, bool horizontal) {
    // Results go to a second buffer, because later averages still need source pixels that an
    // in-place pass would have overwritten.
    std::vector<std::uint32_t> out(px.size());
    int n = horizontal ? w : h, lines = horizontal ? h : w;
    for (int line = 0; line < lines; ++line) {
        auto at = [&](int i) -> std::uint32_t& {
            // Past either end the edge pixel repeats, so the divisor stays 2 * radius + 1: with
            // radius 1, values 10, 20, 60 give (10 + 10 + 20) / 3 = 13 at the left end.
            i = std::clamp(i, 0, n - 1);
            return horizontal ? px[static_cast<size_t>(line * w + i)] : px[static_cast<size_t>(i * w + line)];
        };
        for (int i = 0; i < n; ++i) {
            unsigned sum[4] = {0, 0, 0, 0};
            for (int k = -radius; k <= radius; ++k) {
                std::uint32_t p = at(i + k);
                for (int c = 0; c < 4; ++c) sum[c] += (p >> (c * 8)) & 0xff;
            }
            unsigned count = static_cast<unsigned>(2 * radius + 1);
            std::uint32_t v = 0;
            for (int c = 0; c < 4; ++c) v |= ((sum[c] / count) & 0xff) << (c * 8);
            size_t o = horizontal ? static_cast<size_t>(line * w + i) : static_cast<size_t>(i * w + line);
            out[o] = v;
        }
    }
    px.swap(out);
}
}  // namespace

RenderTexture::RenderTexture(SDL_Renderer* renderer, double width, double height, double scale)
    : _renderer(renderer), _w(width), _h(height), _scale(scale > 0 ? scale : 1) {
    int pw = pixels(_w, _scale), ph = pixels(_h, _scale);
    SDL_Texture* t = nullptr;
    if (_renderer) {
        t = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, pw, ph);
        if (!t)
            logLine(std::string("RenderTexture: ") + SDL_GetError());
        else
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
    // Made even when t is null, so texture() works without a renderer; withTarget() then skips the
    // drawing.
    _source = std::make_shared<TextureSource>(t, pw, ph);
    _texture = std::make_shared<Texture>(_source, Rect{0, 0, static_cast<double>(pw), static_cast<double>(ph)}, _scale);
}

template <class F>
void RenderTexture::withTarget(F fn) {
    if (!_renderer || !_source->sdl()) return;
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    if (SDL_SetRenderTarget(_renderer, _source->sdl()) != 0) {
        logLine(std::string("RenderTexture: ") + SDL_GetError());
        return;
    }
    fn();
    SDL_SetRenderTarget(_renderer, previous);
}

void RenderTexture::clear() {
    withTarget([&] {
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
        SDL_RenderClear(_renderer);
    });
}

void RenderTexture::draw(DisplayObject& obj, const Matrix& m, double alpha) {
    withTarget([&] {
        // The context lives inside the callback so that its quads are sent before the target is
        // switched back.
        RenderContext ctx(_renderer);
        Matrix toPixels{_scale, 0, 0, _scale, 0, 0};
        obj.render(ctx, m.then(toPixels), alpha);
        ctx.flush();
    });
}

void RenderTexture::drawTexture(const Texture& tex, const Rect& dst) {
    withTarget([&] {
        RenderContext ctx(_renderer);
        Rect local = tex.drawRect();
        // The scale comes from the full frame size while local holds only the region, so a trimmed
        // texture's margins stretch along with it.
        double sx = local.width > 0 ? dst.width / tex.width() : 1, sy = local.height > 0 ? dst.height / tex.height() : 1;
        Matrix m{sx * _scale, 0, 0, sy * _scale, dst.x * _scale, dst.y * _scale};
        ctx.drawQuad(m, local, tex.source().get(), tex.region(), Color{});
        ctx.flush();
    });
}

void RenderTexture::blur(int radius) {
    if (radius <= 0) return;
    transformPixels([radius](std::vector<std::uint32_t>& px, int w, int h) {
        for (int pass = 0; pass < 2; ++pass) {
            boxPass(px, w, h, radius, true);
            boxPass(px, w, h, radius, false);
        }
    });
}

bool RenderTexture::transformPixels(const std::function<void(std::vector<std::uint32_t>&, int, int)>& fn) {
    int w = _source->width(), h = _source->height();
    std::vector<std::uint32_t> px(static_cast<size_t>(w) * static_cast<size_t>(h));
    bool read = false;
    withTarget([&] {
        read = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4) == 0;
    });
    // Still false when withTarget() skipped the callback, so fn never sees a buffer that was not
    // filled.
    if (!read) return false;
    fn(px, w, h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    SDL_Texture* t = SDL_CreateTextureFromSurface(_renderer, s);
    SDL_FreeSurface(s);
    if (!t) return false;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    // The old texture is destroyed only here, so a failure above leaves the picture as it was.
    _source->replace(t, w, h);
    return true;
}

TexturePtr RenderTexture::capture(SDL_Renderer* renderer, DisplayObject& obj, double originX, double originY, double w,
                                  double h, double scale) {
    RenderTexture rt(renderer, w, h, scale);
    rt.clear();
    Matrix m = obj.transformationTo(nullptr).then(Matrix{1, 0, 0, 1, -originX, -originY});
    rt.draw(obj, m, obj.alpha());
    return rt.texture();
}

}  // namespace engine
