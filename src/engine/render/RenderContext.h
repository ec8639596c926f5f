#pragma once
#include <SDL.h>

#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/Texture.h"

namespace engine {

struct Color {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    static Color fromRgb(std::uint32_t rgb, double alpha = 1.0) {
        return {static_cast<std::uint8_t>((rgb >> 16) & 0xff), static_cast<std::uint8_t>((rgb >> 8) & 0xff),
                static_cast<std::uint8_t>(rgb & 0xff), static_cast<std::uint8_t>(alpha * 255 + 0.5)};
    }
};

// Collects textured and solid quads and sends them to SDL_RenderGeometry,
// one call per run of quads that share a texture.
class RenderContext {
public:
    explicit RenderContext(SDL_Renderer* r) : _renderer(r) {}
    ~RenderContext() { flush(); }

    // A quad of `local` (object space) mapped through m; uv is the texture
    // region in pixels. Null texture draws a solid quad of `color`.
    void drawQuad(const Matrix& m, const Rect& local, const TextureSource* tex, const Rect& uvPx, Color color);
    void drawSolid(const Matrix& m, const Rect& local, Color color) { drawQuad(m, local, nullptr, {}, color); }
    void flush();

    int drawCalls() const { return _drawCalls; }
    int quads() const { return _quads; }
    SDL_Renderer* renderer() const { return _renderer; }

private:
    SDL_Renderer* _renderer;
    SDL_Texture* _current = nullptr;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    int _drawCalls = 0, _quads = 0;
};

}  // namespace engine
