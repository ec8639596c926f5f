#include "engine/render/RenderContext.h"

namespace engine {

void RenderContext::drawQuad(const Matrix& m, const Rect& local, const TextureSource* tex, const Rect& uv,
                             Color color) {
    SDL_Texture* t = tex ? tex->sdl() : nullptr;
    if (tex && !t) return;
    if (t != _current || _vertices.size() > 60000) {
        flush();
        _current = t;
    }
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    if (tex) {
        u0 = static_cast<float>(uv.x / tex->width());
        v0 = static_cast<float>(uv.y / tex->height());
        u1 = static_cast<float>(uv.right() / tex->width());
        v1 = static_cast<float>(uv.bottom() / tex->height());
    }
    SDL_Color c{color.r, color.g, color.b, color.a};
    auto vert = [&](double x, double y, float u, float v) {
        Point p = m.apply(x, y);
        _vertices.push_back({{static_cast<float>(p.x), static_cast<float>(p.y)}, c, {u, v}});
    };
    int base = static_cast<int>(_vertices.size());
    vert(local.x, local.y, u0, v0);
    vert(local.right(), local.y, u1, v0);
    vert(local.right(), local.bottom(), u1, v1);
    vert(local.x, local.bottom(), u0, v1);
    for (int i : {0, 1, 2, 0, 2, 3}) _indices.push_back(base + i);
    ++_quads;
}

void RenderContext::flush() {
    if (_vertices.empty()) return;
    SDL_RenderGeometry(_renderer, _current, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                       static_cast<int>(_indices.size()));
    ++_drawCalls;
    _vertices.clear();
    _indices.clear();
}

}  // namespace engine
