#include "app/PinMarkers.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "engine/render/Texture.h"

namespace mipo::app {

namespace {
constexpr int PIXELS_PER_UNIT = 3;  // crisp up to 4K windows
// Colours of the game's buttons: the dark outline and the orange face.
constexpr Uint8 OUTLINE[3] = {0x3d, 0x26, 0x20};
constexpr Uint8 FACE[3] = {0xff, 0x9f, 0x43};

// How much of a pixel at distance d (units) from the centre a band from
// `inner` to `outer` covers, with a pixel's width of softening at each edge.
double cover(double d, double inner, double outer) {
    double px = 1.0 / PIXELS_PER_UNIT;
    return std::clamp((d - inner) / px + 0.5, 0.0, 1.0) * std::clamp((outer - d) / px + 0.5, 0.0, 1.0);
}
}  // namespace

PinMarkers::PinMarkers(engine::Engine& engine, double radius) : _engine(engine), _radius(radius) { makeTexture(); }

PinMarkers::~PinMarkers() { hideAll(); }

// A ring with a dot in its middle, like a fingertip pressed on the glass:
// an outlined orange band around a faint white disc, drawn straight into an
// ARGB surface.
void PinMarkers::makeTexture() {
    _texture.reset();
    if (!_engine.renderer()) return;
    int size = static_cast<int>(std::ceil(_radius * 2 * PIXELS_PER_UNIT));
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return;
    double r = _radius;
    for (int py = 0; py < size; ++py) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + py * s->pitch);
        for (int px = 0; px < size; ++px) {
            double d = std::hypot((px + 0.5) / PIXELS_PER_UNIT - r, (py + 0.5) / PIXELS_PER_UNIT - r);
            double outline = std::max(cover(d, r - 10, r - 1), cover(d, 0, 4.5));
            double face = std::max(cover(d, r - 8.5, r - 2.5), cover(d, 0, 3));
            double disc = 0.3 * cover(d, 0, r - 9.5);
            // Face over outline over the disc: colour and coverage of the three.
            double a = outline + disc * (1 - outline);
            double rgb[3];
            for (int i = 0; i < 3; ++i) {
                double line = OUTLINE[i] + (FACE[i] - OUTLINE[i]) * (outline > 0 ? face / outline : 0);
                rgb[i] = a > 0 ? (line * outline + 255.0 * disc * (1 - outline)) / a : 0;
            }
            row[px] = SDL_MapRGBA(s->format, static_cast<Uint8>(std::lround(rgb[0])), static_cast<Uint8>(std::lround(rgb[1])),
                                  static_cast<Uint8>(std::lround(rgb[2])), static_cast<Uint8>(std::lround(a * 255)));
        }
    }
    if (auto src = engine::TextureSource::fromSurface(_engine.renderer(), s))
        _texture = std::make_shared<engine::Texture>(src, engine::Rect{0, 0, double(size), double(size)},
                                                     static_cast<double>(PIXELS_PER_UNIT));
    SDL_FreeSurface(s);
}

void PinMarkers::show(int id, double x, double y) {
    if (!_texture) return;
    auto& ring = _rings[id];
    if (!ring) {
        ring = std::make_shared<engine::Image>(_texture);
        ring->setTouchable(false);
        _engine.overlay().addChild(ring);
    }
    ring->setPosition(x - _radius, y - _radius);
}

void PinMarkers::hide(int id) {
    auto it = _rings.find(id);
    if (it == _rings.end()) return;
    _engine.overlay().removeChild(it->second.get(), true);
    _rings.erase(it);
}

void PinMarkers::hideAll() {
    while (!_rings.empty()) hide(_rings.begin()->first);
}

void PinMarkers::restore() {
    makeTexture();
    for (auto& [id, ring] : _rings) ring->setTexture(_texture);
}

}  // namespace mipo::app
